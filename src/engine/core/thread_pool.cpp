/*
 * Queues jobs for worker threads, which are started up to a limit as the load grows. One mutex
 * guards the queue, the worker list and the running count, and is released while a job runs, so
 * jobs may post more. Stopping wakes the workers, which leave their loop without taking another
 * job.
 */
#include "engine/core/thread_pool.h"

#include <algorithm>
#include <utility>

#include "engine/core/console.h"

namespace engine {

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

void ThreadPool::SetMaxThreads(int count) {
    const std::lock_guard lock(m_mutex);
    m_maxThreads = static_cast<size_t>(std::max(count, 1));
    StartWorkerIfShort();
    m_wake.notify_all();
}

void ThreadPool::Post(std::function<void()> job) {
    const std::lock_guard lock(m_mutex);
    if (m_stopping) return;
    m_jobs.push_back(std::move(job));
    StartWorkerIfShort();
    m_wake.notify_one();
}

void ThreadPool::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && m_running == 0; });
}

void ThreadPool::Shutdown() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    // Both are moved out under the lock but joined and destroyed without it, since a worker needs
    // the mutex to leave and a dropped job's destructor may call `Post`.
    auto dropped = std::exchange(m_jobs, {});
    auto workers = std::exchange(m_workers, {});
    lock.unlock();

    m_wake.notify_all();
    for (std::thread& worker : workers) worker.join();
    // Comes before `m_stopping` is cleared, so that posts from these destructors are still
    // refused.
    dropped.clear();
    m_idle.notify_all();
    m_stopping = false;
}

void ThreadPool::StartWorkerIfShort() {
    // With 2 jobs running, 1 waiting and a limit of 4, this tops the workers up to 3, idle ones
    // included.
    while (!m_stopping && m_workers.size() < std::min(m_maxThreads, m_running + m_jobs.size())) {
        m_workers.emplace_back([this] { Work(); });
    }
}

void ThreadPool::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || IsJobReady(); });
        if (m_stopping) return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        ++m_running;
        lock.unlock();

        Console::Guard("Worker job", job);
        job = nullptr;  // What the job holds may post from its destructor.

        lock.lock();
        if (--m_running == 0 && m_jobs.empty()) m_idle.notify_all();
    }
}

}  // namespace engine
