#pragma once

#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class MeshFilter;
}

/// Dents its object's mesh under a set of targets, in each physics step, and may ease it back into shape. It
/// works on a copy of the mesh that is its own. Without a mesh it does nothing.
class MeshModifier : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MeshModifier>& type);

    /// Moves the vertices within `radius` of a point of the world by the y of `verticeDirection`, less and
    /// less towards the edge. A worker goes on doing so, every millisecond, until it is given another point.
    void InteractiveLandscape_ModifyMesh(const engine::Vec3& atPoint, float radius,
                                         const engine::Vec3& verticeDirection);
    /// True from a dent until the repair has undone it.
    bool IsRepairDue() const { return m_repairDue; }

    bool ppMultithreadingSupported = false;  ///< Dents on a thread of its own; read when it starts.
    engine::Vec3 ppVerticeDirection{0, -1, 0};
    float ppRadius = 0.8f;
    bool ppRepair = false;
    float ppRepairSpeed = 0.5f;  ///< The part of a dent that is undone per second.
    std::vector<engine::Ref<engine::Transform>> targets;

protected:
    void DentUnderTargets();
    /// Keeps the worker from denting on at the last point.
    void LiftOff();

private:
    /// All that one pass over the vertices needs to know.
    struct Dent {
        void Apply(std::vector<engine::Vec3>& vertices) const;

        engine::Mat4 toWorld;
        engine::Vec3 point;
        float radius = 0;
        float push = 0;
    };

    void WhenAwake() override;
    void WhenStarted() override;
    void EveryPhysicsStep() override { DentUnderTargets(); }
    void AfterFrame() override;
    void WhenDisabled() override { LiftOff(); }
    void WhenDestroyed() override { m_worker = {}; }
    void WhenQuitting() override { m_worker = {}; }

    void Work(const std::stop_token& stop);
    void Repair(float share);
    /// The caller holds the lock.
    void ShowVertices() const;

    engine::Ref<engine::MeshFilter> m_meshF;
    std::vector<engine::Vec3> m_originalVertices;
    bool m_repairDue = false;
    float m_smoothDelta = 0;

    std::mutex m_mutex;  ///< Guards the next two.
    std::vector<engine::Vec3> m_storedVertices;
    Dent m_dent;
    std::jthread m_worker;  ///< Last, so that it ends before what it uses.
};

/// A `MeshModifier` whose first target follows the finger over the layer "Plane". It dents only while that
/// target is active, which the first touch on the layer makes it.
class MeshModifierNotRecover final : public MeshModifier {
private:
    void EveryFrame() override;
    void EveryPhysicsStep() override;

    static void FollowTouch(engine::Transform& target, bool begins);

    bool m_touchBegan = false;  ///< In a frame that had no physics step.
    int64_t m_steppedFrame = -1;
};
