#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/rebuild_queue.h"

namespace engine {

class Canvas;

/// Keeps the enabled canvases fitted to their screens, runs the rebuild passes, and hands what the canvases
/// show to the drawing.
class CanvasSystem final : public System, private DrawSource {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    static CanvasSystem& Current() { return World::Current().Get<CanvasSystem>(); }

    /// Does now what would be done after the frame's updates, for code that needs the final sizes.
    void UpdateNow();
    RebuildQueue& Rebuilds() { return m_rebuilds; }
    /// Tells the canvases on, above and below the object that their hierarchy has changed.
    void MarkAround(const SceneObject& object);

    void SubmitToCamera(const Camera& camera, DrawList& list) override;
    void SubmitToOverlay(DrawList& list) override;

private:
    friend class Canvas;

    void Run(Phase phase) override;
    void Add(Canvas& canvas) { m_canvases.push_back(&canvas); }
    void Remove(Canvas& canvas) { std::erase(m_canvases, &canvas); }

    std::vector<Canvas*> m_canvases;
    RebuildQueue m_rebuilds;
};

}  // namespace engine
