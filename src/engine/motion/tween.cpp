/*
 * Builds tweens and the handles that configure them. A factory in `Tweens` creates a state, hands
 * its ownership to `TweenSystem` and returns a handle that merely refers to it. The setters edit
 * that state and return the handle again for chaining; on an empty handle they do nothing. Adding
 * a tween to a sequence moves its state out of the system and into the sequence. The states
 * defined here read their starting value in `Begin` and write a value for a given progress in
 * `Show`.
 */
#include "engine/motion/tween.h"

#include <utility>

#include "engine/motion/tween_state.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

/// Lands exactly on `to`, which plain interpolation may miss by rounding.
template <class T>
T Between(const T& from, const T& to, float progress) {
    return progress == 1 ? to : LerpUnclamped(from, to, progress);
}

// Animates a value through a pair of functions. The getter is asked in `Begin` and not on
// construction, so the tween sets out from the value of that moment.
template <class T>
class PropertyTween final : public TweenState {
public:
    PropertyTween(std::function<T()> get, std::function<void(T)> set, const T& to, float seconds)
        : TweenState(seconds), m_get(std::move(get)), m_set(std::move(set)), m_to(to) {}

private:
    void Begin() override { m_from = m_get(); }
    void Show(float progress) override { m_set(Between(m_from, m_to, progress)); }

    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_from{};
    T m_to;
};

// How a transform tween reads its `to`: as the final value, as angles to reach by the shorter way
// round, or as an amount to add.
enum class Goal { Absolute, NearestAngles, Offset };

// Animates one property of a transform, chosen at compile time by its getter and setter.
template <auto get, auto set>
class TransformTween final : public TweenState {
public:
    TransformTween(Transform& transform, const Vec3& to, float seconds, Goal goal)
        : TweenState(seconds), m_transform(transform), m_to(to), m_goal(goal) {
        target = transform;
        // Keeps `SetTarget` from naming another object, so `target` stays the transform that
        // `m_transform` refers to.
        ownsTarget = true;
    }

private:
    void Begin() override {
        if (m_goal == Goal::Offset) return;
        m_from = (m_transform.*get)();
        if (m_goal != Goal::NearestAngles) return;
        // Moves the goal to the equivalent angle nearest the start. From 350 to 10 degrees it
        // becomes 370, a turn of 20 degrees instead of 340 backwards.
        for (int axis = 0; axis < 3; ++axis) m_to[axis] = m_from[axis] + DeltaAngle(m_from[axis], m_to[axis]);
    }

    void Show(float progress) override {
        if (m_goal != Goal::Offset) return (m_transform.*set)(Between(m_from, m_to, progress));
        // Adds just the change since the last call, so that other movement of the object is kept.
        // For an offset of 10, going from progress 0.25 to 0.5 raises the share from 2.5 to 5 and
        // adds 2.5. A falling progress takes some away again.
        const Vec3 added = std::exchange(m_from, m_to * progress);
        (m_transform.*set)((m_transform.*get)() + m_from - added);
    }

    Transform& m_transform;
    Vec3 m_from;  ///< For an offset, the part of it that has been added.
    Vec3 m_to;
    Goal m_goal;
};

// The system owns the new state; callers get a reference to it.
template <class State, class... Args>
Ref<TweenState> Start(Args&&... args) {
    return TweenSystem::Current().Start(std::make_unique<State>(std::forward<Args>(args)...));
}

using MoveTween = TransformTween<&Transform::Position, &Transform::SetPosition>;
using LocalMoveTween = TransformTween<&Transform::LocalPosition, &Transform::SetLocalPosition>;
using ScaleTween = TransformTween<&Transform::LocalScale, &Transform::SetLocalScale>;
using RotateTween = TransformTween<&Transform::EulerAngles, &Transform::SetEulerAngles>;
using LocalRotateTween = TransformTween<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>;

// In the other modes the angles are taken as given, so a turn may exceed half a circle.
Goal GoalOf(RotateMode mode) {
    return mode == RotateMode::Shortest ? Goal::NearestAngles : Goal::Absolute;
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (m_state) m_state->ease = ease;
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    if (m_state) m_state->EditExtras().curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Written so that NaN becomes 0 too, as negative delays do.
    if (m_state) m_state->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (!m_state) return *this;
    // A negative count means endless, and 0 counts as 1.
    m_state->loops = count < 0 ? kEndless : std::max(count, 1);
    m_state->loopType = type;
    return *this;
}

Tween Tween::SetClock(TweenClock clock) const {
    // Goes through the system, where the other setters write to the state directly.
    if (m_state) TweenSystem::Current().SetClock(*m_state, clock);
    return *this;
}

// Has no effect on tweens of a transform, whose target is fixed.
Tween Tween::SetTarget(const Ref<Object>& target) const {
    if (m_state && !m_state->ownsTarget) m_state->target = target;
    return *this;
}

// Here as in the other callback setters, a second callback replaces the first.
Tween Tween::OnStart(std::function<void()> callback) const {
    if (m_state) m_state->EditExtras().onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (m_state) m_state->EditExtras().onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnLoop(std::function<void()> callback) const {
    if (m_state) m_state->EditExtras().onLoop = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (m_state) m_state->EditExtras().onComplete = std::move(callback);
    return *this;
}

void Tween::SetPaused(bool paused) const {
    if (m_state) m_state->paused = paused;
}

void Tween::Kill(bool complete) const {
    // The completion may overwrite this very handle with that of a new tween.
    TweenState* state = m_state.Get();
    if (state && complete) state->Complete();
    if (state) state->Kill();
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    const Ref<SequenceState> sequence = m_state.As<SequenceState>();
    // Ignores an empty tween and the sequence itself, which would otherwise come to own itself.
    if (!sequence || !tween || tween == *this) return *this;
    // The state changes owner here. If the system has none to give, the sequence stays as it is.
    // Times before the start count as 0.
    if (auto taken = TweenSystem::Current().Take(*tween.m_state))
        sequence->Insert(std::max(time, 0.f), std::move(taken));
    return *this;
}

// Marks the present end as the place for this tween and for those joined to it. If the sequence
// lasts 2 s so far, the tween starts at 2, and one joined next starts at 2 as well.
Sequence Sequence::Append(const Tween& tween) const {
    if (const auto sequence = m_state.As<SequenceState>()) sequence->lastAppended = sequence->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    const Ref<SequenceState> sequence = m_state.As<SequenceState>();
    return sequence ? Insert(sequence->lastAppended, tween) : *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // A bare state animates no value and merely takes up time.
    return m_state ? Append(Tween(Start<TweenState>(seconds))) : *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // A call of zero length whose completion is the callback.
    return m_state ? Append(Tweens::DelayedCall(0, std::move(callback))) : *this;
}

Tween Tweens::Number(float from, float to, float duration, std::function<void(float)> set) {
    // The getter returns the fixed `from`, so no current value is read.
    return To<float>([from] { return from; }, std::move(set), to, duration);
}

template <class T>
Tween Tweens::To(std::function<T()> get, std::function<void(T)> set, const T& to, float duration) {
    return Tween(Start<PropertyTween<T>>(std::move(get), std::move(set), to, duration));
}

// The body of `To` is defined in this source file, so a further value type needs its own line
// here, or its callers elsewhere will not link.
template Tween Tweens::To(std::function<float()>, std::function<void(float)>, const float&, float);
template Tween Tweens::To(std::function<Vec2()>, std::function<void(Vec2)>, const Vec2&, float);
template Tween Tweens::To(std::function<Vec3()>, std::function<void(Vec3)>, const Vec3&, float);
template Tween Tweens::To(std::function<Color()>, std::function<void(Color)>, const Color&, float);

Tween Tweens::Move(Transform& target, const Vec3& position, float duration) {
    return Tween(Start<MoveTween>(target, position, duration, Goal::Absolute));
}

Tween Tweens::LocalMove(Transform& target, const Vec3& position, float duration) {
    return Tween(Start<LocalMoveTween>(target, position, duration, Goal::Absolute));
}

// Since the offset is added bit by bit, this combines with other movement of the same object,
// which `Move` would overwrite.
Tween Tweens::MoveBy(Transform& target, const Vec3& offset, float duration) {
    return Tween(Start<MoveTween>(target, offset, duration, Goal::Offset));
}

Tween Tweens::LocalMoveBy(Transform& target, const Vec3& offset, float duration) {
    return Tween(Start<LocalMoveTween>(target, offset, duration, Goal::Offset));
}

Tween Tweens::Scale(Transform& target, const Vec3& scale, float duration) {
    return Tween(Start<ScaleTween>(target, scale, duration, Goal::Absolute));
}

Tween Tweens::Rotate(Transform& target, const Vec3& degrees, float duration, RotateMode mode) {
    return Tween(Start<RotateTween>(target, degrees, duration, GoalOf(mode)));
}

Tween Tweens::LocalRotate(Transform& target, const Vec3& degrees, float duration, RotateMode mode) {
    return Tween(Start<LocalRotateTween>(target, degrees, duration, GoalOf(mode)));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    // The delay is the tween's own duration. It runs in real time whatever the default clock is,
    // unless the caller changes the clock on the returned handle.
    return Tween(Start<TweenState>(delay)).SetClock(TweenClock::RealTime).OnComplete(std::move(callback));
}

Sequence Tweens::NewSequence() {
    // The sequence is handed to the system while still empty, and is filled through the handle.
    return Sequence(Start<SequenceState>());
}

void Tweens::KillAll(const Object& target, bool complete) {
    TweenSystem::Current().KillAll(target, complete);
}

void Tweens::SetDefaultClock(TweenClock clock) {
    TweenSystem::Current().defaultClock = clock;
}

int Tweens::ActiveCount() {
    return TweenSystem::Current().ActiveCount();
}

}  // namespace engine
