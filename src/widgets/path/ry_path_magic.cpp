/*
 * Evaluates a path of Bezier segments and drives a target along it. `Play` builds a sequence with
 * one tween per segment, which feeds `DoUpdate(prog)`; the overload without arguments advances
 * `currentPos` by itself instead. Both pass through `KeepOnPath`, which wraps or stops, and then
 * `MoveTo`, which places the target and raises events. Both also do nothing unless `isPlaying` is
 * set. `Locate` turns a path parameter into a segment and a place within it, on which position,
 * rotation and velocity are based.
 */
#include "widgets/path/ry_path_magic.h"

#include <utility>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "framework/core/math_utils.h"

using namespace engine;

namespace {

/// Keeps rounding from putting a waypoint's own parameter into the segment before it.
constexpr float kTolerance = 1e-5f;

// The remainder of a negative number is negative or zero in C++, so `count` is added before the
// second one: -1 of 4 gives 3. `count` must not be 0.
int Wrap(int index, int count) {
    return (index % count + count) % count;
}

}  // namespace

void Waypoint::Describe(TypeBuilder<Waypoint>& type) {
    type.Field("position", &Waypoint::position)
        .Field("rotation", &Waypoint::rotation)
        .Field("lookAt", &Waypoint::lookAt)
        .Field("inTangent", &Waypoint::inTangent)
        .Field("outTangent", &Waypoint::outTangent)
        .Field("duration", &Waypoint::duration)
        .Field("reached", &Waypoint::reached);
}

void RyPathMagic::Describe(TypeBuilder<RyPathMagic>& type) {
    type.Base<Component>()
        .Field("waypoints", &RyPathMagic::waypoints)
        .Field("target", &RyPathMagic::target)
        .Field("globalLookAt", &RyPathMagic::globalLookAt)
        .Field("loop", &RyPathMagic::loop)
        .Field("autoStart", &RyPathMagic::autoStart)
        .Field("velocityBias", &RyPathMagic::velocityBias)
        .Field("currentPos", &RyPathMagic::currentPos)
        .Field("waypointChanged", &RyPathMagic::waypointChanged)
        .Method("Play", &RyPathMagic::Play)
        .Method("Pause", &RyPathMagic::Pause)
        .Method("Resume", &RyPathMagic::Resume)
        .Method("Stop", &RyPathMagic::Stop)
        .Method("Rewind", &RyPathMagic::Rewind);
}

void RyPathMagic::Play() {
    // The old sequence has to go first, or two would move the target at once.
    m_seq.Kill();
    if (waypoints.size() < 2) return Stop();
    isPlaying = true;
    m_seq = Tweens::NewSequence();
    m_seq.SetTarget(this).SetLoops(loop ? Tween::kEndless : 1);
    const auto segments = static_cast<float>(SegmentCount());
    for (int i = 0; i < SegmentCount(); ++i) {
        // The segments share the parameter equally but keep their own durations. An open path of 5
        // waypoints has 4 segments, and its third tween runs from 0.5 to 0.75 in `At(2).duration`
        // seconds.
        const float from = static_cast<float>(i) / segments, to = static_cast<float>(i + 1) / segments;
        // Before each further round the sequence puts its tweens back to their starts, which is no step.
        const auto step = [this, from](float prog) {
            if (prog > from) DoUpdate(prog);
        };
        m_seq.Append(Tweens::Number(from, to, At(i).duration, step).SetEase(Ease::Linear).SetTarget(this));
    }
}

// Both are needed: the sequence drives the tweened motion, while the manual step looks only at
// `isPlaying`.
void RyPathMagic::Pause() {
    m_seq.SetPaused(true);
    isPlaying = false;
}

void RyPathMagic::Resume() {
    isPlaying = true;
    m_seq.SetPaused(false);
}

void RyPathMagic::Stop() {
    Pause();
    Rewind();
    UpdateTarget(computePositionAtPos(0), computeRotationAtPos(0));
}

void RyPathMagic::DoUpdate(float prog) {
    // At the end of an open path `KeepOnPath` calls `Stop`, which puts the target at the
    // beginning. `MoveTo` runs after that with 1, so the target comes to rest at the end.
    if (isPlaying) MoveTo(KeepOnPath(prog));
}

void RyPathMagic::DoUpdate() {
    if (!isPlaying) return;
    const float step = std::fmod(velocityBias * 0.5f * computeVelocityAtPos(currentPos) * Time::Delta(), 1.f);
    const float pos = KeepOnPath(currentPos + step);
    // If `KeepOnPath` has just stopped the path, `currentPos` was rewound to 0 and must not be
    // overwritten. The target then stays at the beginning.
    if (isPlaying) currentPos = pos;
    MoveTo(currentPos);
}

float RyPathMagic::KeepOnPath(float pos) {
    // On a closed path 1.25 becomes 0.25, -0.25 becomes 0.75 and 1 becomes 0.
    if (loop) return pos - std::floor(pos);
    if (pos >= 1 || pos < 0) Stop();
    return Clamp01(pos);
}

void RyPathMagic::MoveTo(float pos) {
    UpdateTarget(computePositionAtPos(pos), computeRotationAtPos(pos));
    const int index = GetWaypointFromPos(pos);
    // The index is stored before the events are raised, so a listener that moves the target again
    // is compared with the new waypoint. As the stored index starts at 0, the first departure from
    // waypoint 0 raises nothing, but coming round to it again does.
    if (std::exchange(m_lastPassedWaypoint, index) == index) return;
    waypointChanged.Invoke(index);
    // Listeners of the event above may have shortened the list, so the index is checked afresh.
    if (index < std::ssize(waypoints)) At(index).reached.Invoke();
}

void RyPathMagic::UpdateTarget(const Vec3& position, const Quat& rotation) const {
    if (target)
        target->SetPositionAndRotation(GetTransform().TransformPoint(position),
                                       GetTransform().Rotation() * rotation);
}

Vec3 RyPathMagic::computePositionAtPos(float pos) const {
    if (waypoints.size() < 2) return waypoints.empty() ? Vec3() : At(0).position;
    const auto [index, t] = Locate(pos);
    const Waypoint& from = At(index);
    // On a closed path the last segment wraps round to waypoint 0. At the very end of an open one
    // the index does too, but t is 0 there.
    const Waypoint& to = At(index + 1);
    return MathUtils::Vector3Bezier(from.position, from.position + from.outTangent,
                                    to.position + to.inTangent, to.position, t);
}

Quat RyPathMagic::computeRotationAtPos(float pos) const {
    if (globalLookAt) return Facing(computePositionAtPos(pos), *globalLookAt);
    if (waypoints.size() < 2) return GetWaypointRotation(0);
    const auto [index, t] = Locate(pos);
    // The outer neighbours wrap round on open paths as well: with 5 waypoints, segment 0 uses the
    // rotations of waypoints 4, 0, 1 and 2.
    return MathUtils::QuaternionBezier(GetWaypointRotation(index), GetWaypointRotation(index - 1),
                                       GetWaypointRotation(index + 1), GetWaypointRotation(index + 2), t);
}

Quat RyPathMagic::GetWaypointRotation(int index) const {
    if (waypoints.empty()) return {};
    const Waypoint& waypoint = At(index);
    return waypoint.lookAt ? Facing(waypoint.position, *waypoint.lookAt) : FromEuler(waypoint.rotation);
}

float RyPathMagic::computeVelocityAtPos(float pos) const {
    if (waypoints.empty()) return 1;
    // A single waypoint yields its own duration, because both indices wrap to it.
    const auto [index, t] = Locate(pos);
    const float from = At(index).duration, to = At(index + 1).duration;
    return MathUtils::FloatBezier(from, from, to, to, t);
}

RyPathMagic::Samples RyPathMagic::GetWaypointPos() const {
    Samples samples;
    for (size_t i = 0; i < kSampleCount; ++i)
        samples[i] = computePositionAtPos(static_cast<float>(i) / kSampleCount);
    return samples;
}

void RyPathMagic::WhenStarted() {
    if (autoStart) Play();
}

int RyPathMagic::SegmentCount() const {
    // A closed path has one more segment, from the last waypoint back to the first. An empty open
    // path gives -1, so callers check the number of waypoints first.
    return static_cast<int>(waypoints.size()) - (loop ? 0 : 1);
}

RyPathMagic::Place RyPathMagic::Locate(float pos) const {
    if (waypoints.size() < 2 || !std::isfinite(pos)) return {};
    const float segments = pos * static_cast<float>(SegmentCount());
    // If rounding turns 2 into 1.9999999, the tolerance still gives segment 2, and the slightly
    // negative remainder is clamped to 0.
    const float passed = std::floor(segments + kTolerance);
    const auto count = static_cast<int>(waypoints.size());
    // `fmod` brings the number into range before the cast, which a huge value would overflow;
    // `Wrap` then handles negative ones.
    return {Wrap(static_cast<int>(std::fmod(passed, count)), count), Clamp01(segments - passed)};
}

// The list must not be empty, since `Wrap` would divide by 0.
const Waypoint& RyPathMagic::At(int index) const {
    return waypoints[static_cast<size_t>(Wrap(index, static_cast<int>(waypoints.size())))];
}

Quat RyPathMagic::Facing(const Vec3& from, const Transform& object) const {
    // `from` is in the space of the path's object, so the other position is brought there too.
    // `UpdateTarget` later turns the result into world space.
    return LookRotation(GetTransform().InverseTransformPoint(object.Position()) - from);
}

const std::vector<Vec3>& RyPathMagic::CalcFrames(const std::vector<Vec3>& wanted) {
    // `wanted` refers to one of the three lists refilled here, so the caller sees the new values,
    // and the next call changes them again.
    MathUtils::CalcVectors(GetWaypointPos(), normalList, tangentList, bitangentList);
    return wanted;
}
