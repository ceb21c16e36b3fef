#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/world.h"

namespace engine {

/// The timing that all tweens share: delay, loops, ease and callbacks. A subclass shows a progress on its
/// target.
class TweenState : public Object {
public:
    /// What most tweens go without, kept apart so that stepping them touches little memory.
    struct Extras {
        std::optional<Curve> curve;
        std::function<void()> onStart, onUpdate, onLoop, onComplete;
    };

    explicit TweenState(float seconds) : duration(seconds > 0 ? seconds : 0) {}

    Extras& EditExtras();
    /// With the delay and every loop; an endless tween counts one loop.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    bool IsKilled() const { return m_killed; }

    /// Moves on by `delta`, and kills the tween when it is over.
    void Advance(float delta);
    /// Shows the state at `time` after its beginning. Callbacks run for what is passed on the way forward.
    void Seek(float time);
    void Complete();
    virtual void Kill();

    Ref<Object> target;
    bool ownsTarget = false;  ///< The target is what it moves, and cannot be exchanged.
    bool paused = false;
    float duration;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    TweenClock clock = TweenClock::Frame;

private:
    /// Reads the starting values.
    virtual void Begin() {}
    virtual void Show(float /*progress*/) {}
    /// Goes back to before the beginning.
    virtual void Rewind() { Show(0); }

    bool CheckAlive();
    void SeekStarted(float time);
    void ShowLoop(int loop, float fraction);
    void Call(std::function<void()> Extras::*callback);

    double m_time = 0;
    int m_loopsDone = 0;
    bool m_started = false;
    bool m_done = false;
    bool m_killed = false;
    std::unique_ptr<Extras> m_extras;
};

class SequenceState final : public TweenState {
public:
    SequenceState() : TweenState(0) { ease = Ease::Linear; }

    void Insert(float time, std::unique_ptr<TweenState> tween);
    void Kill() override;

    float lastAppended = 0;

private:
    struct Entry {
        float start;
        std::unique_ptr<TweenState> tween;
    };

    void Show(float progress) override;
    void Rewind() override { ShowTime(-1); }
    void ShowTime(float time);

    std::vector<Entry> m_entries;  ///< In order of their starts.
    float m_shown = -1;
};

/// Owns and steps a world's tweens, in the order they were started.
class TweenSystem final : public System {
public:
    static TweenSystem& Current() { return World::Current().Get<TweenSystem>(); }

    TweenState& Start(std::unique_ptr<TweenState> tween);
    /// Hands a tween over to a sequence; null if one has it already.
    std::unique_ptr<TweenState> Take(const TweenState& tween);
    void KillAll(const Object& target, bool complete);
    int ActiveCount() const;
    void SetClock(TweenState& tween, TweenClock clock);

    TweenClock defaultClock = TweenClock::Frame;

private:
    void Run(Phase phase) override;

    std::vector<std::unique_ptr<TweenState>> m_tweens;
    /// Killed tweens on their way out: what their callbacks hold may start or kill others as it is let go.
    std::vector<std::unique_ptr<TweenState>> m_spent;
    bool m_anyFixed = false;
};

}  // namespace engine
