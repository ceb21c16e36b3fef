/*
 * Reads a file of animation states and turns each into a clip of evenly spaced poses. The
 * `Describe` functions map the file's fields onto `SetFile` and the types inside it, and the
 * checks refuse bad times, lengths and names. `Read` must collect the channels of all states
 * before it samples any, because each pose stores one value per channel in that shared order.
 */
#include "engine/motion/animation_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/json_mapper.h"
#include "engine/motion/ease.h"

namespace engine {
namespace {

using Property = AnimationChannel::Property;

constexpr int kVersion = 1;
// A state of 2 seconds gets 241 poses, both ends included; the longest one allowed gets 14401.
constexpr float kPosesPerSecond = 120;
constexpr float kLongestState = 120;
constexpr std::array kProperties{Property::Position, Property::Rotation, Property::Scale};

// The time is a part of the state's length, not seconds. For a rotation the value holds Euler
// angles.
struct Key {
    static void Describe(TypeBuilder<Key>& type) {
        type.Field("time", &Key::time).Field("value", &Key::value).Field("ease", &Key::ease);
    }

    float time = 0;
    Vec3 value;
    // Shapes the stretch that leads up to this key; without one the state's own ease does.
    std::optional<Ease> ease;
};

struct Event : AnimationEvent {
    static void Describe(TypeBuilder<Event>& type) {
        type.Field("time", &Event::time).Field("method", &Event::method);
    }
};

template <class Timed>
void CheckTimes(const std::vector<Timed>& entries) {
    float earliest = 0;
    for (const Timed& entry : entries) {
        // Equal times pass and make a jump: of two keys at 0.5, the first ends the stretch before
        // and the second starts the one after. The negated test also refuses NaN.
        if (!(entry.time >= earliest && entry.time <= 1)) throw ArgumentError("times must rise from 0 to 1");
        earliest = entry.time;
    }
}

struct Track {
    static void Describe(TypeBuilder<Track>& type) {
        type.Field("position", &Track::position)
            .Field("rotation", &Track::rotation)
            .Field("scale", &Track::scale)
            .Check([](const Track& track) {
                for (const Property property : kProperties) CheckTimes(track.Keys(property));
            });
    }

    const std::vector<Key>& Keys(Property property) const {
        return property == Property::Position ? position : property == Property::Rotation ? rotation : scale;
    }

    std::vector<Key> position, rotation, scale;
};

struct State {
    static void Describe(TypeBuilder<State>& type) {
        type.Field("length", &State::length)
            .Field("loop", &State::loop)
            .Field("tracks", &State::tracks)
            .Field("base", &State::base)
            .Field("ease", &State::ease)
            .Field("events", &State::events)
            .Field("next", &State::next)
            .Field("fade", &State::fade)
            .Check(Check);
    }

    static void Check(const State& state) {
        // The lower bound keeps the divisor in `SamplePoses` above zero: 0.01 seconds give
        // ceil(1.2) + 1 = 3 poses.
        if (!(state.length >= 0.01f && state.length <= kLongestState)) {
            throw ArgumentError(fmt::format("length must lie in 0.01..{}", kLongestState));
        }
        CheckTimes(state.events);
    }

    // An empty span means that the state does not key this channel; `SamplePoses` then turns to
    // the base, if there is one.
    std::span<const Key> Keys(const AnimationChannel& channel) const {
        const auto track = tracks.find(channel.path);
        return track == tracks.end() ? std::span<const Key>() : track->second.Keys(channel.property);
    }

    float length = 1;
    bool loop = false;
    std::map<std::string, Track> tracks;
    std::string base;
    Ease ease = Ease::InOutSine;
    std::vector<Event> events;
    std::string next;
    float fade = 0.2f;
};

struct SetFile {
    static void Describe(TypeBuilder<SetFile>& type) {
        type.Field("default", &SetFile::defaultState)
            .Field("states", &SetFile::states)
            .Field("triggers", &SetFile::triggers)
            .Check(Check);
    }

    static void Check(const SetFile& file) {
        // Called for its throw alone; an empty name passes.
        file.Find(file.defaultState);
        for (const auto& [trigger, state] : file.triggers) file.Find(state);
        for (const auto& [name, state] : file.states) {
            file.Find(state.next);
            const State* base = file.Find(state.base);
            // `SamplePoses` looks one level up and no further, so longer chains are refused, and
            // with them a state that is its own base.
            if (base && !base->base.empty())
                throw ArgumentError(fmt::format("the base of \"{}\" has a base", name));
        }
    }

    /// Null for the empty name. Throws `ArgumentError` for an unknown one.
    const State* Find(const std::string& name) const {
        if (name.empty()) return nullptr;
        if (!states.contains(name)) throw ArgumentError(fmt::format("there is no state \"{}\"", name));
        return &states.at(name);
    }

    std::string defaultState;
    std::map<std::string, State> states;
    std::map<std::string, std::string> triggers;
};

// Gathers the keyed channels of all states, each once. One list serves every clip: if one state
// keys an arm's position and another its rotation, both clips store both.
std::vector<AnimationChannel> CollectChannels(const SetFile& file) {
    std::vector<AnimationChannel> channels;
    for (const auto& [name, state] : file.states) {
        for (const auto& [path, track] : state.tracks) {
            for (const Property property : kProperties) {
                const AnimationChannel channel{path, property};
                const bool known = std::find(channels.begin(), channels.end(), channel) != channels.end();
                if (!known && !track.Keys(property).empty()) channels.push_back(channel);
            }
        }
    }
    return channels;
}

Vec3 Sample(const State& state, const AnimationChannel& channel, float time) {
    const std::span<const Key> keys = state.Keys(channel);
    // The neutral value, since poses are relative to the rest pose.
    if (keys.empty()) return Vec3(channel.property == Property::Scale ? 1 : 0);
    const auto later =
        std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    const bool beforeFirst = later == keys.begin();
    const bool afterLast = later == keys.end();
    const Key& from = beforeFirst ? keys.back() : *(later - 1);
    const Key& to = afterLast ? keys.front() : *later;
    // Outside its keys, a state without a loop holds the nearest one.
    if (!state.loop && (beforeFirst || afterLast)) return beforeFirst ? to.value : from.value;
    // In a loop the stretch from the last key to the first runs across the seam, so one end moves
    // by a whole cycle. With keys at 0.2 and 0.8, time 0.9 lies between 0.8 and 1.2 and gives
    // 0.25; time 0.1 lies between -0.2 and 0.2 and gives 0.75.
    const float progress =
        InverseLerp(from.time - (beforeFirst ? 1 : 0), to.time + (afterLast ? 1 : 0), time);
    return LerpUnclamped(from.value, to.value, Evaluate(to.ease.value_or(state.ease), progress));
}

// Angles become a quaternion only after interpolation, so two keys may lie more than half a turn
// apart.
Vec4 PoseValue(Property property, const Vec3& value) {
    if (property != Property::Rotation) return {value, 0};
    const Quat rotation = FromEuler(value);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

void SamplePoses(AnimationClip& clip, const State& state, const State* base,
                 std::span<const AnimationChannel> channels) {
    clip.poseCount = static_cast<int>(std::ceil(state.length * kPosesPerSecond)) + 1;
    for (int pose = 0; pose < clip.poseCount; ++pose) {
        const float time = static_cast<float>(pose) / static_cast<float>(clip.poseCount - 1);
        for (const AnimationChannel& channel : channels) {
            // The base stands in for a whole channel, never for single keys. It is sampled with
            // its own loop and ease at the same part of the length, so its motion stretches to fit
            // this state.
            const State& keyed = base && state.Keys(channel).empty() ? *base : state;
            Vec4 value = PoseValue(channel.property, Sample(keyed, channel, time));
            // A rotation has two signs; neighbours of the same sign can simply be averaged.
            const bool flipped = channel.property == Property::Rotation && pose > 0 &&
                                 glm::dot(value, clip.poses[clip.poses.size() - channels.size()]) < 0;
            // The poses lie in one flat list, so the same channel of the pose before is
            // `channels.size()` entries from the end. It is compared as stored, so a chosen sign
            // carries on through the clip.
            clip.poses.push_back(flipped ? -value : value);
        }
    }
}

}  // namespace

Shared<AnimationSet> AnimationSet::Read(const ResourceSource& source) {
    SetFile file;
    ReadVersionedJson(source, kVersion, file);
    auto set = std::make_shared<AnimationSet>();
    set->m_channels = CollectChannels(file);
    set->m_default = file.defaultState;
    set->m_triggers.insert(file.triggers.begin(), file.triggers.end());
    for (const auto& [name, state] : file.states) {
        set->m_clips.push_back({.name = name,
                                .length = state.length,
                                .loop = state.loop,
                                .fade = state.fade,
                                .next = state.next,
                                .events = {state.events.begin(), state.events.end()}});
        SamplePoses(set->m_clips.back(), state, file.Find(state.base), set->m_channels);
    }
    return set;
}

// The answer points into the set, so it holds only as long as the set lives.
const AnimationClip* AnimationSet::FindClip(std::string_view name) const {
    const auto found =
        std::find_if(m_clips.begin(), m_clips.end(), [name](const auto& clip) { return clip.name == name; });
    return found == m_clips.end() ? nullptr : &*found;
}

const AnimationClip* AnimationSet::FindTriggered(std::string_view trigger) const {
    const auto found = m_triggers.find(trigger);
    return found == m_triggers.end() ? nullptr : FindClip(found->second);
}

}  // namespace engine
