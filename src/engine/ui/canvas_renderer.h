#pragma once

#include "engine/core/color.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/vertex_builder.h"

namespace engine {

class Canvas;
class Material;
class Texture;

/// Holds the triangles that the canvas draws for one object, in that object's space. A graphic adds and fills
/// one by itself; other components may do the same.
class CanvasRenderer final : public UiComponent {
public:
    const VertexBuilder& GetMesh() const { return m_mesh; }
    /// Copies the triangles.
    void SetMesh(const VertexBuilder& mesh) { m_mesh = mesh; }
    /// Drops the triangles, the material and the texture.
    void Clear();

    /// Null stands for `Material::DefaultUi`.
    const Shared<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(const Shared<Material>& material) { m_material = material; }
    /// Null leaves the material's own.
    const Shared<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(const Shared<Texture>& texture) { m_texture = texture; }

    /// Multiplies the vertex colours, without rebuilding anything.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    /// Whether the object's origin is drawn on the nearest pixel corner, which keeps text sharp.
    bool SnapsToPixels() const { return m_snapsToPixels; }
    void SetSnapsToPixels(bool snaps) { m_snapsToPixels = snaps; }

private:
    friend class CanvasContent;

    void WhenEnabled() override { MarkHierarchyDirty(); }
    void WhenDisabled() override { MarkHierarchyDirty(); }
    void WhenParentChanged() override { MarkHierarchyDirty(); }

    void MarkHierarchyDirty();

    VertexBuilder m_mesh;
    Shared<Material> m_material;
    Shared<Texture> m_texture;
    Color m_color;
    bool m_snapsToPixels = false;
    /// The canvas that lists this renderer.
    Ref<Canvas> m_canvas;
};

}  // namespace engine
