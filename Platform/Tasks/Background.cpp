/*
 * Runs posted jobs one by one on a single thread that the first post starts. Posting, counting,
 * stopping and the loop share the queue under one mutex, and the loop sleeps on the condition
 * variable until there is a job or a stop.
 */
#include "Platform/Tasks/Background.h"

namespace Platform::Tasks {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard guard(lock);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void BackgroundWorker::Post(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard guard(lock);
        jobs.push_back(std::move(job));
    }
    // The job is queued before the thread starts, so a new loop finds it through its wait
    // condition even when the notify comes too early.
    if (!thread.joinable()) thread = std::thread([this] { Loop(); });
    wake.notify_one();
}

std::size_t BackgroundWorker::Waiting() {
    std::lock_guard guard(lock);
    return jobs.size();
}

BackgroundWorker& BackgroundWorker::Current() { return Engine::CurrentService<BackgroundWorker>(); }

void BackgroundWorker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            // Moved out so that the job runs with the mutex released and posting does not wait for
            // it.
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // A job hands its own failure back; one that still throws must not end the process.
        try {
            job();
        } catch (...) {}
    }
}

} // namespace Platform::Tasks
