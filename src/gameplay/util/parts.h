#pragma once

#include "engine/scene/component.h"
#include "gameplay/util/scene_object_extention.h"

// For the optional parts of a template: each of these passes over one that is missing.

inline void Show(const engine::Ref<engine::SceneObject>& part, bool shown = true) {
    SceneObjectExtention::CustomSetActive(part, shown);
}

/// Shows or hides the component's whole object.
inline void Show(const engine::Ref<engine::Component>& part, bool shown = true) {
    if (part) Show(part->Owner(), shown);
}

template <class T>
void Hide(const engine::Ref<T>& part) {
    Show(part, false);
}

/// Plays an effect again from its beginning.
inline void Replay(const engine::Ref<engine::SceneObject>& effect) {
    Hide(effect);
    Show(effect);
}
