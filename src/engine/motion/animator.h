#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/motion/animation_set.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
    std::string_view name;
    float normalizedTime = 0;  ///< The cycles played; it grows past 1 whether the state loops or not.
};

/// Plays the named states of an `AnimationSet` on the objects below its own, in game time, and calls the
/// methods that their events name. A request counts at once and shows in the frame's animation phase. A state
/// that the set lacks is a warning and changes nothing. Switched off, it leaves the pose as it is and forgets
/// its state.
class Animator final : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);

    const Shared<AnimationSet>& Animations() const { return m_animations; }
    void SetAnimations(Shared<AnimationSet> animations);
    float Speed() const { return m_speed; }
    /// 0 freezes the pose. States do not run backwards: less counts as 0.
    void SetSpeed(float speed) { m_speed = speed; }

    /// Without a time, a state that is already playing goes on and any other starts from its beginning.
    void Play(std::string_view state, std::optional<float> normalizedTime = {});
    /// The same, blending out of the present pose over `normalizedDuration` of the new state's length.
    void CrossFade(std::string_view state, float normalizedDuration,
                   std::optional<float> normalizedTime = {});
    /// Fades to the state that the set gives for the trigger.
    void SetTrigger(std::string_view trigger);

    /// During a cross-fade no state is current, and the name is empty.
    AnimatorState CurrentState() const;

private:
    friend class AnimationSystem;

    /// A channel of the set, bound to its object.
    struct Part {
        Ref<Transform> transform;
        AnimationChannel::Property property;
        Vec4 rest;
        Vec4 fadeStart;
    };

    void WhenEnabled() override;
    void WhenDisabled() override;

    void EnterDefaultState();
    void Bind();
    void Enter(const AnimationClip& clip, float normalizedDuration, std::optional<float> normalizedTime);
    void Advance(float delta);
    void Pose();
    void RaiseEvents();

    Shared<AnimationSet> m_animations;
    float m_speed = 1;

    std::vector<Part> m_parts;
    const AnimationClip* m_clip = nullptr;
    double m_time = 0;         ///< In cycles.
    float m_fadeDuration = 0;  ///< In cycles.
    float m_fadeLeft = 0;
    size_t m_eventsPassed = 0;  ///< Over all cycles.
    uint32_t m_entries = 0;     ///< Tells whether an event's handler asked for another state.
    bool m_holdsLastPose = false;
};

}  // namespace engine
