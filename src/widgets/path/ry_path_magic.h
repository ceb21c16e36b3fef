#pragma once

#include <array>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/scene_event.h"

/// A point of a path, in the space of the path's object.
struct Waypoint {
    using ReachedEvent = engine::SceneEvent<>;

    static void Describe(engine::TypeBuilder<Waypoint>& type);

    engine::Vec3 position;
    engine::Vec3 rotation;                  ///< Euler angles.
    engine::Ref<engine::Transform> lookAt;  ///< Takes the place of `rotation`.
    engine::Vec3 inTangent{0, 0, -1};       ///< From the position to the control point before it.
    engine::Vec3 outTangent{0, 0, 1};
    float duration = 1;    ///< Seconds of the segment that starts here.
    ReachedEvent reached;  ///< Raised on entering that segment.
};

/// Moves a target along the smooth path through its waypoints. A place on the path is a parameter from 0 to
/// 1, of which each segment has an equal share. An open path stops at its end; a closed one repeats.
class RyPathMagic final : public engine::Component {
public:
    using Vec3 = engine::Vec3;
    using Quat = engine::Quat;
    using WaypointChangedEvent = engine::SceneEvent<int>;

    static constexpr size_t kSampleCount = 100;
    using Samples = std::array<Vec3, kSampleCount>;

    static void Describe(engine::TypeBuilder<RyPathMagic>& type);

    /// From the beginning.
    void Play();
    void Pause();
    void Resume();
    /// Puts the target back at the beginning.
    void Stop();
    /// For the manual step only.
    void Rewind() { currentPos = 0; }

    /// While playing, puts the target at `prog` and raises the events of a waypoint that it has entered.
    void DoUpdate(float prog);
    /// The manual step: the same for `currentPos`, which it first advances by one frame.
    void DoUpdate();
    /// Takes values in the space of the path's object.
    void UpdateTarget(const Vec3& position, const Quat& rotation) const;

    // In the space of the path's object.
    Vec3 computePositionAtPos(float pos) const;
    Quat computeRotationAtPos(float pos) const;
    /// The index wraps round.
    Quat GetWaypointRotation(int index) const;
    /// The durations of the two waypoints around `pos`, blended.
    float computeVelocityAtPos(float pos) const;
    /// The waypoint at which the segment of `pos` starts; 0 without segments.
    int GetWaypointFromPos(float pos) const { return Locate(pos).index; }
    int GetCurrentWaypoint() const { return GetWaypointFromPos(currentPos); }

    /// Positions at even steps from 0 to just before 1.
    Samples GetWaypointPos() const;
    // Each works out all three lists anew, one frame for each sample.
    const std::vector<Vec3>& GetNormal() { return CalcFrames(normalList); }
    const std::vector<Vec3>& GetTangent() { return CalcFrames(tangentList); }
    const std::vector<Vec3>& GetBitangent() { return CalcFrames(bitangentList); }

    std::vector<Vec3> normalList;
    std::vector<Vec3> tangentList;
    std::vector<Vec3> bitangentList;
    std::vector<Waypoint> waypoints;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> globalLookAt;  ///< Takes the place of every waypoint's rotation.
    bool loop = false;
    bool autoStart = true;
    float velocityBias = 1;  ///< The speed of the manual step.
    float currentPos = 0;
    bool isPlaying = false;
    WaypointChangedEvent waypointChanged;

private:
    struct Place {
        int index = 0;
        float t = 0;  ///< Within the segment, from 0 to 1.
    };

    void WhenStarted() override;

    int SegmentCount() const;
    Place Locate(float pos) const;
    const Waypoint& At(int index) const;
    Quat Facing(const Vec3& from, const engine::Transform& object) const;
    const std::vector<Vec3>& CalcFrames(const std::vector<Vec3>& wanted);
    /// Wraps `pos` round a closed path. At the end of an open one, or before its start, it stops playing.
    float KeepOnPath(float pos);
    void MoveTo(float pos);

    int m_lastPassedWaypoint = 0;
    engine::Sequence m_seq;
};
