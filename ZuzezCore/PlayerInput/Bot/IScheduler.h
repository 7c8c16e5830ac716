#pragma once
#include <functional>

namespace ZuzezCore::PlayerInput::Bot {

// The host's main loop: the job runs exactly once, later, on the thread that drives the engine, never
// inside AddJob, and no earlier than `delay` seconds of game time.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    virtual void AddJob(std::function<void()> job, float delay) = 0;
};

} // namespace ZuzezCore::PlayerInput::Bot
