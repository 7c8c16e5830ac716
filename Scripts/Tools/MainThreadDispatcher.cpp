#include "Scripts/Tools/MainThreadDispatcher.h"

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"

namespace {
MainThreadDispatcher*& Registered() {
    static MainThreadDispatcher* instance = nullptr;
    return instance;
}
} // namespace

MainThreadDispatcher::MainThreadDispatcher() {
    // Registered at creation, as a scene places it; an earlier one is replaced.
    Registered() = this;
    jobs.reserve(256);
}

void MainThreadDispatcher::Awake() { Registered() = this; }

void MainThreadDispatcher::OnDestroy() {
    if (Registered() == this) Registered() = nullptr;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() noexcept { return Registered(); }

MainThreadDispatcher& MainThreadDispatcher::Require() {
    auto* instance = Registered();
    if (!instance || instance->IsDestroyed())
        throw System::NullReferenceException("MainThreadDispatcher instance is null");
    return *instance;
}

void MainThreadDispatcher::Enqueue(Job job) { jobs.push_back(std::move(job)); }

void MainThreadDispatcher::AddJob(Job job) { Require().Enqueue(std::move(job)); }

void MainThreadDispatcher::AddJob(Job job, float delay) {
    auto& self = Require();
    auto host = Platform::RefOf(&self);
    self.Enqueue([host, job = std::move(job), delay]() mutable {
        Platform::Engine::Current().Schedule(Platform::TimeBase::Game, delay, [host, job = std::move(job)] {
            if (host) job();
        });
    });
}

void MainThreadDispatcher::AddJobOnNextFrame(Job job) {
    auto& self = Require();
    auto host = Platform::RefOf(&self);
    self.Enqueue([host, job = std::move(job)]() mutable {
        Platform::Engine::Current().AtEndOfFrame([host, job = std::move(job)] {
            if (host) job();
        });
    });
}

void MainThreadDispatcher::Update() { Drain(); }

void MainThreadDispatcher::Drain() {
    // The size is read again before every job: jobs added during the drain run in it.
    while (head < jobs.size()) {
        Job job = std::move(jobs[head]);
        ++head;
        if (!job) continue;
        try {
            job();
        } catch (...) {
            // The jobs behind it wait for the next frame.
            Platform::Debug::LogException(std::current_exception());
            break;
        }
    }
    if (head == jobs.size()) {
        jobs.clear();
        head = 0;
    } else if (head > 1024 && head * 2 > jobs.size()) {
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
}
