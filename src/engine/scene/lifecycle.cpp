/*
 * Takes components through waking, enabling, starting, ticking and destruction, and keeps the
 * object tree that decides which are active. A change of activity has two passes: Propagate
 * settles the flags of a subtree and gathers its components in m_receivers, then Sync brings each
 * into line and sends its notices. Destruction sends the last notices, then unlinks and retires,
 * and leaves the memory in m_graveyard until FinishDestruction. Notices can call back into this
 * class, so the loops that send them go by index.
 */
#include "engine/scene/lifecycle.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {

Lifecycle& Lifecycle::Current() {
    return *World::Current().m_lifecycle;
}

void Lifecycle::Report(const Component& component, const std::exception& failure) {
    Console::Report(fmt::format("{} on \"{}\"", ShortTypeName(typeid(component)), component.Owner().Path()),
                    failure);
}

SceneObject& Lifecycle::Adopt(std::unique_ptr<SceneObject> object) {
    // Lets Bury take the object out without a search.
    object->m_worldIndex = m_objects.size();
    return *m_objects.emplace_back(std::move(object));
}

Component& Lifecycle::Attach(SceneObject& object, std::unique_ptr<Component> component,
                             const ComponentType* type) {
    component->m_owner = &object;
    component->m_type = type;
    return *object.m_components.emplace_back(std::move(component));
}

void Lifecycle::Link(Transform& child, Transform& parent) {
    child.m_parent = &parent;
    child.Touch();
    parent.m_children.push_back(&child);
}

void Lifecycle::Unlink(Transform& transform) {
    // With neither parent nor scene it is in no list of siblings, so there is nothing to erase.
    if (!transform.m_parent && !transform.m_owner.m_scene) return;
    // From the end: what was made last tends to go first.
    auto& siblings = transform.Siblings();
    // The base of a reverse iterator lies one past the element it refers to, hence the step back.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &transform).base() - 1);
    transform.m_parent = nullptr;
    transform.m_owner.m_scene = nullptr;
    transform.Touch();
}

void Lifecycle::MoveToScene(SceneObject& root, Scene& scene) {
    // Only roots hold a scene pointer, so a child of the same scene gets past this and becomes a
    // root.
    if (root.m_scene == &scene) return;
    Unlink(root.m_transform);
    root.m_scene = &scene;
    scene.m_roots.push_back(&root.m_transform);
}

std::vector<Transform*>& Lifecycle::RootsAround(const SceneObject& root) {
    if (!root.m_scene) throw InvalidOperationError(fmt::format("\"{}\" is in no scene", root.Name()));
    return root.m_scene->m_roots;
}

void Lifecycle::Relink(Transform& transform, Transform* parent) {
    // Read before Unlink, which clears the link to the scene. The checks also come first, so that
    // a throw leaves the tree unchanged.
    Scene* scene = transform.m_owner.GetScene();
    if (!scene || (parent && !parent->m_owner.GetScene())) {
        throw InvalidOperationError("Only objects in a scene can change their parent");
    }
    if (!parent) return MoveToScene(transform.m_owner, *scene);
    Unlink(transform);
    Link(transform, *parent);
}

void Lifecycle::Reparented(SceneObject& object, Transform* oldParent) {
    // Brings activity up to date first, so that WhenParentChanged already finds the state that the
    // new parent implies.
    Refresh(object);
    Send(object, Reach::Tree, [](Component& component) { component.WhenParentChanged(); });
    ChildrenChanged(oldParent);
    ChildrenChanged(object.m_transform.m_parent);
}

void Lifecycle::ChildrenChanged(Transform* parent) {
    if (!parent) return;
    Current().Send(parent->m_owner, Reach::Object,
                   [](Component& component) { component.WhenChildrenChanged(); });
}

void Lifecycle::Enter(SceneObject& root, Transform* parent) {
    // Needed even with a parent, because Relink accepts only objects that are in a scene.
    MoveToScene(root, SceneManager::Current().ActiveScene());
    if (parent) Relink(root.m_transform, parent);
    Refresh(root);
    ChildrenChanged(parent);
}

void Lifecycle::Wake(const Scene& scene) {
    const size_t first = m_receivers.size();
    // Every root is made active before the first component wakes, so a WhenAwake finds the whole
    // scene active.
    for (Transform* root : scene.Roots()) Propagate(root->m_owner);
    SyncFrom(first);
}

void Lifecycle::Refresh(SceneObject& object) {
    const size_t first = m_receivers.size();
    Propagate(object);
    SyncFrom(first);
}

void Lifecycle::Propagate(SceneObject& object) {
    const Transform* parent = object.m_transform.m_parent;
    const bool active = object.m_activeSelf && !object.m_dying && (!parent || parent->m_owner.m_active);
    // An unchanged object ends the descent, since its children depend on nothing else above them.
    // A child switched off by itself thus gets no second notice when its parent goes inactive.
    if (active == object.m_active) return;
    object.m_active = active;
    if (!active) ++object.m_deactivations;
    Collect(object, Reach::Object);
    for (Transform* child : object.m_transform.m_children) Propagate(child->m_owner);
}

// m_receivers serves as a stack: a nested call appends behind these entries and cuts back to its
// own start. The index survives a reallocation, and destroyed components stay in the graveyard, so
// the pointers hold.
void Lifecycle::SyncFrom(size_t first) {
    for (size_t i = first; i < m_receivers.size(); ++i) Sync(*m_receivers[i]);
    m_receivers.resize(first);
}

void Lifecycle::Sync(Component& component) {
    if (component.m_stage == Stage::Asleep && component.m_owner->m_active) {
        // While this stage lasts, a nested Sync finds the component not yet awake, so WhenEnabled
        // cannot come before WhenAwake has ended.
        component.m_stage = Stage::Waking;
        Notify(component, [](Component& c) { c.WhenAwake(); });
        // Left alone if WhenAwake destroyed the component, which must not come back to life.
        if (component.m_stage == Stage::Waking) component.m_stage = Stage::Awake;
    }
    const bool awake = component.m_stage == Stage::Awake || component.m_stage == Stage::Started;
    const bool live = awake && component.m_enabled && component.m_owner->m_active;
    if (live == component.m_live) return;

    // Set before the notice, so that a nested Sync compares with the new state and does not send
    // it twice.
    component.m_live = live;
    if (live) {
        // One that has started rejoins the ticks directly; the others wait for RunStarts. Toggling
        // before then may queue it twice, but the stage check there lets only one start through.
        component.m_stage == Stage::Started ? JoinTicks(component) : m_starting.push_back(component);
        Notify(component, [](Component& c) { c.WhenEnabled(); });
    } else {
        for (int tick = 0; tick < Component::kTickCount; ++tick)
            LeaveTick(component, Component::Repeated(tick));
        Notify(component, [](Component& c) { c.WhenDisabled(); });
    }
}

void Lifecycle::RunStarts() {
    for (size_t i = 0; i < m_starting.size(); ++i) {  // A start may add more.
        Component* component = m_starting[i].Get();
        if (!component || !component->m_live || component->m_stage != Stage::Awake) continue;
        component->m_stage = Stage::Started;
        // Joins before the notice, so that a WhenStarted that switches the component off also
        // takes it out of the ticks.
        JoinTicks(*component);
        Notify(*component, [](Component& c) { c.WhenStarted(); });
    }
    m_starting.clear();
}

void Lifecycle::JoinTicks(Component& component) {
    for (int tick = 0; tick < Component::kTickCount; ++tick) {
        if (component.Declines(Component::Repeated(tick))) continue;
        component.m_tickIndex[tick] = static_cast<int32_t>(m_ticks[tick].members.size());
        m_ticks[tick].members.push_back(&component);
    }
}

void Lifecycle::LeaveTick(Component& component, Component::Repeated tick) {
    // The index becomes -1, which makes a second call harmless.
    const int32_t index = std::exchange(component.m_tickIndex[tick], -1);
    if (index < 0) return;
    // Leaves a gap instead of erasing, because RunTick may be walking this list and other members
    // rely on their indices.
    m_ticks[tick].members[index] = nullptr;
    m_ticks[tick].hasGaps = true;
}

void Lifecycle::CloseGaps(Component::Repeated tick) {
    auto& [members, hasGaps] = m_ticks[tick];
    if (!std::exchange(hasGaps, false)) return;
    // Moves later members down in order: for A, null, C it starts at 1, gives C the index 1 and
    // shortens the list to 2.
    size_t kept = std::find(members.begin(), members.end(), nullptr) - members.begin();
    for (size_t i = kept; i < members.size(); ++i) {
        if (!members[i]) continue;
        members[i]->m_tickIndex[tick] = static_cast<int32_t>(kept);
        members[kept++] = members[i];
    }
    members.resize(kept);
}

template <void (Component::*notice)()>
void Lifecycle::RunTick(Component::Repeated tick) {
    const std::vector<Component*>& members = m_ticks[tick].members;
    // Those that join meanwhile wait for the next run.
    for (size_t i = 0, count = members.size(); i < count; ++i) {
        Component* component = members[i];
        if (!component) continue;
        Notify(*component, [](Component& c) { (c.*notice)(); });
        // The base version has just declined, so the component leaves for good: JoinTicks passes
        // over declined ticks.
        if (component->Declines(tick)) LeaveTick(*component, tick);
    }
    CloseGaps(tick);
}

void Lifecycle::Run(Tick tick) {
    switch (tick) {
        case Tick::PhysicsStep: return RunTick<&Component::EveryPhysicsStep>(Component::kPhysicsStep);
        case Tick::Frame: return RunTick<&Component::EveryFrame>(Component::kFrame);
        case Tick::AfterFrame: return RunTick<&Component::AfterFrame>(Component::kAfterFrame);
        case Tick::AfterRendering: return RunTick<&Component::AfterRendering>(Component::kAfterRendering);
    }
}

void Lifecycle::Collect(SceneObject& object, Reach reach) {
    for (const auto& component : object.m_components) m_receivers.push_back(component.get());
    if (reach == Reach::Object) return;
    for (Transform* child : object.m_transform.m_children) {
        if (reach == Reach::Tree || child->m_owner.m_active) Collect(child->m_owner, reach);
    }
}

void Lifecycle::CollectAllActive() {
    for (const auto& scene : SceneManager::Current().Scenes()) {
        for (Transform* root : scene->Roots()) {
            if (root->m_owner.m_active) Collect(root->m_owner, Reach::ActiveTree);
        }
    }
}

bool Lifecycle::SendNamed(SceneObject& object, Reach reach, std::string_view name, const Value& argument) {
    int unanswered = 0, asked = 0;
    Send(object, reach, [&](Component& component) {
        ++asked;
        if (!component.Receive(name, argument)) ++unanswered;
    });
    // True if at least one component had the method; false if there was none to ask.
    return asked > unanswered;
}

void Lifecycle::DestroyLater(const Ref<Object>& objectOrComponent, float delay) {
    // Without a delay the due time is 0, which has already passed when FinishDestruction compares
    // it.
    m_doomed.push_back({objectOrComponent, delay > 0 ? Time::Now() + delay : 0});
}

void Lifecycle::Finish(Component& component) {
    const Stage stage = std::exchange(component.m_stage, Stage::Destroyed);
    // One that never woke goes without a notice, and one already finished gets no second.
    if (stage == Stage::Asleep || stage == Stage::Destroyed) return;
    // The stage is now Destroyed, which counts as not awake, so a live component leaves its ticks
    // and gets WhenDisabled before WhenDestroyed.
    Sync(component);
    Notify(component, [](Component& c) { c.WhenDestroyed(); });
}

/// Sends the last notices to whatever in the hierarchy has not had them, and answers whether there was any.
bool Lifecycle::Dismantle(SceneObject& object) {
    bool found = !std::exchange(object.m_dying, true);
    if (found) {
        // A dying object counts as inactive, so everything active below it is disabled before the
        // first WhenDestroyed.
        Refresh(object);
        const size_t first = m_receivers.size();
        Collect(object, Reach::Object);
        for (size_t i = first; i < m_receivers.size(); ++i) Finish(*m_receivers[i]);
        m_receivers.resize(first);
    }
    const std::vector<Transform*>& children = object.m_transform.m_children;
    // Descends even if this object was done before, to reach children that a notice has added
    // since.
    for (size_t i = 0; i < children.size(); ++i) found |= Dismantle(children[i]->m_owner);
    return found;
}

void Lifecycle::Bury(SceneObject& object) {
    for (Transform* child : object.m_transform.m_children) Bury(child->m_owner);
    for (const auto& component : object.m_components) component->Retire();
    object.m_transform.Retire();
    object.Retire();

    const size_t index = object.m_worldIndex;
    // Fills the hole with the last object: burying index 0 of three moves the one at 2 to 0, and
    // the list shrinks without shifting the rest.
    m_objects.back()->m_worldIndex = index;
    std::swap(m_objects[index], m_objects.back());
    m_graveyard.push_back(std::move(m_objects.back()));
    m_objects.pop_back();
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (object.m_dying) return;
    const Ref<SceneObject> alive = object;
    // The notices may move objects in and out, or destroy one further up, which takes this one along.
    while (Dismantle(object)) {
    }
    // A notice that destroyed an ancestor has already buried this object, and a second burial
    // would corrupt the list.
    if (!alive) return;
    // Read after the notices, which may have moved the object, and before Unlink clears it.
    Transform* parent = object.m_transform.m_parent;
    Unlink(object.m_transform);
    Bury(object);
    ChildrenChanged(parent);
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.m_stage == Stage::Destroyed) return;
    Finish(component);
    component.Retire();
    auto& components = component.m_owner->m_components;
    // Searched for only after Finish, as WhenDestroyed may have changed the list of components.
    const auto owner = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    m_graveyard.push_back(std::move(*owner));
    components.erase(owner);
}

void Lifecycle::DestroyAllIn(Scene& scene) {
    const std::vector<Transform*>& roots = scene.m_roots;
    // Repeats until a pass finds nothing new, so all roots have had their last notices before any
    // is retired and its handles test false.
    for (bool found = true; found;) {
        found = false;
        for (size_t i = 0; i < roots.size(); ++i) found |= Dismantle(roots[i]->m_owner);
    }
    while (!roots.empty()) {
        Transform& root = *roots.back();
        Unlink(root);
        Bury(root.m_owner);
    }
}

void Lifecycle::FinishDestruction() {
    for (size_t i = 0; i < m_doomed.size(); ++i) {  // The notices may add more.
        Object* target = m_doomed[i].due <= Time::Now() ? m_doomed[i].target.Get() : nullptr;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            DestroyNow(*object);
        } else if (target) {
            DestroyNow(static_cast<Component&>(*target));
        }
    }
    // Drops what has been destroyed, here or elsewhere; targets not yet due stay for a later call.
    std::erase_if(m_doomed, [](const Doomed& doomed) { return !doomed.target; });
    // One at a time: a destructor may let go of something that destroys more.
    while (!m_graveyard.empty()) {
        // Taken off the list before its destructor runs at the end of the round, so that the
        // destructor may add to the graveyard.
        const std::unique_ptr<Object> remains = std::move(m_graveyard.back());
        m_graveyard.pop_back();
    }
}

}  // namespace engine
