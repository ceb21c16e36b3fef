#pragma once

#include <vector>

#include "engine/input/key.h"
#include "engine/scene/component.h"

namespace Tps {

class CameraController;
class FreeForm;

/// Marks an object that the camera can lock on to, while it is active and enabled.
class Targetable final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Targetable>& type);

    /// None when there is none in the world.
    static engine::Ref<Targetable> NearestTo(const engine::Vec3& point);

    engine::Vec3 offset;  ///< Of the point to aim at.

private:
    void WhenEnabled() override { s_all.emplace_back(this); }
    void WhenDisabled() override { std::erase(s_all, this); }

    static inline std::vector<engine::Ref<Targetable>> s_all;
};

/// While the right mouse button is held, aims the camera at the `Targetable` that was nearest to its
/// controller's target, and keeps `FreeForm` from turning it.
class LockOnTarget final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<LockOnTarget>& type);

    engine::Ref<Targetable> followTarget;
    float rotationSpeed = 3;

private:
    void WhenStarted() override;
    void EveryFrame() override;

    void Release();

    engine::Ref<CameraController> m_cc;
    engine::Ref<FreeForm> m_ff;
};

/// While the right mouse button is held, slides the camera to one side of its target.
class OverTheShoulder final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<OverTheShoulder>& type);

    float maxValue = 0;  ///< How far it slides.
    float aimSpeed = 7;
    float releaseSpeed = 7;
    bool left = false;
    engine::Key changeLeaning = engine::Key::LeftShift;  ///< Changes sides while aiming.
    engine::Vec3 baseOffset;                             ///< Where it returns to.
    engine::Vec3 slideAxis{1, 0, 0};
    engine::Vec3 additionalAxisMovement;
    engine::Ref<CameraController> cc;  ///< That of its own object, unless the file names another.

private:
    void WhenStarted() override;
    void EveryFrame() override;

    void SlideTowards(const engine::Vec3& goal, float speed);

    engine::Vec3 m_offsetValue;
};

}  // namespace Tps
