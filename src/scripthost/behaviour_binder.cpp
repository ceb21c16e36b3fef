/*
 * Keeps script components in the order they were added and notifies them in that order. Adding
 * lists an entity before its first notice, while removing takes it off the list before its last.
 */
#include "scripthost/behaviour_binder.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/type_info.h"
#include "scripthost/named_list.h"

BehaviourBinder::Entity BehaviourBinder::AddHotFixComponent(Entity entity) {
    if (!entity) throw engine::ArgumentError("There is no script component to add");
    m_hotfixComps.push_back(entity);
    entity->OnActivated();
    entity->OnBegin();
    return entity;
}

void BehaviourBinder::RemoveHotFixComponent(const Entity& entity) {
    const auto listed = std::find(m_hotfixComps.begin(), m_hotfixComps.end(), entity);
    if (listed == m_hotfixComps.end()) return;
    // Holds the entity through `OnRemoved`, which may itself change the list.
    const Entity removed = std::move(*listed);
    m_hotfixComps.erase(listed);
    removed->OnRemoved();
}

BehaviourBinder::Entity BehaviourBinder::GetHotFixComponent(const engine::TypeInfo& type) const {
    return FindByTypeName(m_hotfixComps, type.Name());
}

void BehaviourBinder::Walk(const Callback& callback, void (ComponentLikeEntity::*operation)()) {
    callback();
    // Counts by index because a call may add entities and so reallocate the vector.
    for (size_t i = 0; i < m_hotfixComps.size(); ++i) {
        if (!m_hotfixComps[i]->needUpdate) continue;
        // This share keeps an entity alive while it removes itself.
        const Entity entity = m_hotfixComps[i];
        ((*entity).*operation)();
    }
}
