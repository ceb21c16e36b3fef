#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace engine {

class Atmosphere;
class DirectionalLight;
class Painter;
class Renderer;

/// Draws each frame into the window: the cameras by their depth, then the overlay. Without a window it does
/// nothing.
class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// That of the current world.
    static RenderSystem& Instance() { return World::Current().Get<RenderSystem>(); }

    /// The source must be removed before it is destroyed.
    void AddSource(DrawSource& source) { m_sources.push_back(&source); }
    void RemoveSource(DrawSource& source) { std::erase(m_sources, &source); }

    /// The enabled cameras, in the order they were enabled.
    std::span<Camera* const> Cameras() const { return m_cameras; }

    // These draw whatever `drawsEveryFrame` says, and throw `InvalidOperationError` without a window.
    void Draw();
    /// Draws, and answers the screen's pixels.
    Bitmap Capture();
    /// Writes a capture as a PNG file. Throws `IoError`.
    void SaveScreenshot(const std::string& path);
    /// Waits until the graphics card has done all that was asked of it.
    void Finish();

    const DrawStats& LastStats() const;

    /// False spares the drawing of frames that nobody will see.
    bool drawsEveryFrame = true;
    /// False switches it off for every camera. It switches itself off on a machine that keeps missing the
    /// target frame rate, since in software it takes half of a frame's work.
    bool antiAliasing = true;

private:
    friend class Atmosphere;
    friend class Camera;
    friend class DirectionalLight;
    friend class Renderer;

    void Run(Phase phase) override;
    void WatchFrameRate();
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void SortCameras();
    void DrawCamera(const Camera& camera);
    void DrawOverlay();
    void ReportVisibility();

    std::vector<Renderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Camera*> m_drawOrder;
    std::vector<Ref<Renderer>> m_visibilityChanges;
    std::vector<DirectionalLight*> m_lights;
    std::vector<Atmosphere*> m_atmospheres;
    std::vector<DrawSource*> m_sources;
    DrawList m_list;
    std::unique_ptr<Painter> m_painter;
    int m_lateFrames = 0;  ///< Less those that came in time since.
};

}  // namespace engine
