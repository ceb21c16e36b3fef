/*
 * Plays animations on the bones of 2D skeletons. In the animation phase the system advances each
 * enabled skeleton: the pose restarts from the set-up pose, each occupied track moves on and adds
 * its values in track order, and the result is written to the transforms. Completion callbacks run
 * last. `WhenAwake` binds one `Bone` per channel of the data, and the rest relies on bones and
 * channels sharing their indices.
 */
#include "engine/motion/skeleton_animation.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/motion/posing.h"
#include "engine/scene/roster.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

size_t TrackIndex(int track) {
    if (track < 0 || track >= SkeletonAnimation::kTrackCount)
        throw ArgumentError(fmt::format("A skeleton has no track {}", track));
    return static_cast<size_t>(track);
}

}  // namespace

/// Advances the skeletons in the order they were switched on.
class SkeletonSystem final : public System {
public:
    void Run(Phase phase) override {
        if (phase != Phase::Animation) return;
        skeletons.ForEach([](SkeletonAnimation& skeleton) { skeleton.Advance(Time::Delta()); });
    }

    Roster<SkeletonAnimation> skeletons;
};

// With a length of 2 s, going from 1.9 to 2.1 s takes the cycles from 0.95 to 1.05 and answers
// true. Without looping only the end of the first cycle counts. A step across several ends still
// answers true once.
bool TrackEntry::Advance(float seconds) {
    const double cyclesDone = std::floor(Cycles());
    m_trackTime += seconds * std::max(0.f, timeScale);
    return Cycles() >= cyclesDone + 1 && (m_loop || cyclesDone == 0);
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& type) {
    type.Base<Component>()
        .Field("skeletonData", &SkeletonAnimation::m_skeletonData)
        .Field("animationName", &SkeletonAnimation::m_animationName)
        .Field("loop", &SkeletonAnimation::m_loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
}

Ref<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
    const AnimationClip* clip = m_skeletonData ? m_skeletonData->FindClip(animation) : nullptr;
    if (!clip)
        throw ArgumentError(
            fmt::format("The skeleton {} has no animation \"{}\"", Owner().Path(), animation));
    // The entry refers to the clip and does not copy it. A bad track number throws before anything
    // is replaced.
    m_tracks[TrackIndex(track)] = std::make_shared<TrackEntry>(*clip, loop);
    return Current(track);
}

Ref<TrackEntry> SkeletonAnimation::Current(int track) const {
    return m_tracks[TrackIndex(track)].get();
}

void SkeletonAnimation::SetToSetupPose() {
    BeginPose();
    ShowPose();
}

void SkeletonAnimation::Pose(const AnimationClip& animation, float time) {
    BeginPose();
    // Seconds become cycles. Without looping, a time past the end shows the last pose.
    AddToPose(animation, std::max(0.f, time) / animation.length, false);
    ShowPose();
}

void SkeletonAnimation::WhenAwake() {
    if (!m_skeletonData) return;
    for (const AnimationChannel& channel : m_skeletonData->Channels()) {
        const Ref<Transform> bone = posing::FindMoved(GetTransform(), channel);
        // A channel without an object still gets its entry, because `AddToPose` matches bones to
        // channels by index.
        m_bones.push_back(
            {bone, channel.property, bone ? posing::ReadLocal(*bone, channel.property) : Vec4()});
    }
    // An animation that was set before waking takes precedence over the one from the template.
    if (!m_animationName.empty() && !Current(0)) SetAnimation(0, m_animationName, m_loop);
}

void SkeletonAnimation::WhenEnabled() {
    World::Current().Get<SkeletonSystem>().skeletons.Add(*this);
}

void SkeletonAnimation::WhenDisabled() {
    World::Current().Get<SkeletonSystem>().skeletons.Remove(*this);
}

void SkeletonAnimation::Advance(float delta) {
    // With no track playing the bones are left alone, which is why a pose set through `Pose` stays
    // visible.
    if (std::ranges::all_of(m_tracks, std::logical_not())) return;
    // Holds a share of each finished entry, so a callback may replace or clear tracks while its
    // own entry lives on. The callbacks wait until all tracks have advanced and the pose is shown.
    decltype(m_tracks) completed;
    BeginPose();
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntry* entry = m_tracks[i].get();
        if (!entry) continue;
        if (entry->Advance(delta * std::max(0.f, timeScale))) completed[i] = m_tracks[i];
        AddToPose(entry->Animation(), entry->Cycles(), entry->Loop());
    }
    ShowPose();
    for (const auto& entry : completed) {
        if (entry) Console::Guard("TrackEntry.completed", [&] { entry->completed(*entry); });
    }
}

void SkeletonAnimation::BeginPose() {
    // Without this fresh start, the additions of one frame would pile up on those of the last.
    for (Bone& bone : m_bones) bone.posed = bone.setup;
}

// Positions add, scales multiply and rotations are chained. A set-up x of 1 with tracks giving 2
// and 3 ends at 6.
void SkeletonAnimation::AddToPose(const AnimationClip& animation, double cycles, bool loop) {
    const posing::Moment moment(animation, cycles, loop);
    for (size_t i = 0; i < m_bones.size(); ++i)
        m_bones[i].posed = posing::OnTopOf(m_bones[i].posed, m_bones[i].property, moment[i]);
}

void SkeletonAnimation::ShowPose() const {
    for (const Bone& bone : m_bones) {
        if (bone.transform) posing::WriteLocal(*bone.transform, bone.property, bone.posed);
    }
}

}  // namespace engine
