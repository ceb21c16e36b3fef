#include "framework/core/ry_timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "framework/core/ry_time_utility.h"

namespace Zol {

struct RyTimer::Event {
    std::string MethodInfo() const;

    int id = 0;  ///< 0 once cancelled or recycled.
    Callback function;
    ArgCallback argFunction;
    engine::Value arguments;
    std::string methodName;
    int iterations = 1;
    float interval = 0;
    float startTime = 0;
    float dueTime = 0;
    float lifeTime = 0;
    bool paused = false;
    bool forced = false;  ///< Runs at its next visit, even if paused.
    bool cancelOnLoad = true;
};

namespace {

using engine::Console;
using engine::Time;
using engine::Value;
using EventPtr = std::shared_ptr<RyTimer::Event>;

constexpr float kTenYears = 315'360'000;

int s_lastId = 0;

float Clock() {
    return RyTimeUtility::ignoreTimeScale ? Time::RealNow() : Time::Now();
}

float ClockDelta() {
    return RyTimeUtility::ignoreTimeScale ? Time::RealDelta() : Time::Delta();
}

void Run(RyTimer::Event& event) {
    event.forced = false;
    const bool hasTarget = event.function || event.argFunction;
    Console::Guard("RyTimer",
                   [&] { event.function ? event.function() : event.argFunction(event.arguments); });
    if (!hasTarget || (event.iterations > 0 && --event.iterations == 0)) event.id = 0;
    event.dueTime = Clock() + event.interval;
}

void Visit(RyTimer::Event& event) {
    if (event.id == 0) return;
    if (event.forced || (!event.paused && Clock() >= event.dueTime)) return Run(event);
    (event.paused ? event.dueTime : event.lifeTime) += ClockDelta();
}

/// Holds the events, and visits them.
class Timers : public engine::Component {
public:
    static Timers& Get() {
        if (!s_current) {
            engine::SceneObject& object = engine::SceneObject::Create("Timers");
            object.KeepAcrossScenes();
            s_current = object.AddComponent<Timers>();
        }
        return *s_current;
    }

    static Timers* Find() { return s_current.Get(); }

    /// A blank event at the end of the active ones.
    EventPtr Activate() {
        if (pool.empty()) pool.push_back(std::make_shared<RyTimer::Event>());
        active.push_back(std::move(pool.back()));
        pool.pop_back();
        return active.back();
    }

    void DropAll() {
        for (const EventPtr& event : std::exchange(active, {})) event->id = 0;
        pool.clear();
        m_position = 0;
    }

    std::vector<EventPtr> active;
    std::vector<EventPtr> pool;

private:
    /// Events that callbacks schedule are appended, so the same frame visits them too, within its budget.
    void EveryFrame() override {
        const auto hasMore = [&] { return m_position < active.size(); };
        for (int visits = 0; visits < RyTimer::MaxEventsPerFrame && hasMore(); ++visits) {
            const EventPtr event = active[m_position++];
            Visit(*event);
            // The position is back at 0 when the callback has dropped every event.
            if (event->id == 0 && m_position > 0) Recycle(--m_position);
        }
        if (!hasMore()) m_position = 0;
    }

    void WhenDestroyed() override { DropAll(); }

    void Recycle(size_t index) {
        pool.push_back(std::move(active[index]));
        active.erase(active.begin() + static_cast<ptrdiff_t>(index));
        // Destroyed last, since letting go of a callback may run code that uses the timer.
        const RyTimer::Event spent = std::exchange(*pool.back(), {});
    }

    static inline engine::Ref<Timers> s_current;

    size_t m_position = 0;  ///< The next event to visit; it carries over when a frame's visits run out.
};

std::span<const EventPtr> ActiveEvents() {
    if (const Timers* timers = Timers::Find()) return timers->active;
    return {};
}

const RyTimer::Event* ActiveEventAt(int index) {
    return index >= 0 && index < std::ssize(ActiveEvents()) ? ActiveEvents()[index].get() : nullptr;
}

}  // namespace

std::string RyTimer::Event::MethodInfo() const {
    if (!function && !argFunction) return "(function = null)";
    const auto* list = arguments.TryGet<std::vector<Value>>();
    std::vector<std::string> texts;
    for (const Value& item : list ? std::span(*list) : std::span(&arguments, 1)) {
        texts.push_back(item.ToString());
    }
    return fmt::format("{}({})", methodName, fmt::join(texts, ", "));
}

void RyTimer::In(float delay, Callback callback, Handle* timerHandle) {
    In(delay, std::move(callback), 1, timerHandle);
}

void RyTimer::In(float delay, Callback callback, int iterations, Handle* timerHandle) {
    In(delay, std::move(callback), iterations, kSameAsDelay, timerHandle);
}

void RyTimer::In(float delay, Callback callback, int iterations, float interval, Handle* timerHandle) {
    Schedule(delay, std::move(callback), {}, {}, timerHandle, iterations, interval);
}

void RyTimer::In(float delay, ArgCallback callback, Value arguments, Handle* timerHandle) {
    In(delay, std::move(callback), std::move(arguments), 1, timerHandle);
}

void RyTimer::In(float delay, ArgCallback callback, Value arguments, int iterations, Handle* timerHandle) {
    In(delay, std::move(callback), std::move(arguments), iterations, kSameAsDelay, timerHandle);
}

void RyTimer::In(float delay, ArgCallback callback, Value arguments, int iterations, float interval,
                 Handle* timerHandle) {
    Schedule(delay, {}, std::move(callback), std::move(arguments), timerHandle, iterations, interval);
}

void RyTimer::Schedule(float time, Callback func, ArgCallback argFunc, Value args, Handle* timerHandle,
                       int iterations, float interval, std::string methodName) {
    if (!func && !argFunc) return Console::Error("Error: (qm_Timer) Aborted event because function is null.");
    const float delay = std::max(0.f, time);
    const EventPtr event = Timers::Get().Activate();
    *event = {
        .id = ++s_lastId,
        .function = std::move(func),
        .argFunction = std::move(argFunc),
        .arguments = std::move(args),
        .methodName = std::move(methodName),
        .iterations = std::max(0, iterations),
        .interval = interval == kSameAsDelay ? delay : std::max(0.f, interval),
        .startTime = Clock(),
        .dueTime = Clock() + delay,
    };
    if (timerHandle) timerHandle->Bind(event);
}

void RyTimer::Start(Handle& timerHandle) {
    const auto doNothing = [] {};
    In(kTenYears, doNothing, &timerHandle);
}

void RyTimer::Cancel(Handle& handle) {
    handle.Cancel();
}

void RyTimer::CancelAll() {
    for (const EventPtr& event : ActiveEvents()) event->id = 0;
}

void RyTimer::CancelAll(std::string_view methodName) {
    for (const EventPtr& event : ActiveEvents()) {
        if (event->methodName == methodName) event->id = 0;
    }
}

void RyTimer::DestroyAll() {
    if (Timers* timers = Timers::Find()) timers->DropAll();
}

RyTimer::Stats RyTimer::EditorGetStats() {
    const Timers* timers = Timers::Find();
    if (!timers) return {};
    const auto active = static_cast<int>(timers->active.size());
    const auto pooled = static_cast<int>(timers->pool.size());
    return {active + pooled, pooled, active};
}

std::string RyTimer::EditorGetMethodInfo(int eventIndex) {
    const Event* event = ActiveEventAt(eventIndex);
    return event ? event->MethodInfo() : "Argument out of range.";
}

int RyTimer::EditorGetMethodId(int eventIndex) {
    const Event* event = ActiveEventAt(eventIndex);
    return event ? event->id : 0;
}

void RyTimer::Handle::Bind(EventPtr event) {
    Cancel();
    m_id = event->id;
    m_startIterations = event->iterations;
    m_firstDueTime = event->dueTime;
    m_event = std::move(event);
}

bool RyTimer::Handle::Active() const {
    return m_id != 0 && m_id == m_event->id;
}

bool RyTimer::Handle::Paused() const {
    return Active() && m_event->paused;
}

void RyTimer::Handle::SetPaused(bool paused) {
    if (Active()) m_event->paused = paused;
}

void RyTimer::Handle::Cancel() {
    if (Active()) m_id = m_event->id = 0;
}

void RyTimer::Handle::Execute() {
    if (!Active()) return;
    m_event->dueTime = Clock();
    m_event->forced = true;
}

float RyTimer::Handle::TimeOfInitiation() const {
    return Active() ? m_event->startTime : 0;
}

float RyTimer::Handle::TimeOfFirstIteration() const {
    return Active() ? m_firstDueTime : 0;
}

float RyTimer::Handle::TimeOfNextIteration() const {
    return Active() ? m_event->dueTime : 0;
}

float RyTimer::Handle::TimeOfLastIteration() const {
    return Active() ? Clock() + DurationLeft() : 0;
}

float RyTimer::Handle::TimeUntilNextIteration() const {
    return Active() ? m_event->dueTime - Clock() : 0;
}

float RyTimer::Handle::Delay() const {
    return std::nearbyint((m_firstDueTime - TimeOfInitiation()) * 1000) / 1000;
}

float RyTimer::Handle::Duration() const {
    return Active() ? m_event->lifeTime : 0;
}

float RyTimer::Handle::DurationLeft() const {
    return Active()
               ? TimeUntilNextIteration() + m_event->interval * static_cast<float>(m_event->iterations - 1)
               : 0;
}

float RyTimer::Handle::DurationTotal() const {
    if (!Active()) return 0;
    return Delay() + (m_startIterations > 1 ? static_cast<float>(m_startIterations) * m_event->interval : 0);
}

int RyTimer::Handle::IterationsLeft() const {
    return Active() ? m_event->iterations : 0;
}

std::string RyTimer::Handle::MethodName() const {
    return Active() ? m_event->methodName : "";
}

std::string RyTimer::Handle::MethodInfo() const {
    return Active() ? m_event->MethodInfo() : "";
}

bool RyTimer::Handle::CancelOnLoad() const {
    return !Active() || m_event->cancelOnLoad;
}

void RyTimer::Handle::SetCancelOnLoad(bool cancel) {
    if (!Active()) {
        return Console::Warning(
            "Warning: (RyTimer.Handle) Tried to set CancelOnLoad on inactive timer handle.");
    }
    m_event->cancelOnLoad = cancel;
}

}  // namespace Zol
