#pragma once

#include "engine/scene/component.h"

/// Pooled objects that belong to the running level: while they are out, they hang below its manager and end
/// with its scene.
class LevelPool {
public:
    static engine::SceneObject& Spawn(const engine::Shared<engine::Template>& original,
                                      const engine::Vec3& position, const engine::Quat& rotation = {});
    /// Passes over an object that is gone, and hides one that came from the scene rather than from a pool.
    static void Release(const engine::Ref<engine::SceneObject>& object);
    /// Shows an effect, if there is one, for `duration` seconds of real time.
    static void PlayEffect(const engine::Shared<engine::Template>& effect, const engine::Vec3& position,
                           float duration);
};
