#pragma once

#include "engine/core/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class Material;
class Texture;
class VertexBuilder;

/// Something visible in a rectangle of a canvas. Changes only mark it dirty; it is rebuilt at most once, in
/// the pre-render pass. A subclass that overrides a notice calls this class's version.
class Graphic : public UiComponent {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);
    /// Null stands for the default material.
    const Shared<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(const Shared<Material>& material);
    /// Whether the pointer hits its rectangle.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }

    /// Added when the object has none.
    CanvasRenderer& GetCanvasRenderer() const;
    /// The nearest on or above the object.
    Ref<Canvas> GetCanvas() const;

    virtual void MarkVerticesDirty();
    virtual void MarkMaterialDirty();
    /// Tells the layout that the size it would like has changed.
    virtual void MarkLayoutDirty();
    virtual void MarkAllDirty();

    /// The canvas, or the pixels that its units cover, has changed.
    virtual void WhenCanvasChanged() {}

protected:
    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenParentChanged() override { WhenCanvasChanged(); }
    void WhenRectChanged() override { MarkVerticesDirty(); }
    void Rebuild(RebuildPass pass) override;

    /// Fills the canvas renderer: `PopulateMesh`, then the object's mesh effects.
    virtual void UpdateGeometry();
    /// Adds its triangles to an empty builder; by default the rectangle.
    virtual void PopulateMesh(VertexBuilder& vertices);
    virtual Shared<Texture> MainTexture() const { return nullptr; }

private:
    Color m_color;
    Shared<Material> m_material;
    bool m_raycastTarget = true;

    mutable Ref<CanvasRenderer> m_renderer;
    bool m_verticesDirty = false;
};

}  // namespace engine
