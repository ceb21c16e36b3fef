/*
 * Draws a frame from the lists of cameras, renderers, lights and other sources. Camera by camera,
 * what is seen is gathered into one shared draw list and painted before the next camera reuses
 * that list; the overlay comes last, on top. Renderers are marked on the way if a camera saw them,
 * and changes are reported once drawing is done.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// As a multiple of the time that a frame should take.
constexpr float kLateFrame = 1.05f;
constexpr int kMostLateFrames = 20;

template <class T>
const T* Last(const std::vector<T*>& list) {
    return list.empty() ? nullptr : list.back();
}

// Such a camera clears the whole screen itself, which makes the clear in BeginFrame needless.
bool CoversScreen(const Camera* camera) {
    return !camera->targetTexture && camera->clear == CameraClear::Color &&
           camera->PixelRect().Size() == Screen::Size();
}

}  // namespace

RenderSystem::RenderSystem() : m_painter(std::make_unique<Painter>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Run(Phase phase) {
    if (phase != Phase::Drawing || !drawsEveryFrame || Window::ContextId() == 0) return;
    WatchFrameRate();
    Draw();
}

void RenderSystem::WatchFrameRate() {
    // At a target of 60 frames a second, a frame is late above 17.5 ms. Timely frames count back
    // down, so 20 late ones in a row switch anti-aliasing off, but a stray hitch does not.
    const bool late = Time::RealDelta() * static_cast<float>(Application::TargetFrameRate()) > kLateFrame;
    m_lateFrames = std::clamp(m_lateFrames + (late ? 1 : -1), 0, kMostLateFrames);
    if (m_lateFrames < kMostLateFrames) return;
    antiAliasing = false;
    m_painter->ReleaseSamples();
}

void RenderSystem::Add(Renderer& renderer) {
    renderer.m_index = m_renderers.size();
    m_renderers.push_back(&renderer);
}

// Fills the gap with the last renderer, which takes constant time but changes the order. The
// renderer must be in the list, as its index is not checked.
void RenderSystem::Remove(Renderer& renderer) {
    m_renderers.back()->m_index = renderer.m_index;
    m_renderers[renderer.m_index] = m_renderers.back();
    m_renderers.pop_back();
}

void RenderSystem::Draw() {
    RequireWindow();
    SortCameras();
    m_painter->BeginFrame(std::ranges::any_of(m_cameras, CoversScreen));
    for (const Camera* camera : m_drawOrder) DrawCamera(*camera);
    DrawOverlay();
    ReportVisibility();
}

// By insertion, which keeps equals in their order without allocating.
void RenderSystem::SortCameras() {
    // False sorts before true, so cameras that draw to a texture come first and the screen can
    // show this frame's result. Lower depths then go first.
    const auto turn = [](const Camera* camera) { return std::tuple(!camera->targetTexture, camera->depth); };
    m_drawOrder.clear();
    for (Camera* camera : m_cameras) {
        m_drawOrder.insert(std::ranges::upper_bound(m_drawOrder, turn(camera), {}, turn), camera);
    }
}

void RenderSystem::DrawCamera(const Camera& camera) {
    if (const Rect area = camera.PixelRect(); area.width < 1 || area.height < 1) return;
    m_list.Begin(camera.WorldToClip(), {camera.GetTransform().Position(), camera.GetTransform().Forward()});
    for (Renderer* renderer : m_renderers) {
        if (!camera.cullingMask.Contains(renderer->Owner().Layer())) continue;
        if (renderer->Submit(camera, m_list)) renderer->m_seen = true;
    }
    for (DrawSource* source : m_sources) source->SubmitToCamera(camera, m_list);
    m_painter->PaintCamera(camera, m_list, {Last(m_lights), Last(m_atmospheres)}, antiAliasing);
}

void RenderSystem::DrawOverlay() {
    // Maps pixels to clip space: on a screen 800 wide, x = 0 goes to -1, 400 to 0 and 800 to 1.
    m_list.Begin(Compose({-1, -1, 0}, {}, Vec3(2.f / Screen::Size(), 0)), {});
    for (DrawSource* source : m_sources) source->SubmitToOverlay(m_list);
    m_painter->PaintOverlay(m_list);
}

// Collected first, since a listener may switch renderers on and off.
void RenderSystem::ReportVisibility() {
    m_visibilityChanges.clear();
    for (Renderer* renderer : m_renderers) {
        if (std::exchange(renderer->m_seen, false) != renderer->m_visible)
            m_visibilityChanges.emplace_back(renderer);
    }
    for (const Ref<Renderer>& renderer : m_visibilityChanges) {
        // A listener called earlier in this loop may have destroyed or disabled the renderer.
        if (renderer && renderer->IsActiveAndEnabled()) renderer->SetVisible(!renderer->m_visible);
    }
}

// Draws a frame of its own, so visibility listeners can be called from here too.
Bitmap RenderSystem::Capture() {
    Draw();
    Bitmap screen = ReadFramebuffer(Screen::Width(), Screen::Height());
    for (Color32& pixel : screen.pixels) pixel.a = 255;
    return screen;
}

void RenderSystem::SaveScreenshot(const std::string& path) {
    WriteFile(path, Capture().ToPng());
}

void RenderSystem::Finish() {
    RequireWindow();
    glFinish();
}

const DrawStats& RenderSystem::LastStats() const {
    return m_painter->Stats();
}

}  // namespace engine
