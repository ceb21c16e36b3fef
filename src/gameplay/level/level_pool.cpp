/*
 * Places pooled objects under the level manager's transform, hands them back, and times effects
 * with a delayed call.
 */
#include "gameplay/level/level_pool.h"

#include "engine/motion/tween.h"
#include "framework/core/pool_manager.h"
#include "gameplay/level/level_mgr.h"

using namespace engine;
using Zol::PoolManager;

SceneObject& LevelPool::Spawn(const Shared<Template>& original, const Vec3& position, const Quat& rotation) {
    Transform& level = LevelMgr::Instance()->GetTransform();
    SceneObject& object = *PoolManager::Instance()->SpawnObject(original, position, rotation);
    object.GetTransform().SetParent(&level);
    return object;
}

void LevelPool::Release(const Ref<SceneObject>& object) {
    // A false result means that no pool took the object back, so it is hidden instead.
    if (object && !PoolManager::Instance()->ReleaseObject(object)) object->SetActive(false);
}

void LevelPool::PlayEffect(const Shared<Template>& effect, const Vec3& position, float duration) {
    if (!effect) return;
    const Ref<SceneObject> shown = Spawn(effect, position);
    // The call is tied to the object itself, and `Release` ignores a reference that has emptied
    // meanwhile.
    Tweens::DelayedCall(duration, [shown] { Release(shown); }).SetTarget(shown);
}
