#pragma once

#include "engine/motion/animation_set.h"
#include "engine/scene/transform.h"

/// What the components that play an `AnimationSet` share: how its values are read and put on objects.
namespace engine::posing {

using Property = AnimationChannel::Property;

inline Quat ToQuat(const Vec4& value) {
    return {value.w, value.x, value.y, value.z};
}
inline Vec4 ToVec4(const Quat& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

inline Vec4 ReadLocal(const Transform& transform, Property property) {
    if (property == Property::Rotation) return ToVec4(transform.LocalRotation());
    return {property == Property::Position ? transform.LocalPosition() : transform.LocalScale(), 0};
}

inline void WriteLocal(Transform& transform, Property property, const Vec4& value) {
    switch (property) {
        case Property::Position: return transform.SetLocalPosition(Vec3(value));
        case Property::Rotation: return transform.SetLocalRotation(ToQuat(glm::normalize(value)));
        case Property::Scale: return transform.SetLocalScale(Vec3(value));
    }
}

inline Vec4 OnTopOf(const Vec4& rest, Property property, const Vec4& value) {
    if (property == Property::Rotation) return ToVec4(ToQuat(rest) * ToQuat(value));
    return property == Property::Position ? rest + value : rest * value;
}

/// None when the channel's path finds no object.
inline Ref<Transform> FindMoved(Transform& root, const AnimationChannel& channel) {
    return channel.path.empty() ? Ref(root) : root.Find(channel.path);
}

/// The values of a clip's channels at one time.
class Moment {
public:
    /// `cycles` is not negative. Without `loop`, the last pose holds.
    Moment(const AnimationClip& clip, double cycles, bool loop) {
        const double inCycle = loop ? cycles - std::floor(cycles) : std::min(cycles, 1.0);
        const auto place = static_cast<float>(inCycle * (clip.poseCount - 1));
        const int pose = std::min(static_cast<int>(place), clip.poseCount - 2);
        const size_t channels = clip.poses.size() / static_cast<size_t>(clip.poseCount);
        m_earlier = clip.poses.data() + static_cast<size_t>(pose) * channels;
        m_later = m_earlier + channels;
        m_between = place - static_cast<float>(pose);
    }

    Vec4 operator[](size_t channel) const {
        return LerpUnclamped(m_earlier[channel], m_later[channel], m_between);
    }

private:
    const Vec4* m_earlier;
    const Vec4* m_later;
    float m_between;
};

}  // namespace engine::posing
