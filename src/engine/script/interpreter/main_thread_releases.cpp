#include "engine/script/interpreter/main_thread_releases.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/script/interpreter/runtime.h"

namespace engine::detail {
namespace {

/// An object to release, with the reference to its runtime that keeps that alive meanwhile; or, without an
/// object, a runtime to delete.
struct Waiting {
    std::thread::id thread;
    std::shared_ptr<Runtime> runtime;
    void* object = nullptr;
    AngelScript::asITypeInfo* info = nullptr;
    std::unique_ptr<Runtime> ended;

    void CarryOut() {
        if (object) runtime->Engine().ReleaseScriptObject(object, info);
        runtime.reset();
        ended.reset();
    }
};

/// A thread may still let go of something while the process exits, so this is never destroyed.
struct Queue {
    std::mutex mutex;
    std::vector<Waiting> waiting;
    std::atomic<bool> isEmpty = true;
};

Queue& TheQueue() {
    static auto* queue = new Queue();
    return *queue;
}

void Add(Waiting waiting) {
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    queue.waiting.push_back(std::move(waiting));
    queue.isEmpty = false;
}

}  // namespace

void MainThreadReleases::Release(std::shared_ptr<Runtime> runtime, void* object,
                                 AngelScript::asITypeInfo* info) {
    const std::thread::id thread = runtime->Thread();
    if (std::this_thread::get_id() != thread) return Add({thread, std::move(runtime), object, info});
    runtime->Engine().ReleaseScriptObject(object, info);
    runtime.reset();
    CarryOut();
}

void MainThreadReleases::Delete(Runtime* runtime) {
    std::unique_ptr<Runtime> ended(runtime);
    const std::thread::id thread = runtime->Thread();
    if (std::this_thread::get_id() != thread) return Add({.thread = thread, .ended = std::move(ended)});
    ended.reset();
    CarryOut();
}

void MainThreadReleases::CarryOut() {
    Queue& queue = TheQueue();
    if (queue.isEmpty) return;
    std::vector<Waiting> mine;
    {
        const std::lock_guard lock(queue.mutex);
        const auto others = std::stable_partition(
            queue.waiting.begin(), queue.waiting.end(),
            [](const Waiting& item) { return item.thread == std::this_thread::get_id(); });
        mine.assign(std::make_move_iterator(queue.waiting.begin()), std::make_move_iterator(others));
        queue.waiting.erase(queue.waiting.begin(), others);
        queue.isEmpty = queue.waiting.empty();
    }
    // What these releases let go of in turn is released at once, on this thread.
    for (Waiting& item : mine) item.CarryOut();
}

void MainThreadReleases::CarryOutAtExit() {
    [[maybe_unused]] static const bool registered = std::atexit([] { CarryOut(); }) == 0;
}

}  // namespace engine::detail
