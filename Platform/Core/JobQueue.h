#pragma once
// The main-thread job queue: a plain first-in-first-out list of jobs that the engine drains completely once
// per frame, after the components' updates.
#include <cstddef>
#include <functional>
#include <vector>

namespace Platform {

class JobQueue {
public:
    using Job = std::function<void()>;

    JobQueue() { jobs.reserve(256); }

    // Runs in the next drain (this frame's if it has not run yet). An empty job is skipped.
    void Add(Job job) { jobs.push_back(std::move(job)); }
    std::size_t Pending() const noexcept { return jobs.size() - head; }
    // Runs every job, those added during the drain included. A job that throws ends the drain: the jobs
    // behind it wait for the next one; its exception goes to the error log.
    void Drain();
    void Clear() noexcept;

private:
    // A ring that keeps its capacity, so queuing a job allocates nothing beyond the job.
    std::vector<Job> jobs;
    std::size_t head = 0;
};

} // namespace Platform
