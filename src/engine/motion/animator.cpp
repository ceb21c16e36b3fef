/*
 * Plays the clips of an `AnimationSet` on the transforms that its channels name. In the Animation
 * phase the system calls `Advance`, which follows a finished state with its next one, moves the
 * time on, writes the pose and raises the events that came due. Every change of state goes through
 * `Enter`, which binds the parts on first use and notes the pose to fade from. Times and fades
 * count in lengths of the current state, so 2.25 is a quarter into the third cycle.
 */
#include "engine/motion/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/motion/posing.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using namespace posing;

/// Bounds the events of one frame, whatever speed is asked for.
constexpr float kFastest = 1000;

// A quaternion and its negative are the same rotation; negating one end makes the blend take the
// shorter way.
Vec4 Blend(const Vec4& from, const Vec4& to, Property property, float weight) {
    const bool longWayRound = property == Property::Rotation && glm::dot(from, to) < 0;
    return LerpUnclamped(longWayRound ? -from : from, to, weight);
}

// An event exactly at the time is not counted, so a state entered at 0 still raises its event at
// 0. In a loop with events at 0.25 and 0.75, time 2.5 gives 2 * 2 + 1 = 5.
size_t EventsBefore(const AnimationClip& clip, double time) {
    const double cycles = clip.loop ? std::floor(time) : 0;
    const auto inCycle =
        std::count_if(clip.events.begin(), clip.events.end(),
                      [&](const AnimationEvent& event) { return cycles + event.time < time; });
    return static_cast<size_t>(cycles) * clip.events.size() + static_cast<size_t>(inCycle);
}

void WarnMissing(const Animator& animator, std::string_view kind, std::string_view name) {
    Console::Warning(fmt::format("The animator of {} has no {} \"{}\"", animator.Owner().Path(), kind, name));
}

}  // namespace

/// Advances the animators in the order they were switched on.
class AnimationSystem final : public System {
public:
    void Run(Phase phase) override {
        if (phase != Phase::Animation) return;
        animators.ForEach([delta = Time::Delta()](Animator& animator) { animator.Advance(delta); });
    }

    Roster<Animator> animators;
};

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Base<Component>().Field("animations", &Animator::m_animations).Field("speed", &Animator::m_speed);
}

void Animator::SetAnimations(Shared<AnimationSet> animations) {
    // `Bind` reads the present pose as the rest pose, so what the old set did must be undone
    // first.
    for (const Part& part : m_parts) {
        if (part.transform) WriteLocal(*part.transform, part.property, part.rest);
    }
    m_parts.clear();
    m_animations = std::move(animations);
    m_clip = nullptr;
    if (IsActiveAndEnabled()) EnterDefaultState();
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime) {
    CrossFade(state, 0, normalizedTime);
}

// The duration is measured by the new state: 0.2 for one of 2 seconds fades for 0.4 seconds at
// speed 1.
void Animator::CrossFade(std::string_view state, float normalizedDuration,
                         std::optional<float> normalizedTime) {
    const AnimationClip* clip = m_animations ? m_animations->FindClip(state) : nullptr;
    if (!clip) return WarnMissing(*this, "state", state);
    Enter(*clip, normalizedDuration, normalizedTime);
}

void Animator::SetTrigger(std::string_view trigger) {
    const AnimationClip* clip = m_animations ? m_animations->FindTriggered(trigger) : nullptr;
    if (!clip) return WarnMissing(*this, "trigger", trigger);
    Enter(*clip, clip->fade, std::nullopt);
}

AnimatorState Animator::CurrentState() const {
    if (!m_clip || m_fadeLeft > 0) return {};
    return {m_clip->name, static_cast<float>(m_time)};
}

void Animator::WhenEnabled() {
    World::Current().Get<AnimationSystem>().animators.Add(*this);
    // A state chosen while the animator was off is kept.
    if (!m_clip) EnterDefaultState();
}

void Animator::WhenDisabled() {
    World::Current().Get<AnimationSystem>().animators.Remove(*this);
    m_clip = nullptr;
}

void Animator::EnterDefaultState() {
    if (const AnimationClip* clip = m_animations ? m_animations->DefaultClip() : nullptr) Enter(*clip, 0, 0);
}

void Animator::Bind() {
    m_parts.reserve(m_animations->Channels().size());
    for (const AnimationChannel& channel : m_animations->Channels()) {
        const Ref<Transform> transform = FindMoved(GetTransform(), channel);
        // An object that is not found still gets a part, since parts and channels share their
        // index.
        m_parts.push_back(
            {transform, channel.property, transform ? ReadLocal(*transform, channel.property) : Vec4()});
    }
}

void Animator::Enter(const AnimationClip& clip, float normalizedDuration,
                     std::optional<float> normalizedTime) {
    // A caller may thus ask for the same state in every frame; only a given time restarts it.
    if (m_clip == &clip && !normalizedTime) return;
    if (m_parts.empty()) Bind();
    // Fading out of the pose as it stands, rather than out of a state, lets one fade interrupt another
    // smoothly.
    for (Part& part : m_parts) {
        if (part.transform) part.fadeStart = ReadLocal(*part.transform, part.property);
    }
    m_clip = &clip;
    m_time = std::max(0.f, normalizedTime.value_or(0));
    m_fadeDuration = m_fadeLeft = normalizedDuration;
    m_eventsPassed = EventsBefore(clip, m_time);
    m_holdsLastPose = false;
    // Tells `RaiseEvents` that a handler entered a state, even the same one again.
    ++m_entries;
}

void Animator::Advance(float delta) {
    if (!m_clip) return;
    // A frame late, so that those who wait for the end of the state get to see it.
    if (m_time >= 1 && !m_clip->next.empty()) {
        // The name was checked when the set was read. The 0 makes a state that follows itself
        // start again.
        const AnimationClip& next = *m_animations->FindClip(m_clip->next);
        Enter(next, next.fade, 0);
    }
    // At speed 2, 0.02 seconds in a state of 0.5 seconds add 0.08. A negative speed stands still.
    const float cycles = delta * std::min(std::max(0.f, m_speed), kFastest) / m_clip->length;
    m_time += cycles;
    m_fadeLeft -= cycles;
    if (!m_holdsLastPose) Pose();
    // Set after posing, so the last pose is written once and then left alone.
    m_holdsLastPose = !m_clip->loop && m_time >= 1 && m_fadeLeft <= 0;
    // Comes last, because a handler may clear or change `m_clip`.
    RaiseEvents();
}

void Animator::Pose() {
    const Moment moment(*m_clip, m_time, m_clip->loop);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        Transform* transform = part.transform.Get();
        if (!transform) continue;
        Vec4 value = OnTopOf(part.rest, part.property, moment[i]);
        // With 0.05 left of a fade of 0.2, the new state weighs 0.75.
        if (m_fadeLeft > 0)
            value = Blend(part.fadeStart, value, part.property, 1 - m_fadeLeft / m_fadeDuration);
        WriteLocal(*transform, part.property, value);
    }
}

void Animator::RaiseEvents() {
    const uint32_t entry = m_entries;
    while (m_clip && m_entries == entry && !m_clip->events.empty()) {
        // The count runs on through the cycles: with two events, 5 passed means cycle 2, event 1.
        const size_t cycle = m_eventsPassed / m_clip->events.size();
        const AnimationEvent& event = m_clip->events[m_eventsPassed % m_clip->events.size()];
        if ((cycle > 0 && !m_clip->loop) || static_cast<double>(cycle) + event.time > m_time) return;
        // Counted before the notice: a handler that enters a state sets the count anew, and adding
        // to that would skip an event.
        ++m_eventsPassed;
        // The handler may replace the set that holds the method's name.
        const Shared<AnimationSet> keptAlive = m_animations;
        Owner().SendNotice(event.method);
    }
}

}  // namespace engine
