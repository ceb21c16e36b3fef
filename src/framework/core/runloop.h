#pragma once

#include <memory>
#include <typeindex>

#include "engine/scene/component.h"

namespace Zol {

/// A message for the `Runloop`.
class RunloopObserver {
public:
    virtual ~RunloopObserver() = default;

    /// The message's work, on the main thread.
    virtual void Operate() {}
    /// Lets go of what the message holds, before it is kept for reuse.
    virtual void Reset() {}
};

/// Where worker threads hand their results to the main thread. Each frame it runs every posted message in
/// posting order, those posted meanwhile too. A message that throws is logged and dropped.
/// Any thread may call the static operations, but for `Instance`.
class Runloop : public engine::Component {
public:
    using Message = std::shared_ptr<RunloopObserver>;

    /// The most messages of one type that are kept for reuse.
    static constexpr size_t MaxRecycle = 64;

    /// The run loop that woke last. Without one, it makes one on an object "Runloop".
    static engine::Ref<Runloop> Instance();

    /// Posts a message. It is dropped once a run loop has been destroyed.
    static void Add(Message observer);

    /// A kept message, or else a new one; null once a run loop has been destroyed.
    template <class T>
    static std::shared_ptr<T> Create() {
        if (IsDestroyed()) return nullptr;
        const Message kept = CreateObserverFromRecycle(typeid(T));
        return kept ? std::static_pointer_cast<T>(kept) : std::make_shared<T>();
    }

    static void AddObserver(Message observer);
    /// These three answer null when there is no such message.
    static Message Front();
    static Message Pop();
    static Message CreateObserverFromRecycle(std::type_index type);
    static void RecycleObserver(Message observer);

private:
    static bool IsDestroyed();

    void WhenAwake() override;
    void EveryFrame() override;
    void WhenDestroyed() override;
};

}  // namespace Zol
