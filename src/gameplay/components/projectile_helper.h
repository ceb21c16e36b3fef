#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

/// Shows the ballistic arc to a target on its object's line renderer, aims a launcher along it, and fires.
/// While the target cannot be reached, the arc has the error colour and the aim keeps its last speed or
/// angle.
class ProjectileHelper final : public engine::Component {
public:
    using Vec3 = engine::Vec3;

    static void Describe(engine::TypeBuilder<ProjectileHelper>& type);

    // The angles of these four are radians.
    static Vec3 ProjectVectorOnPlane(const Vec3& planeNormal, const Vec3& vector);
    /// For a target that lies `yOffset` below the launcher. 0 when no speed reaches it.
    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
    /// The high and the low arc to a target that lies `yOffset` above the launcher, if the speed reaches it.
    static bool LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0,
                            float& angle1);
    /// The arc's heights over the distances along the ground.
    static std::vector<engine::Vec2> ProjectileArcPoints(int iterations, float speed, float distance,
                                                         float gravity, float angle);

    /// `degrees` above the horizontal.
    void DrawProjectileArcByAngle(const Vec3& original, const Vec3& goal, float degrees);
    void DrawProjectileArcBySpeed(const Vec3& original, const Vec3& goal, float launchSpeed,
                                  bool useLowAngle);
    /// Turns the object along `direction`, unless that is zero.
    void UpdateArc(float launchSpeed, float distance, float gravity, float radians, const Vec3& direction,
                   bool valid);
    void SetTurret(const Vec3& planarDirection, float turretAngle);

    /// Does nothing within `cooldown` of the last shot.
    void Fire();
    float LastShotTime() const { return m_lastShotTime; }
    const engine::Ref<engine::SceneObject>& GetCurProjectileObj() const { return m_projectileObj; }

    int iterations = 20;  ///< The segments of the arc.
    engine::Shared<engine::Material> arcMeterial;
    engine::Color initialColor;
    engine::Color errorColor;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> fireSpawner;  ///< The launcher, which fires along its up direction.
    float cooldown = 1;
    engine::Shared<engine::Template> projectileTemplate;  ///< With a rigid body.
    float angle = 45;
    float speed = 10;
    bool useAngle = true;  ///< Keeps `angle` and finds the speed, instead of the other way round.

private:
    void WhenAwake() override;
    void EveryFrame() override;

    void Aim(const Vec3& planar, bool valid);

    engine::Ref<engine::LineRenderer> m_lineRenderer;
    engine::Ref<engine::SceneObject> m_projectileObj;
    float m_lastShotTime = 0;
    float m_currentSpeed = 0;
    float m_currentAngle = 0;  ///< In radians.
};
