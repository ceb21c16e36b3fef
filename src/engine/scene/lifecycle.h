#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The scene library's own: it owns a world's objects, and wakes, ticks and destroys them.
///
/// Notices may do anything to the hierarchy. Two rules make that safe: state changes first and notices
/// follow, to a snapshot of their receivers; and memory is given back only between frames.
class Lifecycle {
public:
    enum class Reach { Object, ActiveTree, Tree };
    enum class Tick {
        PhysicsStep = Component::kPhysicsStep,
        Frame = Component::kFrame,
        AfterFrame = Component::kAfterFrame,
        AfterRendering = Component::kAfterRendering,
    };

    static Lifecycle& Current();

    // Building a hierarchy that is not in a scene yet. These send no notices.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    static Component& Attach(SceneObject& object, std::unique_ptr<Component> component,
                             const ComponentType* type = nullptr);
    static void Link(Transform& child, Transform& parent);
    static void MoveToScene(SceneObject& root, Scene& scene);

    /// Hangs a new hierarchy below `parent`, or into the active scene, and wakes it.
    void Enter(SceneObject& root, Transform* parent);
    /// Wakes the roots of a new scene, all of which count as active before the first notice.
    void Wake(const Scene& scene);
    /// Passes a change of activity down the hierarchy.
    void Refresh(SceneObject& object);
    /// Sends the notices that the component's state calls for, if any.
    void Sync(Component& component);

    static void Relink(Transform& transform, Transform* parent);
    void Reparented(SceneObject& object, Transform* oldParent);
    static void ChildrenChanged(Transform* parent);
    static std::vector<Transform*>& RootsAround(const SceneObject& root);

    void RunStarts();
    void Run(Tick tick);

    /// Sends a notice to the woken components in reach.
    template <class Notice>
    void Send(SceneObject& object, Reach reach, const Notice& notice) {
        const size_t first = m_receivers.size();
        Collect(object, reach);
        Deliver(first, notice);
    }

    template <class Notice>
    void SendToAll(const Notice& notice) {
        const size_t first = m_receivers.size();
        CollectAllActive();
        Deliver(first, notice);
    }

    bool SendNamed(SceneObject& object, Reach reach, std::string_view name, const Value& argument);

    void DestroyLater(const Ref<Object>& objectOrComponent, float delay);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroyAllIn(Scene& scene);
    /// Destroys what is due and frees what is destroyed. No notice may be running.
    void FinishDestruction();

private:
    using Stage = Component::Stage;

    /// The receivers of one repeated notice. One that leaves makes a gap, which the next run closes.
    struct TickList {
        std::vector<Component*> members;
        bool hasGaps = false;
    };

    struct Doomed {
        Ref<Object> target;
        float due;
    };

    template <class Notice>
    static void Notify(Component& component, const Notice& notice) {
        try {
            notice(component);
        } catch (const std::exception& failure) {
            Report(component, failure);
        }
    }

    /// Sends to the receivers from `first` on, and drops them. Nested sends stack theirs on top.
    template <class Notice>
    void Deliver(size_t first, const Notice& notice) {
        for (size_t i = first; i < m_receivers.size(); ++i) {
            Component& component = *m_receivers[i];
            if (component.HasWoken() && component.m_stage != Stage::Destroyed) Notify(component, notice);
        }
        m_receivers.resize(first);
    }

    static void Report(const Component& component, const std::exception& failure);
    static void Unlink(Transform& transform);

    void Collect(SceneObject& object, Reach reach);
    void CollectAllActive();
    void Propagate(SceneObject& object);
    void SyncFrom(size_t first);

    void JoinTicks(Component& component);
    void LeaveTick(Component& component, Component::Repeated tick);
    void CloseGaps(Component::Repeated tick);
    template <void (Component::*notice)()>
    void RunTick(Component::Repeated tick);

    void Finish(Component& component);
    bool Dismantle(SceneObject& object);
    void Bury(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<Component*> m_receivers;
    std::vector<Ref<Component>> m_starting;
    std::array<TickList, Component::kTickCount> m_ticks;
    std::vector<Doomed> m_doomed;
    std::vector<std::unique_ptr<Object>> m_graveyard;
};

}  // namespace engine
