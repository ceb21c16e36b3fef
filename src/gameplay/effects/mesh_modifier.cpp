/*
 * Presses dents into a mesh around target points and lets it spring back towards its original
 * shape. The stored vertices are the working copy: dents and repair change them, and the main
 * thread uploads them to the mesh. With multithreading on, a worker applies the current dent again
 * and again, and the mutex guards the dent and the stored vertices between the two threads. The
 * second component places its first target by touch and dents during physics steps.
 */
#include "gameplay/effects/mesh_modifier.h"

#include <chrono>
#include <utility>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/game_input_manager.h"

using namespace engine;
using Zol::GameInputManager;

namespace {

constexpr std::chrono::milliseconds kWorkerPause(1);
/// The share of the newest frame in the smoothed frame time.
constexpr float kDeltaSmoothing = 0.2f;
constexpr float kTouchReach = 1000;

}  // namespace

void MeshModifier::Dent::Apply(std::vector<Vec3>& vertices) const {
    for (Vec3& vertex : vertices) {
        // Measured from where the vertex is now, so one that earlier pushes have carried out of
        // the radius is left alone.
        const float distance = glm::distance(MultiplyPoint(toWorld, vertex), point);
        // The push fades towards the rim: with a radius of 2 it is full at the centre, about 0.71
        // of `push` at a distance of 1, and close to nothing near 2.
        if (distance < radius) vertex.y += push * std::cos(distance / radius * kPi / 2);
    }
}

void MeshModifier::Describe(TypeBuilder<MeshModifier>& type) {
    type.Base<Component>()
        .Field("ppMultithreadingSupported", &MeshModifier::ppMultithreadingSupported)
        .Field("ppVerticeDirection", &MeshModifier::ppVerticeDirection)
        .Field("ppRadius", &MeshModifier::ppRadius)
        .Field("ppRepair", &MeshModifier::ppRepair)
        .Field("ppRepairSpeed", &MeshModifier::ppRepairSpeed)
        .Field("targets", &MeshModifier::targets);
}

void MeshModifier::InteractiveLandscape_ModifyMesh(const Vec3& atPoint, float radius,
                                                   const Vec3& verticeDirection) {
    if (m_originalVertices.empty()) return;
    const std::scoped_lock lock(m_mutex);
    // The matrix is copied here on the calling thread, so the worker never has to touch the
    // transform.
    m_dent = {GetTransform().LocalToWorld(), atPoint, radius, verticeDirection.y};
    // Without a worker each call presses once. With one, the call only replaces the dent, which
    // the worker goes on pressing until another dent or LiftOff replaces it.
    if (!m_worker.joinable()) m_dent.Apply(m_storedVertices);
    ShowVertices();
    m_repairDue = true;
}

void MeshModifier::DentUnderTargets() {
    if (std::ranges::none_of(targets, [](const Ref<Transform>& target) { return bool(target); }))
        return LiftOff();
    for (const Ref<Transform>& target : targets) {
        if (target) InteractiveLandscape_ModifyMesh(target->Position(), ppRadius, ppVerticeDirection);
    }
}

void MeshModifier::LiftOff() {
    const std::scoped_lock lock(m_mutex);
    m_dent = {};
}

void MeshModifier::WhenAwake() {
    m_meshF = GetComponent<MeshFilter>();
    // Without a mesh the original vertices stay empty, which is what the other methods test to do
    // nothing.
    if (!m_meshF || !m_meshF->mesh) return;
    Mesh& mesh = m_meshF->OwnMesh();
    mesh.MarkDynamic();
    m_storedVertices = m_originalVertices = mesh.Vertices();
}

void MeshModifier::WhenStarted() {
    if (!ppMultithreadingSupported || m_originalVertices.empty()) return;
    LiftOff();
    // A jthread requests a stop and joins when it is destroyed, and Work checks for that request
    // on every round.
    m_worker = std::jthread([this](const std::stop_token& stop) { Work(stop); });
}

void MeshModifier::AfterFrame() {
    // The first frame is taken as it is. After that a jump from 0.016 to 0.036 seconds only raises
    // the value to 0.020, so one slow frame does not make the repair leap.
    m_smoothDelta = m_smoothDelta > 0 ? Lerp(m_smoothDelta, Time::Delta(), kDeltaSmoothing) : Time::Delta();
    if (ppRepair && m_repairDue) Repair(ppRepairSpeed * m_smoothDelta);
}

void MeshModifier::Work(const std::stop_token& stop) {
    // The lock ends with the loop body, before the pause, which leaves the main thread time to
    // take the mutex.
    for (; !stop.stop_requested(); std::this_thread::sleep_for(kWorkerPause)) {
        const std::scoped_lock lock(m_mutex);
        if (m_dent.radius > 0) m_dent.Apply(m_storedVertices);
    }
}

void MeshModifier::Repair(float share) {
    const std::scoped_lock lock(m_mutex);
    m_repairDue = false;
    for (size_t i = 0; i < m_storedVertices.size(); ++i) {
        // Compared before the vertex moves, so repair goes on until a pass finds every vertex
        // already back in place. With a share of 0.25, an offset of 1 shrinks to 0.75 and then to
        // about 0.56.
        m_repairDue |= !ApproxEqual(m_storedVertices[i], m_originalVertices[i]);
        m_storedVertices[i] = Lerp(m_storedVertices[i], m_originalVertices[i], share);
    }
    ShowVertices();
}

// Reads the stored vertices without locking, so the caller must hold the mutex, as both callers
// here do.
void MeshModifier::ShowVertices() const {
    if (!m_meshF || !m_meshF->mesh) return;
    Mesh& mesh = m_meshF->OwnMesh();
    mesh.SetVertices(m_storedVertices);
    mesh.RecalculateNormals();
}

void MeshModifierNotRecover::EveryFrame() {
    // Keeps a touch that begins in a frame without a physics step for the next step. If a step has
    // already run in this frame it saw the touch itself, and keeping it would make it begin twice.
    m_touchBegan |= GameInputManager::IsTouchBegin() && m_steppedFrame != Time::FrameCount();
}

void MeshModifierNotRecover::EveryPhysicsStep() {
    m_steppedFrame = Time::FrameCount();
    // The exchange stands first so that it always runs and clears the kept touch.
    const bool begins = std::exchange(m_touchBegan, false) || GameInputManager::IsTouchBegin();
    if (targets.empty() || !targets.front()) return LiftOff();
    Transform& first = *targets.front();
    if (begins || GameInputManager::IsTouchMoveing()) FollowTouch(first, begins);
    // The first target acts as the switch: while it is inactive nothing is dented, and only a
    // beginning touch that hits the plane activates it.
    if (!first.Owner().ActiveSelf()) return LiftOff();
    DentUnderTargets();
}

void MeshModifierNotRecover::FollowTouch(Transform& target, bool begins) {
    const Ray ray = Camera::Main()->ScreenPointToRay(GameInputManager::TouchPostion());
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, kTouchReach, LayerMask::Of(kPlaneLayer));
    if (!hit) return;
    if (begins) target.Owner().SetActive(true);
    // The height is kept, so the target slides across the plane at its own level.
    target.SetPosition({hit->point.x, target.Position().y, hit->point.z});
}
