/*
 * Turns elapsed time into a progress for a virtual `Show`. `TweenSystem::Run` advances the tweens
 * of its clock, and `Advance` adds to a tween's own time and passes it through `Seek`,
 * `SeekStarted` and `ShowLoop`. A sequence is itself a tween whose `Show` seeks its children, so
 * they follow its time, not their own. Killing only marks a tween; `Run` takes it off the list
 * later, so callbacks may kill or start tweens during a pass.
 */
#include "engine/motion/tween_state.h"

#include <limits>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr float kPastTheEnd = std::numeric_limits<float>::max();
/// Keeps the rounding in a sum of steps from costing a whole further step.
constexpr float kTolerance = 1e-5f;

}  // namespace

TweenState::Extras& TweenState::EditExtras() {
    if (!m_extras) m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void TweenState::Kill() {
    m_killed = true;
    Retire();
}

inline bool TweenState::CheckAlive() {
    if (!m_killed && target.WasSet() && !target) Kill();
    return !m_killed;
}

void TweenState::Advance(float delta) {
    if (paused) {
        CheckAlive();
        return;
    }
    m_time += delta;
    Seek(static_cast<float>(m_time));
    if (m_done) Kill();
}

void TweenState::Complete() {
    if (loops != Tween::kEndless) Seek(kPastTheEnd);
}

void TweenState::Seek(float time) {
    if (!CheckAlive()) return;
    try {
        if (time >= delay) {
            SeekStarted(time - delay);
        } else if (m_started) {
            // A sequence that restarts or runs backwards gets here. `m_started` stays set, so
            // going forward again neither rereads the starting values nor repeats `onStart`.
            m_done = false;
            m_loopsDone = 0;
            Rewind();
        }
    } catch (const std::exception& failure) {
        Console::Report("Tween", failure);
        Kill();
    }
}

inline void TweenState::SeekStarted(float time) {
    // With a duration of 1 and 2 loops, a time of 1.999995 already ends it. A duration of 0 ends
    // at once unless the tween is endless.
    const bool ends = loops != Tween::kEndless && time + kTolerance >= duration * static_cast<float>(loops);
    // A sequence goes on seeking children that are over; this keeps their last callbacks from
    // running again.
    if (std::exchange(m_done, ends) && ends) return;
    if (!std::exchange(m_started, true)) {
        Begin();
        Call(&Extras::onStart);
    }

    // The cap keeps the conversion to int in range. At the end of 3 loops the position is 3 and
    // the loop 2, which leaves a fraction of 1.
    const float position = ends           ? static_cast<float>(loops)
                           : duration > 0 ? std::min(time / duration, 1e9f)
                                          : 0;
    const int loop = ends ? loops - 1 : static_cast<int>(position);
    // Brings the loop shown last to its very end first. A step from loop 0 to loop 3 does this
    // once, with one `onLoop`, not three.
    if (loop > m_loopsDone) {
        ShowLoop(m_loopsDone, 1);
        if (loopType == LoopType::Restart && CheckAlive()) Rewind();
        Call(&Extras::onLoop);
    }
    m_loopsDone = loop;
    ShowLoop(loop, position - static_cast<float>(loop));
    if (!m_extras) return;
    Call(&Extras::onUpdate);
    if (!ends) return;
    Call(&Extras::onLoop);
    Call(&Extras::onComplete);
}

inline void TweenState::ShowLoop(int loop, float fraction) {
    if (!CheckAlive()) return;
    // Mirrored before easing, so loop 1 at 0.25 shows what loop 0 did at 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    const Curve* curve = m_extras && m_extras->curve ? &*m_extras->curve : nullptr;
    Show(curve ? curve->Evaluate(fraction * curve->EndTime()) : Evaluate(ease, fraction));
}

void TweenState::Call(std::function<void()> Extras::*callback) {
    if (!m_extras || !((*m_extras).*callback) || !CheckAlive()) return;
    // Held here while it runs, since it may set another in its own place.
    std::function<void()>& slot = (*m_extras).*callback;
    std::function<void()> running = std::exchange(slot, nullptr);
    running();
    if (!slot) slot = std::move(running);
}

void SequenceState::Insert(float time, std::unique_ptr<TweenState> tween) {
    // An endless tween becomes a single run here, since the sequence's duration needs a finite
    // length.
    tween->loops = std::max(tween->loops, 1);
    duration = std::max(duration, time + tween->Length());
    const auto later = std::ranges::upper_bound(m_entries, time, {}, &Entry::start);
    m_entries.insert(later, {time, std::move(tween)});
}

void SequenceState::Kill() {
    TweenState::Kill();
    for (const Entry& entry : m_entries) entry.tween->Kill();
}

void SequenceState::Show(float progress) {
    ShowTime(progress >= 1 ? kPastTheEnd : progress * duration);
    // An endless sequence has no other end when all that it moves is gone.
    const auto orphaned = [](const Entry& entry) {
        return entry.tween->target.WasSet() && !entry.tween->target;
    };
    if (loops == Tween::kEndless && std::ranges::any_of(m_entries, orphaned)) Kill();
}

// Take moves A from 0 to 1 and B from 1 to 2. Going back to 0.5 first rewinds B to its start, then
// lets A show its middle; in the other order B would overwrite A.
void SequenceState::ShowTime(float time) {
    // Backwards, the earliest tween of a property must have the last word.
    const bool backwards = time < std::exchange(m_shown, time);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[backwards ? m_entries.size() - 1 - i : i];
        entry.tween->Seek(time - entry.start);
    }
}

TweenState& TweenSystem::Start(std::unique_ptr<TweenState> tween) {
    SetClock(*tween, defaultClock);
    return *m_tweens.emplace_back(std::move(tween));
}

void TweenSystem::SetClock(TweenState& tween, TweenClock clock) {
    tween.clock = clock;
    m_anyFixed |= clock == TweenClock::FixedStep;
}

// Leaves a null in the slot instead of erasing it, so that the indices of a `Run` or `KillAll`
// under way still hold.
std::unique_ptr<TweenState> TweenSystem::Take(const TweenState& tween) {
    const auto found =
        std::find_if(m_tweens.rbegin(), m_tweens.rend(), [&](const auto& t) { return t.get() == &tween; });
    return found == m_tweens.rend() ? nullptr : std::move(*found);
}

void TweenSystem::KillAll(const Object& target, bool complete) {
    for (size_t i = 0, count = m_tweens.size(); i < count; ++i) {
        if (m_tweens[i] && m_tweens[i]->target == &target) Tween(m_tweens[i].get()).Kill(complete);
    }
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_tweens, [](const auto& tween) { return tween && !tween->IsKilled(); }));
}

void TweenSystem::Run(Phase phase) {
    if (phase != Phase::FixedTweens && phase != Phase::Tweens) return;
    const bool fixed = phase == Phase::FixedTweens;
    if (fixed && !std::exchange(m_anyFixed, false)) return;

    bool anySpent = false;
    // Those started meanwhile wait for the next run.
    for (size_t i = 0, count = m_tweens.size(); i < count; ++i) {
        TweenState* tween = m_tweens[i].get();
        if (tween && (tween->clock == TweenClock::FixedStep) == fixed) {
            tween->Advance(tween->clock == TweenClock::RealTime ? Time::RealDelta() : Time::Delta());
        }
        if (tween && tween->clock == TweenClock::FixedStep) m_anyFixed = true;
        // The slot is read again because a callback may have given the tween to a sequence, which
        // empties it.
        if (m_tweens[i] && tween->IsKilled()) m_spent.push_back(std::move(m_tweens[i]));
        anySpent |= !m_tweens[i];
    }
    // Compacted before the spent tweens are destroyed, so that whatever their destruction starts
    // or kills finds the list whole.
    if (anySpent) std::erase(m_tweens, nullptr);
    m_spent.clear();
}

}  // namespace engine
