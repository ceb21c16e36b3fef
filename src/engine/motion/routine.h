#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class Component;
class RunningRoutine;

/// What a routine waits for, as in `co_await Wait::Seconds(2)`.
class Wait {
public:
    static Wait NextFrame() { return Wait(Kind::GameTime); }
    /// Of game time. Even 0 waits for the next frame.
    static Wait Seconds(float seconds) { return Wait(Kind::GameTime, seconds); }
    static Wait RealSeconds(float seconds) { return Wait(Kind::RealTime, seconds); }
    /// Until the frame has been drawn.
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    /// Asks at once, and then once a frame.
    static Wait Until(std::function<bool()> condition);

    bool await_ready() const { return m_condition && m_condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        Suspend(*waiter.promise().running, waiter);
    }
    void await_resume() const {}

private:
    friend class RunningRoutine;

    enum class Kind { GameTime, RealTime, EndOfFrame };

    explicit Wait(Kind kind, float seconds = 0) : m_kind(kind), m_seconds(seconds) {}
    void Suspend(RunningRoutine& running, std::coroutine_handle<> waiter);

    Kind m_kind;
    float m_seconds;
    std::function<bool()> m_condition;
};

/// A coroutine that is stepped with the frames. It does nothing until it is given to `StartRoutine`, or until
/// another routine awaits it. Take parameters by value, and do not write one as a lambda that captures.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ResumeCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(Handle ended) const noexcept { return ended.promise().caller; }
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        ResumeCaller final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }

        RunningRoutine* running = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) const {
        m_handle.promise().running = caller.promise().running;
        m_handle.promise().caller = caller;
        return m_handle;
    }
    void await_resume() const {
        if (m_handle.promise().failure) std::rethrow_exception(m_handle.promise().failure);
    }

private:
    friend class RunningRoutine;

    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

/// Tests true while its routine has not ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(const Ref<RunningRoutine>& running) : m_running(running) {}

    explicit operator bool() const;
    /// The routine is never resumed again.
    void Stop() const;

private:
    Ref<RunningRoutine> m_running;
};

/// Runs the routine up to its first wait. It ends when its owner is destroyed or the owner's object is
/// switched off, and does not begin on an inactive object. A failure is logged and ends it.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutines(const Component& owner);

/// Calls the method that the component lists under that name after `delay` seconds of game time, unless the
/// component is gone by then. Switching it off does not cancel the call.
void CallLater(Component& target, std::string method, float delay);
/// Cancels the target's pending calls of one method, or without a name all of them.
void CancelCalls(const Component& target, std::string_view method = {});

/// The routines and delayed calls that have not ended, for finding leaks.
int PendingRoutineCount();

}  // namespace engine
