/*
 * Drives navigation agents in three separate ways: by a steering direction, by following the
 * agent's simulated position, and by taps on the world. The steering component keeps a wanted
 * direction between calls and turns it into a velocity each frame. The following component takes
 * over the positioning of its object, and derives its walking state from the gap between object
 * and agent before closing that gap. The tapping component casts a ray from the camera and passes
 * the hit point on as a destination.
 */
#include "gameplay/components/agent_drivers.h"

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/core/game_input_manager.h"
#include "gameplay/util/placement.h"

using namespace engine;
using Zol::GameInputManager;

namespace {

constexpr float kSmoothingTime = 0.15f;
// Frames no longer than this keep the previous velocity, which avoids dividing by a time close to
// zero.
constexpr float kShortestFrame = 1e-5f;
constexpr float kLeastWalkingSpeed = 0.5f;

// Falls back to the first registered camera if none is the main one, and gives null if there are
// none at all.
Ref<Camera> AnyCamera() {
    if (const Ref<Camera> main = Camera::Main()) return main;
    const std::span<Camera* const> cameras = RenderSystem::Instance().Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace

void NMAMover::Describe(TypeBuilder<NMAMover>& type) {
    type.Base<Component>()
        .Field("OnMoveBegin", &NMAMover::OnMoveBegin)
        .Field("OnMoveEnd", &NMAMover::OnMoveEnd)
        .Method("MoveForward", &NMAMover::MoveForward)
        .Method("MoveDir", &NMAMover::MoveDir)
        .Method("StopMove", &NMAMover::StopMove);
}

void NMAMover::MoveForward(const Vec3& forward) {
    if (!HasLength(forward)) return StopMove();
    MoveDir(forward);
}

void NMAMover::MoveDir(const Vec3& dir) {
    // Stored even while moving, so repeated calls can steer without raising OnMoveBegin again.
    m_moveDir = dir;
    if (m_isMoving) return;
    Console::Info("Start Move");
    // Set before the event, so a listener that calls MoveDir in turn does not start the move a
    // second time.
    m_isMoving = true;
    OnMoveBegin.Invoke();
}

void NMAMover::StopMove() {
    if (!m_isMoving) return;
    Console::Info("Stop Move");
    m_isMoving = false;
    OnMoveEnd.Invoke();
}

void NMAMover::WhenAwake() {
    m_agent = GetComponent<NavAgent>();
}

void NMAMover::EveryFrame() {
    // Turning comes first, so that the velocity follows this frame's heading. At rest a zero
    // velocity is still sent each frame, which keeps the agent standing.
    if (m_isMoving) Turn();
    m_agent->SetVelocity(m_isMoving ? GetTransform().Forward() * m_agent->Speed() : Vec3());
}

void NMAMover::Turn() {
    // Only the yaw matters, so the direction is flattened first. The turn is capped per frame: at
    // an angular speed of 120 and a frame of 0.02 seconds, a wanted turn of -90 becomes -2.4.
    const float wanted = YawTo(GetTransform().Forward(), OnGround(m_moveDir));
    GetTransform().RotateLocal(
        AngleAxis(MoveTowards(0, wanted, m_agent->AngularSpeed() * Time::Delta()), kUp));
}

void NavAgentLocomotion::Describe(TypeBuilder<NavAgentLocomotion>& type) {
    type.Base<Component>()
        .Field("anim", &NavAgentLocomotion::m_anim)
        .Field("agent", &NavAgentLocomotion::m_agent)
        .Field("smoothDeltaPosition", &NavAgentLocomotion::m_smoothDeltaPosition)
        .Field("velocity", &NavAgentLocomotion::m_velocity)
        .Field("antion", &NavAgentLocomotion::antion)
        .Field("isMove", &NavAgentLocomotion::m_isMove);
}

void NavAgentLocomotion::WhenStarted() {
    m_anim = Owner().GetComponentInChildren<Animator>();
    m_agent = GetComponent<NavAgent>();
    // The agent must not move the object itself, or there would be no gap left between the two for
    // MeasureVelocity to read.
    m_agent->SetUpdatePosition(false);
}

void NavAgentLocomotion::EveryFrame() {
    // Must come before SetPosition below, which closes the gap being measured.
    MeasureVelocity();
    // Both conditions are needed: an agent within its own radius of the goal counts as arrived
    // even if the smoothed speed has not died down yet.
    const bool moving =
        glm::length(m_velocity) > kLeastWalkingSpeed && m_agent->RemainingDistance() > m_agent->Radius();
    // Fires on a change only, so the trigger is not set again every frame.
    if (moving != m_isMove && m_anim) m_anim->SetTrigger(moving ? "walk" : "wait");
    m_isMove = moving;
    GetTransform().SetPosition(m_agent->NextPosition());
}

void NavAgentLocomotion::MeasureVelocity() {
    const Vec3 step =
        GetTransform().InverseTransformDirection(m_agent->NextPosition() - GetTransform().Position());
    // The newest step weighs in by its share of the smoothing time: a frame of 0.03 seconds counts
    // for 0.2. The result is still a distance per frame, so the next line divides it by the frame
    // time.
    m_smoothDeltaPosition = Lerp(m_smoothDeltaPosition, Vec2(step.x, step.z), Time::Delta() / kSmoothingTime);
    if (Time::Delta() > kShortestFrame) m_velocity = m_smoothDeltaPosition / Time::Delta();
}

void NavAgentMove::Describe(TypeBuilder<NavAgentMove>& type) {
    type.Base<Component>().Field("agent", &NavAgentMove::m_agent).Field("cam", &NavAgentMove::m_cam);
}

void NavAgentMove::WhenStarted() {
    m_agent = GetComponent<NavAgent>();
    m_cam = AnyCamera();
    if (!m_agent) Console::Info("error agent navmesh");
}

void NavAgentMove::EveryFrame() {
    // A tap on the UI is ignored, so pressing a button does not also send the agent off. A ray
    // that hits nothing leaves the old destination in place.
    if (!m_agent || !m_cam || !GameInputManager::IsClickTouch() || GameInputManager::IsTouchedUI()) return;
    const Ray ray = m_cam->ScreenPointToRay(GameInputManager::TouchPostion());
    if (const auto hit = Physics::Raycast(ray, Physics::kUnlimited, LayerMask::All()))
        m_agent->SetDestination(hit->point);
}
