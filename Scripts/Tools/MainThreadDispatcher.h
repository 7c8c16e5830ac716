#pragma once
// The main-thread job queue: drained completely once per frame, after the other components' updates.
#include <functional>
#include <vector>

#include "Platform/Scene/Component.h"

class MainThreadDispatcher final : public Platform::Component {
public:
    using Job = std::function<void()>;

    MainThreadDispatcher();

    // Runs in the next drain (this frame's if it has not run yet). An empty job is skipped.
    static void AddJob(Job job);
    // When the drain reaches it, waits `delay` seconds of game time, then runs `job` in the wait step.
    static void AddJob(Job job, float delay);
    // When the drain reaches it, runs `job` at the end of that frame.
    static void AddJobOnNextFrame(Job job);

    static MainThreadDispatcher* Instance() noexcept;
    std::size_t Pending() const noexcept { return jobs.size() - head; }

    int ExecutionOrder() const noexcept override { return 10000; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static MainThreadDispatcher& Require();
    void Enqueue(Job job);
    void Drain();

    // A ring that keeps its capacity, so queuing a job allocates nothing beyond the job.
    std::vector<Job> jobs;
    std::size_t head = 0;
};
