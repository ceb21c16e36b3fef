/*
 * Drives the canvases through a frame and feeds them to the renderer. In the UI rebuild phase each
 * canvas is fitted and then the queued rebuilds run. Later the render system, where this object is
 * registered as a source, asks for the content per camera and for the overlay. All of these walk
 * the same list of canvases, in the order in which they were added.
 */
#include "engine/ui/canvas_system.h"

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_content.h"

namespace engine {
namespace {

bool IsSeenBy(const Canvas& canvas, const Camera& camera) {
    switch (canvas.GetRenderMode()) {
        case RenderMode::ScreenSpaceCamera: return canvas.WorldCamera() == &camera;
        // The root's layer counts, so a nested canvas cannot be culled apart from the canvas
        // around it.
        case RenderMode::WorldSpace: return camera.cullingMask.Contains(canvas.Root().Owner().Layer());
        case RenderMode::ScreenSpaceOverlay: break;
    }
    // An overlay belongs to no camera; SubmitToOverlay draws it.
    return false;
}

}  // namespace

CanvasSystem::CanvasSystem() {
    RenderSystem::Instance().AddSource(*this);
}

CanvasSystem::~CanvasSystem() {
    RenderSystem::Instance().RemoveSource(*this);
}

void CanvasSystem::UpdateNow() {
    // Sizes come first, since the rebuilds flushed next make their meshes from them. An index also
    // stays usable if a Fit adds a canvas and the vector grows.
    for (size_t i = 0; i < m_canvases.size(); ++i) m_canvases[i]->Fit();
    m_rebuilds.Flush();
}

void CanvasSystem::MarkAround(const SceneObject& object) {
    const Transform& changed = object.GetTransform();
    for (Canvas* canvas : m_canvases) {
        // A canvas in another branch, neither above nor below the object, keeps its list.
        if (!canvas->GetTransform().IsChildOf(changed) && !changed.IsChildOf(canvas->GetTransform()))
            continue;
        canvas->m_outer.reset();
        canvas->MarkHierarchyDirty();
    }
}

void CanvasSystem::SubmitToCamera(const Camera& camera, DrawList& list) {
    const Rect viewport = camera.PixelRect();
    for (const Canvas* canvas : m_canvases) {
        if (IsSeenBy(*canvas, camera)) canvas->Content().Submit(list, viewport);
    }
}

void CanvasSystem::SubmitToOverlay(DrawList& list) {
    for (const Canvas* canvas : m_canvases) {
        if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay)
            canvas->Content().Submit(list, Rect::FromMinMax({}, Screen::Size()));
    }
}

void CanvasSystem::Run(Phase phase) {
    if (phase == Phase::UiRebuild) UpdateNow();
}

}  // namespace engine
