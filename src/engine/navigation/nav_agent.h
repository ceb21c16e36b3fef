#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {

/// Walks its object over the navigation mesh, in the frame's navigation phase; without a mesh it stands
/// still. It obeys its last order: a destination, which it finds the way to round obstacles and other agents,
/// or a velocity. Moving the object by hand puts the agent there. Switched off, it forgets its order and is
/// in nobody's way.
class NavAgent final : public Component {
public:
    static void Describe(TypeBuilder<NavAgent>& type);

    /// The distance kept from other agents. That from walls is the surface's.
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float Height() const { return m_height; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    /// Degrees per second at which it turns to face its way to a destination.
    float AngularSpeed() const { return m_angularSpeed; }
    float Acceleration() const { return m_acceleration; }
    /// It stops this near to the destination itself, not to where the mesh ends before it.
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance) { m_stoppingDistance = distance; }
    /// An agent is not pushed aside by those with a higher number.
    int AvoidancePriority() const { return m_avoidancePriority; }
    void SetAvoidancePriority(int priority) { m_avoidancePriority = priority; }
    /// When off, the agent walks on but leaves it to the caller to put the object at `NextPosition`.
    bool UpdatePosition() const { return m_updatePosition; }
    void SetUpdatePosition(bool update) { m_updatePosition = update; }

    /// Cheap enough to call every frame. For a place that cannot be reached it goes as near as it can.
    void SetDestination(const Vec3& destination) { m_destination = destination; }
    /// Its own position when it has none.
    Vec3 Destination() const { return m_destination.value_or(NextPosition()); }
    /// Drops the destination and keeps this velocity, sliding along the mesh's edges and without turning the
    /// object.
    void SetVelocity(const Vec3& velocity);
    const Vec3& Velocity() const { return m_velocity; }

    bool IsOnNavMesh() const { return m_slot.has_value(); }
    Vec3 NextPosition() const;
    /// Along its way as of the last frame, and straight on past the next few corners; 0 when it is not on its
    /// way.
    float RemainingDistance() const;

private:
    friend class Crowd;

    void WhenEnabled() override;
    void WhenDisabled() override;

    float m_radius = 0.4f;
    float m_height = 1.8f;
    float m_speed = 3.5f;
    float m_angularSpeed = 720;
    float m_acceleration = 30;
    float m_stoppingDistance = 0;
    int m_avoidancePriority = 50;
    bool m_updatePosition = true;

    std::optional<Vec3> m_destination;
    Vec3 m_velocity;
    std::optional<int> m_slot;  ///< In the crowd.
};

}  // namespace engine
