#pragma once

#include "engine/scene/scene_event.h"

namespace engine {
class Animator;
class Camera;
class NavAgent;
}  // namespace engine

/// Steers its object's navigation agent by a direction: it turns at the agent's angular speed, and walks the
/// way it faces.
class NMAMover final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<NMAMover>& type);

    /// A vector without a length, such as zero or one with a NaN in it, stops.
    void MoveForward(const engine::Vec3& forward);
    /// A direction that has no angle leaves the heading as it is.
    void MoveDir(const engine::Vec3& dir);
    void StopMove();
    bool IsMoving() const { return m_isMoving; }

    engine::SceneEvent<> OnMoveBegin;
    engine::SceneEvent<> OnMoveEnd;

private:
    void WhenAwake() override;
    void EveryFrame() override;

    void Turn();

    engine::Ref<engine::NavAgent> m_agent;
    engine::Vec3 m_moveDir;
    bool m_isMoving = false;
};

/// Keeps its object where its navigation agent is, and fires the animator's triggers "walk" and "wait" as it
/// sets off and comes to rest.
class NavAgentLocomotion final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<NavAgentLocomotion>& type);

    bool IsMove() const { return m_isMove; }

    engine::Ref<engine::Animator> antion;  ///< An animation that the scene gives it, which it does not play.

private:
    void WhenStarted() override;
    void EveryFrame() override;

    void MeasureVelocity();

    engine::Ref<engine::Animator> m_anim;
    engine::Ref<engine::NavAgent> m_agent;
    engine::Vec2 m_smoothDeltaPosition;  ///< To the right and forward.
    engine::Vec2 m_velocity;
    bool m_isMove = false;
};

/// Sends its object's navigation agent to where the player taps.
class NavAgentMove final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<NavAgentMove>& type);

private:
    void WhenStarted() override;
    void EveryFrame() override;

    engine::Ref<engine::NavAgent> m_agent;
    engine::Ref<engine::Camera> m_cam;
};
