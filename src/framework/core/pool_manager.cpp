/*
 * Lends out instances of templates and takes them back for reuse. `PoolOf` finds or builds a
 * template's pool, `SpawnObject` takes an instance from it and records a numbered loan, and
 * `ReleaseObject` ends that loan through `Return`, at once or by timer. The loan number ties a
 * return to one particular stay. New templates also trigger the removal of pools that nobody can
 * reach any more.
 */
#include "framework/core/pool_manager.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "framework/core/ry_timer.h"

namespace Zol {
namespace {

// The slots keep their handles, so the caller must drop the pool afterwards.
void DestroyInstances(ObjectPool<PoolManager::Clone>& pool) {
    for (const auto& slot : pool.GetObjPoolContainerList()) {
        if (slot.Item) engine::Destroy(slot.Item);
    }
}

}  // namespace

void PoolManager::Describe(engine::TypeBuilder<PoolManager>& type) {
    type.Base<Component>().Field("logStatus", &PoolManager::logStatus);
}

void PoolManager::WarmPool(const TemplatePtr& original, int size) {
    PoolOf(original, size);
}

PoolManager::Clone PoolManager::SpawnObject(const TemplatePtr& original, const engine::Vec3& position,
                                            const engine::Quat& rotation) {
    const std::shared_ptr<Pool> pool = PoolOf(original, 1);
    const Clone clone = pool->GetItem();
    // Recorded before the notice goes out, so that a handler of "OnSpawned" can already release
    // the instance.
    m_instanceLookup[clone] = {pool, ++s_lastLoanNumber};
    engine::SceneObject& object = *clone;
    // Placed while still inactive, so that it does not become active at the spot where it was last
    // used.
    object.GetTransform().SetPositionAndRotation(position, rotation);
    object.SetActive(true);
    object.BroadcastNotice("OnSpawned");
    return clone;
}

bool PoolManager::ReleaseObject(const Clone& clone, float delay) {
    const auto found = m_instanceLookup.find(clone);
    if (found == m_instanceLookup.end() || found->second.number == 0) return false;
    const uint64_t number = found->second.number;
    if (delay <= 0) {
        Return(clone, number);
        return true;
    }
    const auto returnLater = [number](const engine::Value& argument) {
        // The manager is looked up when the timer fires, since the one that started the delay may
        // be gone by then.
        if (const auto manager = Registered()) manager->Return(argument.As<Clone>(), number);
    };
    RyTimer::In(delay, returnLater, clone);
    return true;
}

void PoolManager::ClearPool() {
    for (const auto& entry : m_templateLookup) DestroyInstances(*entry.second);
    m_templateLookup.clear();
    // Delayed returns still waiting find no entry afterwards and do nothing.
    m_instanceLookup.clear();
}

std::shared_ptr<PoolManager::Pool> PoolManager::PoolOf(const TemplatePtr& original, int size) {
    if (!original) throw engine::ArgumentError("A pool needs a template");
    for (const auto& [pooled, pool] : m_templateLookup) {
        if (pooled == original) return pool;
    }
    DropAbandonedPools();
    // A strong reference held by the pool's own factory would keep the use count above 1, and
    // `DropAbandonedPools` could not recognise the pool as abandoned. The entry in
    // `m_templateLookup` keeps the template alive for the factory.
    const auto make = [this, weak = std::weak_ptr(original)] { return MakeInstance(weak.lock()); };
    return m_templateLookup.emplace_back(original, std::make_shared<Pool>(make, size)).second;
}

/// A bundle that is loaded again brings new templates. Nobody can ask for the old ones any more, and their
/// pools would pile up.
void PoolManager::DropAbandonedPools() {
    std::erase_if(m_templateLookup, [](const auto& entry) {
        const auto isOut = [](const Pool::Container& slot) { return slot.Used && slot.Item; };
        // The entry itself accounts for one reference; a second means that someone can still ask
        // for this template.
        if (entry.first.use_count() > 1) return false;
        if (std::ranges::any_of(entry.second->GetObjPoolContainerList(), isOut)) return false;
        DestroyInstances(*entry.second);
        return true;
    });
}

PoolManager::Clone PoolManager::MakeInstance(const TemplatePtr& original) {
    // Instances that went down with a scene would otherwise be remembered for the rest of the run.
    std::erase_if(m_instanceLookup, [](const auto& entry) { return !entry.first; });
    engine::SceneObject& object = engine::Instantiate(original);
    object.SetActive(false);
    object.GetTransform().SetParent(root.Get());
    return object;
}

void PoolManager::Return(const Clone& clone, uint64_t loanNumber) {
    const auto found = m_instanceLookup.find(clone);
    // If stay 7 has a delayed return but ends early, and the instance goes out again as stay 8,
    // the late call finds 8 instead of 7 and leaves it alone.
    if (found == m_instanceLookup.end() || found->second.number != loanNumber) return;
    // A copy, since the notice below may overwrite the caller's handle.
    const Clone returned = found->first;
    // The number becomes 0 before the notice, so a handler that releases the instance again gets
    // false. The local loan keeps the pool alive even if the handler clears the manager.
    const Loan loan = std::exchange(found->second, {});
    engine::SceneObject* object = returned.Get();
    if (!object) return;
    object->BroadcastNotice("OnDespawned");
    object->SetActive(false);
    object->GetTransform().SetParent(&GetTransform());
    // Comes last, so that a handler which spawns from the same pool cannot be given this instance
    // while it is still being put away.
    loan.pool->ReleaseItem(returned);
}

}  // namespace Zol
