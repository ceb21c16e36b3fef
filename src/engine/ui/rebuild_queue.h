#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/ui/ui_component.h"

namespace engine {

/// The components that wait for a rebuild pass. `CanvasSystem` runs it once a frame.
class RebuildQueue {
public:
    static RebuildQueue& Current();

    void Add(UiComponent& component, RebuildPass pass);
    /// Runs the passes until nothing waits. What keeps asking for more is put off to the next frame.
    void Flush();

    /// The pass that is running, if any.
    std::optional<RebuildPass> RunningPass() const { return m_running; }

private:
    using Waiting = std::vector<Ref<UiComponent>>;

    void Run(RebuildPass pass);

    std::array<Waiting, 3> m_waiting;
    Waiting m_served;
    std::optional<RebuildPass> m_running;
};

}  // namespace engine
