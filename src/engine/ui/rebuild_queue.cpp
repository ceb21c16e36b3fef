/*
 * Collects components for each rebuild pass and runs the passes in order. `Add` sets a bit on the
 * component, so that it waits only once for a pass. After each run `Flush` starts again at the
 * first pass, so that work queued by a later pass for an earlier one is done before going on.
 */
#include "engine/ui/rebuild_queue.h"

#include "engine/core/console.h"
#include "engine/ui/canvas_system.h"

namespace engine {
namespace {

constexpr int kMaxRunsPerFrame = 16;

uint8_t BitOf(RebuildPass pass) {
    return static_cast<uint8_t>(1 << static_cast<int>(pass));
}

}  // namespace

RebuildQueue& RebuildQueue::Current() {
    return CanvasSystem::Current().Rebuilds();
}

void RebuildQueue::Add(UiComponent& component, RebuildPass pass) {
    if (component.m_queuedPasses & BitOf(pass)) return;
    component.m_queuedPasses |= BitOf(pass);
    m_waiting[static_cast<size_t>(pass)].emplace_back(component);
}

void RebuildQueue::Flush() {
    // A flush asked for during a rebuild does nothing, as the loop already under way picks up what
    // was added.
    if (m_running) return;
    // Each pass has a budget of its own, so that a layout which never settles cannot keep graphics from
    // showing.
    std::array<int, 3> runs{};
    for (size_t pass = 0; pass < m_waiting.size();) {
        if (m_waiting[pass].empty() || runs[pass] == kMaxRunsPerFrame) {
            ++pass;
            continue;
        }
        ++runs[pass];
        Run(static_cast<RebuildPass>(pass));
        pass = 0;
    }
}

void RebuildQueue::Run(RebuildPass pass) {
    Waiting& waiting = m_waiting[static_cast<size_t>(pass)];
    // Taken out of the queue first, because a rebuild may add to the same list while this one is
    // walked.
    m_served.assign(waiting.begin(), waiting.end());
    waiting.clear();
    m_running = pass;
    for (const Ref<UiComponent>& component : m_served) {
        if (!component) continue;
        // Cleared before the rebuild, so that the component can queue itself again from within it.
        // An inactive one loses its request here.
        component->m_queuedPasses &= static_cast<uint8_t>(~BitOf(pass));
        if (component->IsActiveAndEnabled()) Console::Guard("UI rebuild", [&] { component->Rebuild(pass); });
    }
    m_running.reset();
}

}  // namespace engine
