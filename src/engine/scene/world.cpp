/*
 * Owns the systems and the `Lifecycle` and drives them through a frame. `Step` alternates system
 * phases with component ticks in a fixed order, from input through physics and the frame's logic
 * to drawing, and finishes destruction last. `m_systems` owns the systems in order of
 * installation, while `m_slots` finds the same ones by number. One world can exist at a time,
 * through `s_current`.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"

namespace engine {

World::World() : m_lifecycle(std::make_unique<Lifecycle>()) {
    // Checked first, so that a refused second world does not reset the clock of the running one.
    if (s_current) throw InvalidOperationError("There is a world already");
    Time::Reset();
    Add<SceneManager>();
    s_current = this;
}

World::~World() {
    // Objects go while all systems still exist, since their last notices may use them.
    Get<SceneManager>().DestroyEverything();
    m_lifecycle->FinishDestruction();
    while (!m_systems.empty()) {
        const std::unique_ptr<System> last = std::move(m_systems.back());
        m_systems.pop_back();
        // The slot is cleared before `last` is destroyed at the end of the pass. Systems go newest
        // first, so those installed earlier are still there for a later one's destructor.
        std::ranges::replace(m_slots, last.get(), nullptr);
    }
    s_current = nullptr;
}

World& World::ThrowMissing() {
    throw InvalidOperationError("There is no world");
}

System& World::Install(size_t slot, std::unique_ptr<System> system) {
    // Slots in between stay null until their system is installed: slot 5 in a list of 3 makes it 6
    // long.
    m_slots.resize(std::max(m_slots.size(), slot + 1));
    if (m_slots[slot]) throw InvalidOperationError("The world has this system already");
    m_slots[slot] = system.get();
    return *m_systems.emplace_back(std::move(system));
}

void World::Step(float realDelta) {
    if (std::exchange(m_inFrame, true)) throw InvalidOperationError("A frame is running already");
    Time::BeginFrame(realDelta);
    Run(Phase::Input);
    Run(Phase::PointerEvents);
    Run(Phase::SceneLoads);
    RunPhysicsSteps();

    // What was made so far in this frame starts now, so that nothing is drawn before its start.
    m_lifecycle->RunStarts();
    m_lifecycle->Run(Lifecycle::Tick::Frame);
    for (const Phase phase : {Phase::Routines, Phase::Tweens, Phase::Navigation, Phase::Animation})
        Run(phase);
    // Starts what the frame tick and the four phases above have made, ahead of the next tick and
    // of drawing.
    m_lifecycle->RunStarts();
    m_lifecycle->Run(Lifecycle::Tick::AfterFrame);

    Run(Phase::UiRebuild);
    Run(Phase::Drawing);
    m_lifecycle->Run(Lifecycle::Tick::AfterRendering);
    Run(Phase::EndOfFrame);
    // Still counts as part of the frame, so a last notice that calls `World::FinishDestruction`
    // gets an exception instead of running destruction inside itself.
    m_lifecycle->FinishDestruction();
    m_inFrame = false;
}

void World::FinishDestruction() {
    if (m_inFrame) throw InvalidOperationError("Destruction waits for the end of the frame");
    m_lifecycle->FinishDestruction();
}

void World::RunPhysicsSteps() {
    m_lifecycle->RunStarts();
    // A frame may hold no physics step or several; the starts above run once either way.
    while (Time::NextPhysicsStep()) {
        m_lifecycle->Run(Lifecycle::Tick::PhysicsStep);
        Run(Phase::Simulation);
        Run(Phase::FixedTweens);
    }
}

void World::Run(Phase phase) {
    for (size_t i = 0; i < m_systems.size(); ++i) {  // One system may make another.
        // Refers to the system itself and not to the vector's element, so it holds when an added
        // system makes the vector move its storage. The new system gets this phase too.
        System& system = *m_systems[i];
        try {
            system.Run(phase);
        } catch (const std::exception& failure) {
            Console::Report(ShortTypeName(typeid(system)), failure);
        }
    }
}

}  // namespace engine
