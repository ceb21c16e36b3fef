#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/motion/animation_set.h"
#include "engine/scene/component.h"

namespace engine {

/// One playing of an animation on a skeleton's track. It is gone once it is replaced or cleared.
class TrackEntry final : public Object {
public:
    TrackEntry(const AnimationClip& animation, bool loop) : m_animation(animation), m_loop(loop) {}

    const AnimationClip& Animation() const { return m_animation; }
    bool Loop() const { return m_loop; }
    /// The seconds played since it was set. They run on past the end, whether it loops or not.
    float TrackTime() const { return static_cast<float>(m_trackTime); }

    float timeScale = 1;               ///< Less than 0 counts as 0.
    Multicast<TrackEntry&> completed;  ///< In each frame in which a cycle ends.

private:
    friend class SkeletonAnimation;

    double Cycles() const { return m_trackTime / m_animation.length; }
    /// Answers whether a cycle ended.
    bool Advance(float seconds);

    const AnimationClip& m_animation;
    bool m_loop;
    double m_trackTime = 0;
};

/// A 2D skeleton. Its bones are the objects below its own, which carry the sprites; how they stand in the
/// template is the set-up pose. Each track plays one animation of the skeleton's data, in game time, and adds
/// to the tracks before it. An operation that names a track outside 0..kTrackCount - 1 throws
/// `ArgumentError`.
class SkeletonAnimation final : public Component {
public:
    static constexpr int kTrackCount = 4;

    static void Describe(TypeBuilder<SkeletonAnimation>& type);

    /// May be null.
    const Shared<AnimationSet>& SkeletonData() const { return m_skeletonData; }

    /// Replaces what the track plays. Throws `ArgumentError` for an animation that the data lacks.
    Ref<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    /// None for an empty track. One that does not loop stays current after its end.
    Ref<TrackEntry> Current(int track) const;
    /// Leaves the pose as it is.
    void ClearTracks() { m_tracks = {}; }

    void SetToSetupPose();
    /// Shows an animation of the skeleton's data at `time` seconds, until a track poses the bones again.
    void Pose(const AnimationClip& animation, float time);

    float timeScale = 1;  ///< Of all tracks.

private:
    friend class SkeletonSystem;

    /// A channel of the data, bound to its bone.
    struct Bone {
        Ref<Transform> transform;
        AnimationChannel::Property property;
        Vec4 setup;
        Vec4 posed;
    };

    void WhenAwake() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    void Advance(float delta);
    void BeginPose();
    void AddToPose(const AnimationClip& animation, double cycles, bool loop);
    void ShowPose() const;

    Shared<AnimationSet> m_skeletonData;
    std::string m_animationName;  ///< What track 0 plays at first.
    bool m_loop = false;

    std::vector<Bone> m_bones;
    /// Shared, so that an entry outlasts a callback of its own that replaces it.
    std::array<std::shared_ptr<TrackEntry>, kTrackCount> m_tracks;
};

}  // namespace engine
