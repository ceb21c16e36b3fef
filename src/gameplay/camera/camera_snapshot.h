#pragma once

#include "engine/core/math.h"
#include "engine/core/type_builder.h"

namespace engine {
class Camera;
}

/// A camera's pose as nine plain numbers, which blends add and scale.
struct CameraSnapshot {
    static void Describe(engine::TypeBuilder<CameraSnapshot>& type);

    static CameraSnapshot Create(const engine::Camera& camera);
    static void Copy(const CameraSnapshot& src, CameraSnapshot& dst) { dst = src; }

    /// Reads the camera's pose.
    void Revert(const engine::Camera& camera);
    void Apply(engine::Camera& camera) const;
    void Add(const CameraSnapshot& value);
    void Del(const CameraSnapshot& value);
    void Mul(float value);

    engine::Vec3 position;
    engine::Vec3 angles;
    engine::Vec3 scale;
};
