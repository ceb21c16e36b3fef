#pragma once

#include "engine/scene/component.h"

namespace engine {

class RectTransform;

/// The steps in which the UI catches up with a frame's changes, in order.
enum class RebuildPass { Layout, PostLayout, PreRender };

/// A component that works with its object's rectangle and may take part in the rebuild passes.
class UiComponent : public Component {
public:
    /// The object's rectangle, which is added when it has none.
    RectTransform& GetRectTransform() const;

    /// Has `Rebuild` called once in that pass of this frame, if the component is still active and enabled
    /// then. A request made during the passes is served before the frame is drawn.
    void RequestRebuild(RebuildPass pass);

protected:
    virtual void Rebuild(RebuildPass /*pass*/) {}
    /// The rectangle's size or pivot has changed. Sent only while active and enabled.
    virtual void WhenRectChanged() {}

private:
    friend class RebuildQueue;
    friend class RectTransform;

    mutable Ref<RectTransform> m_rectTransform;
    uint8_t m_queuedPasses = 0;
};

/// Stores `value` and answers whether that changed anything.
template <class T>
bool Assign(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return false;
    field = value;
    return true;
}

/// The object's first active and enabled component that is a `T`, which may be any interface; or null.
template <class T>
T* FindEnabled(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

/// Calls `visit` with each such component. It may add and destroy components.
template <class T, class Visit>
void ForEachEnabled(const SceneObject& object, const Visit& visit) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (T* found = dynamic_cast<T*>(&component)) visit(*found);
    }
}

/// Null for a root.
inline SceneObject* ParentOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->Owner() : nullptr;
}

}  // namespace engine
