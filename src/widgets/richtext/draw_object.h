#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/ui/ui_component.h"

namespace engine {
class CanvasRenderer;
class Material;
class Texture;
class VertexBuilder;
}  // namespace engine

namespace QEL {

enum class DrawType { Default, Alpha, Offset, Outline, OffsetAndAlpha, Cartoon };

/// What the things in one draw object have in common.
struct DrawKey {
    bool operator==(const DrawKey&) const = default;

    const void* source = nullptr;  ///< The identity of their texture or emoji.
    bool blinks = false;
    std::optional<engine::Rect> jitter;
};

/// Hashes keys that compare equal alike.
struct DrawKeyHash {
    size_t operator()(const DrawKey& key) const;
};

/// False for a colour too faint to be worth drawing.
inline bool IsVisible(const engine::Color& color) {
    return color.a > 0.01f;
}

/// Shows one mesh over the whole of its parent's rectangle.
class RenderObject : public engine::UiComponent {
public:
    /// Added when the object has none.
    engine::CanvasRenderer& canvasRenderer() const;
    void FillMesh(const engine::VertexBuilder& mesh);
    void UpdateMaterial(const engine::Shared<engine::Material>& material,
                        const engine::Shared<engine::Texture>& texture);

protected:
    void CoverParent();
    void WhenStarted() override { CoverParent(); }
    void WhenParentChanged() override { CoverParent(); }
    void WhenDisabled() override;

private:
    mutable engine::Ref<engine::CanvasRenderer> m_CanvasRender;
};

/// A child object through which a label shows all that has one texture and one effect. `DrawFactory` lends
/// them out.
class Draw : public RenderObject {
public:
    virtual DrawType type() const = 0;

    /// Each time it is lent out.
    virtual void OnInit();
    /// Each time it is given back.
    virtual void Release();
    void DestroySelf();

    /// The label calls this after every frame.
    virtual void UpdateSelf(float /*deltaTime*/) {}
    /// Shows the mesh with this material and its own texture.
    virtual void UpdateMaterial(const engine::Shared<engine::Material>& material);

    DrawKey key;
    engine::Shared<engine::Material> srcMat;  ///< The one last given to `UpdateMaterial`.
    engine::Shared<engine::Texture> texture;

private:
    // `OnInit` has placed it, and an effect may have moved it since.
    void WhenStarted() override {}
};

/// Stands still.
class DrawObject : public Draw {
public:
    DrawType type() const override { return DrawType::Default; }
};

}  // namespace QEL
