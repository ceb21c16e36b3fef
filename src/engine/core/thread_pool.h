#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Runs jobs in posting order on worker threads, which are started as they are needed. A job that throws is
/// logged. Any thread may post.
class ThreadPool {
public:
    ~ThreadPool() { Shutdown(); }

    static ThreadPool& Shared();

    /// The most jobs that run at once; at least 1.
    void SetMaxThreads(int count);
    void Post(std::function<void()> job);
    /// Returns once no job waits or runs. Not for jobs to call.
    void WaitUntilIdle();

    /// Drops the jobs that have not begun and joins the workers. Jobs posted meanwhile are dropped too;
    /// afterwards the pool can be used again. Not for jobs to call.
    void Shutdown();
    /// True while `Shutdown` waits. A long job polls this and gives up.
    bool IsStopping() const { return m_stopping; }

private:
    void Work();
    void StartWorkerIfShort();
    bool IsJobReady() const { return !m_jobs.empty() && m_running < m_maxThreads; }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    size_t m_maxThreads = 4;
    size_t m_running = 0;
    std::atomic<bool> m_stopping = false;
};

}  // namespace engine
