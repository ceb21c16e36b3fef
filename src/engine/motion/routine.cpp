/*
 * Runs coroutines in step with the frames. `Scheduler` owns one `RunningRoutine` per started
 * routine or delayed call, steps it once on starting and then in the routine and end-of-frame
 * phases. When a coroutine awaits a `Wait`, that wait registers itself and the handle to resume,
 * and later steps test it before they resume. Stopping just sets a flag; the coroutine frame is
 * destroyed at the end of a scheduler pass, so a routine can stop itself while it runs.
 */
#include "engine/motion/routine.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {

/// A started routine and the wait that it stands at. A delayed call is one too.
class RunningRoutine final : public Object {
public:
    RunningRoutine(Component& owner, Routine routine, std::string method)
        : m_owner(owner),
          m_deactivations(owner.Owner().Deactivations()),
          m_method(std::move(method)),
          m_routine(std::move(routine)),
          m_next(m_routine.m_handle) {
        // Lets a `Wait` find its way back here. A nested routine copies this pointer from its
        // caller when it is awaited.
        m_routine.m_handle.promise().running = this;
    }

    bool BelongsTo(const Component& owner) const { return m_owner == &owner; }
    /// Empty unless this is a delayed call.
    const std::string& Method() const { return m_method; }

    // Compares counts rather than asking whether the object is active, so a routine also ends when
    // its object was switched off and on again between two steps. Delayed calls skip that test.
    bool IsAlive() const {
        return !m_stopped && m_owner &&
               (!m_method.empty() || m_owner->Owner().Deactivations() == m_deactivations);
    }

    void Stop() { m_stopped = true; }

    void WaitFor(Wait& wait, std::coroutine_handle<> next) {
        m_wait = &wait;
        m_next = next;
        m_waitFrame = Time::FrameCount();
    }

    void Step(Phase phase) {
        try {
            // The test for life comes first, as the wait may ask a condition that relies on the
            // owner.
            if (!IsAlive() || (m_wait && !IsWaitOver(phase))) return;
            m_next.resume();
            if (!m_routine.m_handle.done()) return;
            Stop();
            // Rethrows what the coroutine threw, which its promise has kept until now, so that the
            // handler below reports it.
            m_routine.await_resume();
        } catch (const std::exception& failure) {
            Stop();
            Console::Report(fmt::format("Routine of \"{}\"", m_owner ? m_owner->Owner().Path() : ""),
                            failure);
        }
    }

private:
    bool IsWaitOver(Phase phase) {
        // Keeps the rounding in a sum of frames from costing a whole further frame.
        constexpr float kTolerance = 1e-5f;
        if (m_wait->m_kind == Wait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
        // The frame in which the wait began does not count, or its delta would be taken off a wait
        // that started partway through it.
        if (phase != Phase::Routines || Time::FrameCount() == m_waitFrame) return false;
        // The condition is foreign code and may itself stop this routine or switch its owner off.
        if (m_wait->m_condition) return m_wait->m_condition() && IsAlive();
        m_wait->m_seconds -= m_wait->m_kind == Wait::Kind::RealTime ? Time::RealDelta() : Time::Delta();
        // A wait of 0.1 s with frames of 0.05 s has about 0.05 left after the first and about 0
        // after the second, which ends it.
        return !(m_wait->m_seconds > kTolerance);
    }

    Ref<Component> m_owner;
    uint32_t m_deactivations;
    std::string m_method;
    Routine m_routine;
    std::coroutine_handle<> m_next;  ///< The innermost of the nested routines.
    Wait* m_wait = nullptr;          ///< Lives in that routine's frame.
    int64_t m_waitFrame = 0;
    bool m_stopped = false;
};

namespace {

class Scheduler final : public System {
public:
    static Scheduler& Current() { return World::Current().Get<Scheduler>(); }

    RunningRoutine& Start(Component& owner, Routine routine, std::string method = {}) {
        auto& running = *routines.emplace_back(
            std::make_unique<RunningRoutine>(owner, std::move(routine), std::move(method)));
        // There is no wait yet, so this runs the routine up to its first one. It may start further
        // routines and make the list reallocate, hence the reference to the object and not to its
        // slot.
        running.Step(Phase::Routines);
        return running;
    }

    std::vector<std::unique_ptr<RunningRoutine>> routines;

private:
    void Run(Phase phase) override {
        if (phase != Phase::Routines && phase != Phase::EndOfFrame) return;
        // The count is taken beforehand: routines started during the pass have already had their
        // first step. Indices stay valid when the list grows.
        for (size_t i = 0, count = routines.size(); i < count; ++i) routines[i]->Step(phase);

        // Out of the list first: the locals of an ended routine may start others as they are destroyed.
        for (auto& running : routines) {
            if (!running->IsAlive()) m_ended.push_back(std::move(running));
        }
        std::erase(routines, nullptr);
        m_ended.clear();
    }

    std::vector<std::unique_ptr<RunningRoutine>> m_ended;
};

// Parameters are copies because they must outlast the caller. `target` needs no test after the
// wait, since a call whose owner is gone is not resumed.
Routine CallAfter(Ref<Component> target, std::string method, float delay) {
    co_await Wait::Seconds(delay);
    if (!target->Receive(method, {}))
        throw ArgumentError(fmt::format("There is no method \"{}\" to call", method));
}

}  // namespace

Wait Wait::Until(std::function<bool()> condition) {
    // The kind is game time with 0 seconds, so the condition is asked in the routine phase of
    // later frames.
    Wait wait = NextFrame();
    wait.m_condition = std::move(condition);
    return wait;
}

void Wait::Suspend(RunningRoutine& running, std::coroutine_handle<> waiter) {
    running.WaitFor(*this, waiter);
}

RoutineHandle::operator bool() const {
    return m_running && m_running->IsAlive();
}

void RoutineHandle::Stop() const {
    if (m_running) m_running->Stop();
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    if (!owner.Owner().ActiveInHierarchy()) {
        Console::Warning(fmt::format("No routine can start on the inactive \"{}\"", owner.Owner().Path()));
        // The routine given is destroyed here without having run.
        return {};
    }
    return RoutineHandle(Scheduler::Current().Start(owner, std::move(routine)));
}

void StopRoutines(const Component& owner) {
    for (const auto& running : Scheduler::Current().routines) {
        if (running->BelongsTo(owner) && running->Method().empty()) running->Stop();
    }
}

void CallLater(Component& target, std::string method, float delay) {
    // Made before `method` is moved from in the next line. The name passed to `Start` is what
    // marks this as a delayed call.
    Routine call = CallAfter(target, method, delay);
    Scheduler::Current().Start(target, std::move(call), std::move(method));
}

void CancelCalls(const Component& target, std::string_view method) {
    for (const auto& running : Scheduler::Current().routines) {
        const std::string& called = running->Method();
        if (running->BelongsTo(target) && !called.empty() && (method.empty() || called == method))
            running->Stop();
    }
}

int PendingRoutineCount() {
    return static_cast<int>(std::ranges::count_if(Scheduler::Current().routines, &RunningRoutine::IsAlive));
}

}  // namespace engine
