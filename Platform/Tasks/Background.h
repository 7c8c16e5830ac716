#pragma once
// Work that would hold a frame up (decoding a large picture) runs on the engine's worker thread; its result
// comes back to the main thread in a later frame, through a poll that the worker wakes the loop for.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Tasks {

// One worker thread per engine, started on first use, running its jobs in the order they were posted.
// Destroyed with the engine: the job running is finished, those still waiting are dropped.
class BackgroundWorker {
public:
    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Main thread only. A job must not touch the scene: it gets its inputs by value and hands back a result.
    void Post(std::function<void()> job);
    // Jobs posted and not yet started.
    std::size_t Waiting();
    // The running engine's.
    static BackgroundWorker& Current();

private:
    void Loop();

    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;
};

// Runs `work` on the worker and continues on the main thread with its result or its exception. A cancel
// stops the wait, not the work already started.
template <class T>
Task<T> RunInBackground(std::function<T()> work, CancellationToken token = {}) {
    struct Outcome {
        std::mutex lock;
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    BackgroundWorker::Current().Post([outcome, work = std::move(work)] {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(work());
        } catch (...) { error = std::current_exception(); }
        {
            std::lock_guard guard(outcome->lock);
            outcome->value = std::move(value);
            outcome->error = error;
            outcome->done = true;
        }
        Engine::WakeUp();
    });
    auto finished = [outcome] {
        std::lock_guard guard(outcome->lock);
        return outcome->done;
    };
    co_await WaitUntil(finished, std::move(token));
    if (outcome->error) std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

} // namespace Platform::Tasks
