#pragma once

#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/value.h"

namespace Zol {

/// Runs callbacks after a delay, and again at an interval, from the frames of an object "Timers" that
/// outlives scene loads. It counts game time unless `RyTimeUtility::ignoreTimeScale` is set. A callback may
/// use the timer freely; what it schedules is visited in the same frame, so that an event without delay runs
/// at once, as long as the frame's visits last. One that throws is logged, and one whose target is gone is
/// dropped. Main thread only.
class RyTimer {
public:
    using Callback = engine::Delegate<void()>;
    using ArgCallback = engine::Delegate<void(const engine::Value&)>;
    struct Event;
    class Handle;

    struct Stats {
        int Created = 0;
        int Inactive = 0;
        int Active = 0;
    };

    /// The interval that stands for the delay.
    static constexpr float kSameAsDelay = -1;

    /// The events visited in one frame; the others have their turn in the next.
    static inline int MaxEventsPerFrame = 500;

    /// Times are seconds. 0 iterations are endless. A handle is bound to the new event, cancelling its last
    /// one.
    static void In(float delay, Callback callback, Handle* timerHandle = nullptr);
    static void In(float delay, Callback callback, int iterations, Handle* timerHandle = nullptr);
    static void In(float delay, Callback callback, int iterations, float interval,
                   Handle* timerHandle = nullptr);
    static void In(float delay, ArgCallback callback, engine::Value arguments, Handle* timerHandle = nullptr);
    static void In(float delay, ArgCallback callback, engine::Value arguments, int iterations,
                   Handle* timerHandle = nullptr);
    static void In(float delay, ArgCallback callback, engine::Value arguments, int iterations, float interval,
                   Handle* timerHandle = nullptr);
    /// What every `In` comes to. A callback does not know its name, so only here can it be given one.
    static void Schedule(float time, Callback func, ArgCallback argFunc, engine::Value args,
                         Handle* timerHandle, int iterations, float interval,
                         std::string methodName = "delegate");

    /// Makes the handle a stopwatch, to be read with `Duration`.
    static void Start(Handle& timerHandle);

    static void Cancel(Handle& handle);
    static void CancelAll();
    static void CancelAll(std::string_view methodName);
    /// Drops every event, the pooled ones too.
    static void DestroyAll();

    static Stats EditorGetStats();
    static std::string EditorGetMethodInfo(int eventIndex);
    static int EditorGetMethodId(int eventIndex);
};

/// A hold on one scheduled event. It is active until that event runs out or is cancelled; after that its
/// operations do nothing and its readings are 0, unless they say otherwise. Destroying it cancels nothing.
class RyTimer::Handle {
public:
    bool Active() const;
    /// The id it was bound with, until it is cancelled.
    int Id() const { return m_id; }
    bool Paused() const;
    /// While paused, the due time moves on with the clock.
    void SetPaused(bool paused);
    void Cancel();
    /// Makes the event run at its next visit.
    void Execute();

    float TimeOfInitiation() const;
    float TimeOfFirstIteration() const;
    float TimeOfNextIteration() const;
    float TimeOfLastIteration() const;
    float TimeUntilNextIteration() const;
    /// To the thousandth; worked out also when not active.
    float Delay() const;
    /// The time that the event has waited without being paused.
    float Duration() const;
    float DurationLeft() const;
    float DurationTotal() const;
    /// Also when not active.
    int IterationsTotal() const { return m_startIterations; }
    int IterationsLeft() const;
    std::string MethodName() const;
    /// The name with the argument in brackets.
    std::string MethodInfo() const;

    /// A mark for callers, which the timer does not act on. True when not active.
    bool CancelOnLoad() const;
    void SetCancelOnLoad(bool cancel);

private:
    friend class RyTimer;

    void Bind(std::shared_ptr<Event> event);

    std::shared_ptr<Event> m_event;
    int m_id = 0;
    int m_startIterations = 1;
    float m_firstDueTime = 0;
};

}  // namespace Zol
