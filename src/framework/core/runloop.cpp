#include "framework/core/runloop.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/scene/world.h"
#include "framework/core/log.h"

namespace Zol {
namespace {

using Queue = std::deque<Runloop::Message>;

/// Exists in a world in which a run loop has woken.
class RunMark : public engine::System {};

const std::thread::id kMainThread = std::this_thread::get_id();

engine::Ref<Runloop> s_instance;
std::atomic<bool> s_isDestroy = false;

// The queues are no members, so that a worker never touches a component that may be going away.
std::mutex s_lock;
Queue s_queue;
std::unordered_map<std::type_index, Queue> s_recycled;

Runloop::Message TakeFirst(Queue& queue) {
    if (queue.empty()) return nullptr;
    Runloop::Message first = std::move(queue.front());
    queue.pop_front();
    return first;
}

/// A new world is a new run: one in which no run loop has woken yet, whatever became of the last world's.
bool IsNewRun() {
    return engine::World::Exists() && !engine::World::Current().Find<RunMark>();
}

}  // namespace

engine::Ref<Runloop> Runloop::Instance() {
    if (!s_instance) {
        engine::SceneObject& object = engine::SceneObject::Create("Runloop");
        // Going down with a scene would silence every worker for the rest of the run.
        object.KeepAcrossScenes();
        object.AddComponent<Runloop>();
    }
    return s_instance;
}

void Runloop::Add(Message observer) {
    if (IsDestroyed()) return;
    if (std::this_thread::get_id() == kMainThread && engine::World::Exists()) Instance();
    AddObserver(std::move(observer));
}

void Runloop::AddObserver(Message observer) {
    const std::lock_guard lock(s_lock);
    if (observer && !s_isDestroy) s_queue.push_back(std::move(observer));
}

Runloop::Message Runloop::Front() {
    const std::lock_guard lock(s_lock);
    return s_queue.empty() ? nullptr : s_queue.front();
}

Runloop::Message Runloop::Pop() {
    const std::lock_guard lock(s_lock);
    return TakeFirst(s_queue);
}

Runloop::Message Runloop::CreateObserverFromRecycle(std::type_index type) {
    const std::lock_guard lock(s_lock);
    return TakeFirst(s_recycled[type]);
}

void Runloop::RecycleObserver(Message observer) {
    if (!observer) return;
    // Outside the lock: what the message lets go of may post another.
    RunloopObserver& message = *observer;
    message.Reset();
    const std::lock_guard lock(s_lock);
    Queue& kept = s_recycled[typeid(message)];
    if (kept.size() < MaxRecycle) kept.push_back(std::move(observer));
}

bool Runloop::IsDestroyed() {
    if (std::this_thread::get_id() == kMainThread && IsNewRun()) s_isDestroy = false;
    return s_isDestroy;
}

void Runloop::WhenAwake() {
    if (IsNewRun()) s_isDestroy = false;
    engine::World::Current().Get<RunMark>();
    s_instance = this;
}

void Runloop::EveryFrame() {
    while (Message message = Pop()) {
        try {
            message->Operate();
            RecycleObserver(std::move(message));
        } catch (const std::exception& failure) {
            Log::Error("A run-loop message failed:", failure.what());
        }
    }
}

void Runloop::WhenDestroyed() {
    s_isDestroy = true;
    while (Pop()) continue;
}

}  // namespace Zol
