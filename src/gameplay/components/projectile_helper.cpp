/*
 * Solves the ballistic equations for a target and feeds the result to a line, a launcher and a
 * projectile. Each frame with a target, either the angle is fixed and the speed is computed, or
 * the other way round. The outcome is kept in the current speed and angle, from which the arc is
 * drawn and the launcher is turned. Fire reads the same speed and the launcher's up direction, so
 * a shot follows the latest aim.
 */
#include "gameplay/components/projectile_helper.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/template.h"

using namespace engine;

namespace {

/// Slower than this along the ground, a shot counts as going straight up or down.
constexpr float kLeastGroundSpeed = 1e-4f;

float Gravity() {
    return glm::length(Physics::kGravity);
}

// Visits one point more than there are segments, so both ends are included: 20 iterations give 21
// points. Fewer than 1 iteration counts as 1, which keeps the division valid.
template <class Visit>
void ForEachArcPoint(int iterations, float speed, float distance, float gravity, float angle,
                     const Visit& visit) {
    const int segments = std::max(iterations, 1);
    const float groundSpeed = std::cos(angle) * speed;
    for (int i = 0; i <= segments; ++i) {
        const float x = distance / static_cast<float>(segments) * static_cast<float>(i);
        // For a shot straight up or down the time would grow without bound, so it is held at 0 and
        // the arc comes out flat.
        const float time = groundSpeed > kLeastGroundSpeed ? x / groundSpeed : 0;
        // With speed 10 at 45 degrees, gravity 10 and x = 5, the time is about 0.71 and the height
        // 5 - 2.5 = 2.5.
        visit(x, std::sin(angle) * speed * time - gravity * time * time / 2);
    }
}

}  // namespace

void ProjectileHelper::Describe(TypeBuilder<ProjectileHelper>& type) {
    type.Base<Component>()
        .Field("iterations", &ProjectileHelper::iterations)
        .Field("arcMeterial", &ProjectileHelper::arcMeterial)
        .Field("initialColor", &ProjectileHelper::initialColor)
        .Field("errorColor", &ProjectileHelper::errorColor)
        .Field("target", &ProjectileHelper::target)
        .Field("fireSpawner", &ProjectileHelper::fireSpawner)
        .Field("cooldown", &ProjectileHelper::cooldown)
        .Field("projectileTemplate", &ProjectileHelper::projectileTemplate)
        .Field("angle", &ProjectileHelper::angle)
        .Field("speed", &ProjectileHelper::speed)
        .Field("useAngle", &ProjectileHelper::useAngle)
        .Field("lastShotTime", &ProjectileHelper::m_lastShotTime)
        .Field("lineRenderer", &ProjectileHelper::m_lineRenderer)
        .Field("currentSpeed", &ProjectileHelper::m_currentSpeed)
        .Field("currentAngle", &ProjectileHelper::m_currentAngle)
        .Method("Fire", &ProjectileHelper::Fire);
}

Vec3 ProjectileHelper::ProjectVectorOnPlane(const Vec3& planeNormal, const Vec3& vector) {
    return vector - glm::dot(vector, planeNormal) * planeNormal;
}

float ProjectileHelper::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    // The divisor is zero or negative when the target lies on or above the straight line of aim,
    // which gravity only bends away from. At 45 degrees, a distance of 10, no offset and gravity
    // 10, it is 10 and the speed is 10.
    const float divisor = 2 * std::cos(angle) * (distance * std::sin(angle) + yOffset * std::cos(angle));
    return std::cos(angle) > 0 && divisor > 0 ? distance * std::sqrt(gravity / divisor) : 0;
}

bool ProjectileHelper::LaunchAngle(float speed, float distance, float yOffset, float gravity, float& angle0,
                                   float& angle1) {
    angle0 = angle1 = 0;
    const float squared = speed * speed;
    // Negative when the target is out of range. For speed 10, gravity 10 and no offset, a distance
    // of 8 leaves 3600 and gives angles of about 63.4 and 26.6 degrees, 10 leaves 0 and gives 45
    // twice, and 12 fails.
    const float spare = squared * squared - gravity * (distance * distance * gravity + 2 * yOffset * squared);
    if (spare < 0) return false;
    // atan2 also copes with a distance of 0, where a plain quotient would divide by zero.
    angle0 = std::atan2(squared + std::sqrt(spare), distance * gravity);
    angle1 = std::atan2(squared - std::sqrt(spare), distance * gravity);
    return true;
}

std::vector<Vec2> ProjectileHelper::ProjectileArcPoints(int iterations, float speed, float distance,
                                                        float gravity, float angle) {
    std::vector<Vec2> points;
    ForEachArcPoint(iterations, speed, distance, gravity, angle,
                    [&](float x, float y) { points.emplace_back(x, y); });
    return points;
}

void ProjectileHelper::DrawProjectileArcByAngle(const Vec3& original, const Vec3& goal, float degrees) {
    const Vec3 planar = ProjectVectorOnPlane(kUp, goal - original);
    m_currentAngle = degrees * kDegToRad;
    // The height difference is start minus goal here, because LaunchSpeed counts a lower target as
    // positive. LaunchAngle counts the other way, so DrawProjectileArcBySpeed subtracts in the
    // opposite order.
    const float needed = LaunchSpeed(glm::length(planar), original.y - goal.y, Gravity(), m_currentAngle);
    if (needed > 0) m_currentSpeed = needed;
    Aim(planar, needed > 0);
}

void ProjectileHelper::DrawProjectileArcBySpeed(const Vec3& original, const Vec3& goal, float launchSpeed,
                                                bool useLowAngle) {
    const Vec3 planar = ProjectVectorOnPlane(kUp, goal - original);
    m_currentSpeed = launchSpeed;
    float high = 0, low = 0;
    const bool reaches =
        LaunchAngle(launchSpeed, glm::length(planar), goal.y - original.y, Gravity(), high, low);
    if (reaches) m_currentAngle = useLowAngle ? low : high;
    Aim(planar, reaches);
}

void ProjectileHelper::Aim(const Vec3& planar, bool valid) {
    UpdateArc(m_currentSpeed, glm::length(planar), Gravity(), m_currentAngle, planar, valid);
    SetTurret(planar, m_currentAngle * kRadToDeg);
}

void ProjectileHelper::UpdateArc(float launchSpeed, float distance, float gravity, float radians,
                                 const Vec3& direction, bool valid) {
    // The points below are in the object's local space, with the ground distance along z and the
    // height along y, so it is this turn that points the arc at the target.
    GetTransform().SetForward(direction);
    if (!m_lineRenderer) return;
    std::vector<Vec3>& points = m_lineRenderer->positions;
    points.clear();
    ForEachArcPoint(iterations, launchSpeed, distance, gravity, radians,
                    [&](float x, float y) { points.emplace_back(0, y, x); });
    m_lineRenderer->tint = valid ? initialColor : errorColor;
}

void ProjectileHelper::SetTurret(const Vec3& planarDirection, float turretAngle) {
    if (fireSpawner)
        fireSpawner->SetRotation(LookRotation(planarDirection) * AngleAxis(90 - turretAngle, kRight));
}

void ProjectileHelper::Fire() {
    // The last shot time starts at 0, so the first shot also has to wait until the game time has
    // passed `cooldown`.
    if (Time::Now() <= m_lastShotTime + cooldown) return;
    m_projectileObj = Instantiate(projectileTemplate, fireSpawner->Position(), Quat());
    // Needs a launcher and a template with a rigid body. The speed is the one left by the last
    // aim, and is 0 before any aim has set it.
    m_projectileObj->GetComponent<RigidBody>()->SetVelocity(fireSpawner->Up() * m_currentSpeed);
    m_lastShotTime = Time::Now();
}

void ProjectileHelper::WhenAwake() {
    m_lineRenderer = GetComponent<LineRenderer>();
    if (!m_lineRenderer) return;
    // UpdateArc writes local points, which world space would draw around the origin.
    m_lineRenderer->useWorldSpace = false;
    m_lineRenderer->textureMode = LineTextureMode::Tile;
    m_lineRenderer->material = arcMeterial;
    m_lineRenderer->tint = initialColor;
}

void ProjectileHelper::EveryFrame() {
    // Without a target the arc, the launcher and the current speed stay as they were.
    if (!target) return;
    if (useAngle) {
        // The arc starts at this object's own position, not at the launcher's.
        DrawProjectileArcByAngle(GetTransform().Position(), target->Position(), angle);
    } else {
        DrawProjectileArcBySpeed(GetTransform().Position(), target->Position(), speed, true);
    }
}
