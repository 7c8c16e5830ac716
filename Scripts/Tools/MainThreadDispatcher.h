#pragma once
// The main-thread job queue. The queue itself is a step of the engine's frame (Platform::JobQueue, drained
// right after the components' updates); this component is the scene's handle on it, and its static
// operations work on the queue of the current engine.
#include <functional>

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

    // The dispatcher component of the current engine's scene, if one was placed there.
    static MainThreadDispatcher* Instance() noexcept;
    std::size_t Pending() const noexcept;

protected:
    void Awake() override;
    void OnDestroy() override;
};
