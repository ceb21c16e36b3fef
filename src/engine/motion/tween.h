#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/motion/ease.h"

namespace engine {

class Transform;
class TweenState;

/// What advances a tween.
enum class TweenClock {
    Frame,      ///< Game time, once a frame.
    FixedStep,  ///< Game time, in each physics step.
    RealTime,   ///< Real time, once a frame.
};

enum class LoopType { Restart, Yoyo };

enum class RotateMode {
    Shortest,   ///< Each angle takes the short way to its goal.
    Beyond360,  ///< Each angle runs from its reading in 0..360 to the goal as given.
};

/// A handle to a running tween. Once that has completed, been killed or lost its target, the handle tests
/// false and its operations do nothing. Dropping the handle leaves the tween running. A callback that throws
/// is logged and kills its tween.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;
    explicit Tween(const Ref<TweenState>& state) : m_state(state) {}

    explicit operator bool() const { return static_cast<bool>(m_state); }
    bool operator==(const Tween&) const = default;

    /// Out-quad by default; linear for a sequence.
    Tween SetEase(Ease ease) const;
    /// The curve is run from time 0 to its last key, and its value is the progress.
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// `count` runs in all, or `kEndless`.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween SetClock(TweenClock clock) const;
    /// The tween ends silently when `target` is gone. One that moves a transform keeps that as its target.
    Tween SetTarget(const Ref<Object>& target) const;

    // Each replaces an earlier callback of its kind.
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnLoop(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    void SetPaused(bool paused) const;
    /// With `complete`, it first jumps to its end and calls back, unless it is endless.
    void Kill(bool complete = false) const;

protected:
    friend class Sequence;

    Ref<TweenState> m_state;
};

/// Tweens on one timeline. It takes over those given to it: they follow its clock and end with it.
class Sequence : public Tween {
public:
    using Tween::Tween;

    /// After everything so far.
    Sequence Append(const Tween& tween) const;
    /// Together with the one appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
};

/// Starts tweens in the current world. Each reads its starting value when its delay is over.
class Tweens {
public:
    /// Calls `set` with values from one number to the other.
    static Tween Number(float from, float to, float duration, std::function<void(float)> set);
    /// Any property of type float, `Vec2`, `Vec3` or `Color`.
    template <class T>
    static Tween To(std::function<T()> get, std::function<void(T)> set, const T& to, float duration);

    static Tween Move(Transform& target, const Vec3& position, float duration);
    static Tween LocalMove(Transform& target, const Vec3& position, float duration);
    // These add `offset` bit by bit, so that they blend with whatever else moves the target.
    static Tween MoveBy(Transform& target, const Vec3& offset, float duration);
    static Tween LocalMoveBy(Transform& target, const Vec3& offset, float duration);
    static Tween Scale(Transform& target, const Vec3& scale, float duration);
    static Tween Rotate(Transform& target, const Vec3& degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& target, const Vec3& degrees, float duration,
                             RotateMode mode = RotateMode::Shortest);

    /// Counts real time unless it is given another clock.
    static Tween DelayedCall(float delay, std::function<void()> callback);
    static Sequence NewSequence();

    /// Kills every tween with that target.
    static void KillAll(const Object& target, bool complete = false);
    /// The clock of the tweens started from now on; `Frame` at first.
    static void SetDefaultClock(TweenClock clock);
    /// A sequence counts as one.
    static int ActiveCount();
};

}  // namespace engine
