#pragma once

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Camera;
class CanvasContent;
class CanvasScaler;

enum class RenderMode {
    ScreenSpaceOverlay,  ///< Over everything; world units are screen pixels.
    ScreenSpaceCamera,   ///< Fills the view of its camera; an overlay while it has none.
    WorldSpace,          ///< A thing in the scene, seen by every camera that shows its layer.
};
void Describe(EnumBuilder<RenderMode>& type);

/// Draws the graphics on and below its object, in hierarchy order. Canvases are drawn by rising sorting
/// order. One inside another is drawn as part of that, unless it overrides the sorting; either way the
/// outermost one, the root, decides the mode, the camera and the scale. Switching a canvas off hides all that
/// is below it.
class Canvas final : public UiComponent {
public:
    /// How far an overlay reaches before and behind the screen, in pixels.
    static constexpr float kOverlayDepth = 10000;

    Canvas();
    ~Canvas() override;
    static void Describe(TypeBuilder<Canvas>& type);

    /// The canvas that draws `object`, or null.
    static Canvas* FindSorting(const SceneObject& object);
    /// False for one that is drawn as part of another.
    bool SortsItself() const { return m_overrideSorting || !Outer(); }
    /// Whether it and all canvases around it are enabled.
    bool IsShown() const;
    const Canvas& Root() const;

    /// The mode in effect.
    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode mode);
    /// The camera through which screen points reach the canvas: none for an overlay, and the main camera for
    /// a world-space canvas that names none.
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(const Ref<Camera>& camera);

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrides);

    /// The pixels that one canvas unit covers, and so the resolution of its text.
    float ScaleFactor() const { return Root().m_scaleFactor; }

    /// Tells the canvas that what it draws, or the order of that, has changed.
    void MarkHierarchyDirty();
    CanvasContent& Content() const { return *m_content; }

private:
    friend class CanvasScaler;
    friend class CanvasSystem;

    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenParentChanged() override { Rearrange(); }

    /// The nearest canvas above this one, enabled or not.
    Canvas* Outer() const;
    /// Brings the canvases in and around this one up to date with a change in their nesting.
    void Rearrange();
    /// Gives a root its scale, and lays a screen-space one over its screen.
    void Fit();
    void PlaceAt(const Vec3& position, const Quat& rotation, float scale);
    void SetScaleFactor(float factor);

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;

    /// The answer of `Outer`, kept only while the canvas is enabled and so hears of changes.
    mutable std::optional<Ref<Canvas>> m_outer;
    Ref<CanvasScaler> m_scaler;
    float m_scaleFactor = 1;
    std::unique_ptr<CanvasContent> m_content;
};

}  // namespace engine
