#pragma once
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "ZuzezCore/PlayerInput/Bot/IScheduler.h"

// The rules engine's scheduler on the main-thread job queue, in game time.
class MainThreadScheduler final : public ZuzezCore::PlayerInput::Bot::IScheduler {
public:
    void AddJob(std::function<void()> job, float delay) override {
        MainThreadDispatcher::AddJob(std::move(job), delay);
    }
    void AddJob(std::function<void()> job) { MainThreadDispatcher::AddJob(std::move(job)); }
};
