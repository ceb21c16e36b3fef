#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/ui/event_system.h"
#include "widgets/touch/gesture.h"

namespace Gesture {

/// Base of the components that read the touches every frame and tell their handlers of one kind of gesture. A
/// gesture that begins over the UI is not told at all.
template <class T>
class BaseRecognizer : public engine::Component {
public:
    using Handler = engine::Delegate<void(const T&)>;

    void AddHandler(Handler handler) { m_handler.Add(std::move(handler)); }
    void RemoveHandler(const Handler& handler) { m_handler.Remove(handler); }
    void InvokeHandler(const T& gesture) const { m_handler(gesture); }

    /// Whether something on the layer "UI" lies under the point.
    bool IsOverUI(const engine::Vec2& position) {
        const auto* events = engine::World::Current().Find<engine::EventSystem>();
        if (!events) return false;
        events->RaycastAll(position, m_raycastResults);
        return std::any_of(
            m_raycastResults.begin(), m_raycastResults.end(),
            [](const engine::RaycastResult& hit) { return hit.object->Layer() == engine::kUiLayer; });
    }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}

    void Notify(EnumGesturePhase phase) {
        _gesture.phase = phase;
        InvokeHandler(_gesture);
    }

    /// The fingers have moved: tells of the start if that is still due, and answers whether a gesture runs.
    bool Continue() {
        if (_gesture.phase == EnumGesturePhase::kAwaked) {
            Notify(EnumGesturePhase::kStarted);
            _gesture.phase = EnumGesturePhase::kUpdated;
        }
        return _gesture.phase == EnumGesturePhase::kUpdated;
    }

    /// Tells of the end of the gesture, if there is one.
    void End() {
        if (_gesture.phase == EnumGesturePhase::kNone) return;
        if (_gesture.phase != EnumGesturePhase::kEnded) Notify(EnumGesturePhase::kEnded);
        _gesture.phase = EnumGesturePhase::kNone;
    }

    T _gesture;

private:
    void WhenAwake() final { OnAwake(); }
    void WhenStarted() final { OnStart(); }
    void EveryFrame() final { OnUpdate(); }

    engine::Multicast<const T&> m_handler;
    std::vector<engine::RaycastResult> m_raycastResults;
};

/// Tells of a finger that has not moved, once, when it lifts or a second one comes down.
class SingleTapRecognizer : public BaseRecognizer<SingleTapGesture> {
private:
    void OnUpdate() override;
};

/// Follows the first finger.
class SingleDragRecognizer : public BaseRecognizer<SingleDragGesture> {
public:
    void OnDragEnd() { End(); }

private:
    void OnUpdate() override;
};

/// Follows the distance between the first two fingers.
class DoublePinchRecognizer : public BaseRecognizer<DoublePinchGesture> {
public:
    void OnPinchEnd() { End(); }

private:
    void OnUpdate() override;
};

}  // namespace Gesture
