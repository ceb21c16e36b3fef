/*
 * Scales canvases, lays them over their screens and follows how they nest. Mode, camera and scale
 * come from the outermost canvas, reached through Outer, which caches its answer while the canvas
 * is enabled. Changes in nesting go through Rearrange, which marks the surrounding canvases and
 * calls Fit. Fit acts only on an enabled root, and graphics hear of it when the scale factor
 * changes.
 */
#include "engine/ui/canvas.h"

#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_content.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Describe(EnumBuilder<RenderMode>& type) {
    type.Member("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Member("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Member("WorldSpace", RenderMode::WorldSpace);
}

Canvas::Canvas() : m_content(std::make_unique<CanvasContent>(*this)) {}

Canvas::~Canvas() = default;

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<Component>()
        .Field("renderMode", &Canvas::m_renderMode)
        .Field("worldCamera", &Canvas::m_worldCamera)
        .Field("planeDistance", &Canvas::m_planeDistance)
        .Field("sortingOrder", &Canvas::m_sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting);
}

Canvas* Canvas::FindSorting(const SceneObject& object) {
    // The walk steps over canvases drawn as part of another. An outermost canvas sorts itself, so
    // the result is null only if no canvas was found to begin with.
    Canvas* canvas = object.GetComponentInParent<Canvas>().Get();
    while (canvas && !canvas->SortsItself()) canvas = canvas->Outer();
    return canvas;
}

bool Canvas::IsShown() const {
    return IsActiveAndEnabled() && (!Outer() || Outer()->IsShown());
}

const Canvas& Canvas::Root() const {
    const Canvas* outer = Outer();
    return outer ? outer->Root() : *this;
}

RenderMode Canvas::GetRenderMode() const {
    const Canvas& root = Root();
    // Only the answer changes, not the stored mode, so the camera mode takes effect once a camera
    // is set.
    const bool lacksCamera = root.m_renderMode == RenderMode::ScreenSpaceCamera && !root.m_worldCamera;
    return lacksCamera ? RenderMode::ScreenSpaceOverlay : root.m_renderMode;
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    Fit();
}

Ref<Camera> Canvas::WorldCamera() const {
    if (GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    // The main camera can only be chosen in world space, since a camera mode without a camera has
    // already counted as an overlay.
    return Root().m_worldCamera ? Root().m_worldCamera : Camera::Main();
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
    m_worldCamera = camera;
    Fit();
}

void Canvas::SetOverrideSorting(bool overrides) {
    if (Assign(m_overrideSorting, overrides)) Rearrange();
}

void Canvas::MarkHierarchyDirty() {
    m_content->MarkDirty();
}

void Canvas::WhenEnabled() {
    // Looked up before Rearrange, because Fit needs it for the scale.
    m_scaler = GetComponent<CanvasScaler>();
    CanvasSystem::Current().Add(*this);
    Rearrange();
}

void Canvas::WhenDisabled() {
    CanvasSystem::Current().Remove(*this);
    m_outer.reset();
    // With an inactive object, the renderers below give notice themselves.
    if (Owner().ActiveInHierarchy()) Rearrange();
}

Canvas* Canvas::Outer() const {
    // The cache tells three cases apart: a living outer canvas, a Ref that was never set, meaning
    // there is none, and one that was set but whose canvas is gone. Only the last is searched for
    // again.
    if (m_outer && (*m_outer || !m_outer->WasSet())) return m_outer->Get();
    const SceneObject* parent = ParentOf(Owner());
    const Ref<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    if (IsActiveAndEnabled()) m_outer = outer;
    return outer.Get();
}

void Canvas::Rearrange() {
    CanvasSystem::Current().MarkAround(Owner());
    Fit();
}

void Canvas::Fit() {
    if (!IsActiveAndEnabled() || Outer()) return;
    const CanvasScaler* scaler = m_scaler && m_scaler->Enabled() ? m_scaler.Get() : nullptr;
    if (m_renderMode == RenderMode::WorldSpace)
        return SetScaleFactor(scaler ? scaler->dynamicPixelsPerUnit : 1);

    const Ref<Camera> camera = WorldCamera();
    const Vec2 pixels = camera ? camera->PixelRect().Size() : Screen::Size();
    // An empty target has no usable scale, so the former layout stays.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    SetScaleFactor(scaler ? scaler->ScaleFor(pixels) : 1);
    // Divides by the stored factor, which stays as it was if the new one was rejected. With 1920
    // by 1080 pixels and a factor of 2 the canvas measures 960 by 540 units.
    const Vec2 size = pixels / m_scaleFactor;
    GetRectTransform().SetSizeDelta(size);
    GetRectTransform().SetPivot(Vec2(0.5f));
    if (!camera) return PlaceAt(Vec3(pixels / 2.f, 0), Quat(), m_scaleFactor);

    // The scale makes the canvas fill the view at the plane's distance: a view 10 units high over
    // a canvas of 540 gives about 0.0185.
    const Transform& eye = camera->GetTransform();
    PlaceAt(eye.Position() + eye.Forward() * m_planeDistance, eye.Rotation(),
            camera->ViewSizeAt(m_planeDistance).y / size.y);
}

void Canvas::PlaceAt(const Vec3& position, const Quat& rotation, float scale) {
    // Left alone while it stays, so that the matrices cached below it hold.
    Transform& transform = GetTransform();
    if (transform.Position() != position || transform.Rotation() != rotation)
        transform.SetPositionAndRotation(position, rotation);
    // The parent's scale is divided out: a wanted scale of 2 under a parent scaled by 4 gives a
    // local 0.5.
    const Vec3 localScale = Vec3(scale) / (transform.Parent() ? transform.Parent()->WorldScale() : Vec3(1));
    if (transform.LocalScale() != localScale) transform.SetLocalScale(localScale);
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is rejected along with zero and negative factors.
    if (!(factor > 0) || !Assign(m_scaleFactor, factor)) return;
    for (const Ref<Graphic>& graphic : Owner().GetComponentsInChildren<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) graphic->WhenCanvasChanged();
    }
}

}  // namespace engine
