#pragma once

#include "engine/core/delegate.h"
#include "engine/scene/scene_object.h"

using PlainCallback = engine::Delegate<void()>;
using ObjectCallback = engine::Delegate<void(const engine::Ref<engine::SceneObject>&)>;
using PointCallback = engine::Delegate<void(const engine::Vec3&)>;

/// Calls the callback that a field holds, if any. It runs as a copy, since it may well assign that field.
template <class Callback, class... Args>
void Notify(Callback callback, Args&&... args) {
    callback(std::forward<Args>(args)...);
}
