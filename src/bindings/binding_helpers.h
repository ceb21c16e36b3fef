#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"
#include "engine/script/script_api.h"
#include "framework/data/ordered_map.h"

/// Binds a component type, with the static functions by which scripts get one: `T::Of(object)`,
/// `T::InChildren(object)`, `T::InParent(object)` and, unless it only serves as a base, `T::AddTo(object)`.
/// Scripts call the type itself `typeName`, which is `name` unless a script class that extends it has that.
template <class T, class Base = engine::Component>
engine::ClassBinder<T> BindComponent(engine::ScriptApi& api, const char* name,
                                     const char* typeName = nullptr) {
    using engine::SceneObject;
    engine::NamespaceBinder statics = api.Namespace(name);
    statics.Function("Of(owner)", [](SceneObject& owner) { return owner.FindComponent<T>(); })
        .Function("InChildren(root)",
                  [](SceneObject& root) { return root.GetComponentInChildren<T>().Get(); })
        .Function("InParent(child)",
                  [](SceneObject& child) { return child.GetComponentInParent<T>().Get(); });
    if constexpr (std::is_default_constructible_v<T>)
        statics.Function("AddTo(owner)", [](SceneObject& owner) { return &owner.AddComponent<T>(); });
    return api.Class<T, Base>(typeName ? typeName : name);
}

/// Binds an event that a component holds, such as a button's click.
template <class... Args>
void BindSceneEvent(engine::ScriptApi& api, const char* name) {
    using Event = engine::SceneEvent<Args...>;
    api.Class<Event>(name)
        .Method("AddListener(listener)", &Event::AddListener)
        .Method("RemoveListener(listener)", &Event::RemoveListener)
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Method("Invoke", &Event::Invoke);
}

/// The text forms of the values, in the order of their keys.
inline TextMap ToTextMap(const engine::ScriptDictionary& fields) {
    TextMap texts;
    for (const auto& [key, value] : fields) texts.Add(key, value.ToString());
    return texts;
}
