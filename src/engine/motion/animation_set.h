#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resource.h"

namespace engine {

/// One property of one object that a set moves.
struct AnimationChannel {
    enum class Property { Position, Rotation, Scale };

    std::string path;  ///< From the animator's object; empty for that one itself.
    Property property = Property::Position;

    bool operator==(const AnimationChannel&) const = default;
};

struct AnimationEvent {
    float time = 0;  ///< In 0..1.
    std::string method;
};

/// One state of a set. Its keys are sampled when it is read, so that playing it needs no search and no
/// easing.
struct AnimationClip {
    std::string name;
    float length = 1;  ///< In seconds.
    bool loop = false;
    float fade = 0;    ///< The part of its length that a trigger or the end of another state fades to it in.
    std::string next;  ///< The state that follows it, if any.
    std::vector<AnimationEvent> events;  ///< In order of time.

    /// Evenly spaced poses from start to end, each with a value per channel of the set, relative to the rest
    /// pose. A rotation is a quaternion's x, y, z and w.
    std::vector<Vec4> poses;
    int poseCount = 0;
};

/// The states that an `Animator` can be in, from a file "name.animations.json"; see
/// docs/formats/animation.md.
class AnimationSet final : public Resource {
public:
    /// Throws `ContentError`.
    static Shared<AnimationSet> Read(const ResourceSource& source);

    std::span<const AnimationChannel> Channels() const { return m_channels; }
    std::span<const AnimationClip> Clips() const { return m_clips; }

    // These answer null when there is none.
    const AnimationClip* FindClip(std::string_view name) const;
    const AnimationClip* DefaultClip() const { return FindClip(m_default); }
    const AnimationClip* FindTriggered(std::string_view trigger) const;

private:
    std::vector<AnimationChannel> m_channels;
    std::vector<AnimationClip> m_clips;
    std::string m_default;
    std::map<std::string, std::string, std::less<>> m_triggers;
};

}  // namespace engine
