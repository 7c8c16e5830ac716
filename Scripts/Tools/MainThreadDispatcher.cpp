/*
 * Hands work to the current engine's job queue, so the static calls need a running engine but no
 * dispatcher in the scene. The two deferred forms first queue a small wrapper; the drain runs it
 * and only then passes the real job to the engine's timer or end of frame.
 */
#include "Scripts/Tools/MainThreadDispatcher.h"

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Platform/Scene/Registered.h"

namespace {
Platform::JobQueue& Queue() {
    auto* engine = Platform::Engine::TryCurrent();
    // Adding a job without an engine throws, while Pending() reports 0.
    if (!engine) throw System::NullReferenceException("MainThreadDispatcher instance is null");
    return engine->Jobs();
}
} // namespace

MainThreadDispatcher::MainThreadDispatcher() {
    // Registered at creation, as a scene places it; an earlier one is replaced.
    if (Platform::Engine::TryCurrent()) Platform::Registered<MainThreadDispatcher>::Register(*this);
}

void MainThreadDispatcher::Awake() { Platform::Registered<MainThreadDispatcher>::Register(*this); }

void MainThreadDispatcher::OnDestroy() { Platform::Registered<MainThreadDispatcher>::Unregister(*this); }

MainThreadDispatcher* MainThreadDispatcher::Instance() noexcept {
    return Platform::Registered<MainThreadDispatcher>::Find();
}

std::size_t MainThreadDispatcher::Pending() const noexcept {
    auto* engine = Platform::Engine::TryCurrent();
    return engine ? engine->Jobs().Pending() : 0;
}

void MainThreadDispatcher::AddJob(Job job) { Queue().Add(std::move(job)); }

void MainThreadDispatcher::AddJob(Job job, float delay) {
    // The delay counts from the drain, not from this call. The lambda is mutable so that the
    // captured job can be moved out.
    Queue().Add([job = std::move(job), delay]() mutable {
        Platform::Engine::Current().Schedule(Platform::TimeBase::Game, delay, std::move(job));
    });
}

void MainThreadDispatcher::AddJobOnNextFrame(Job job) {
    Queue().Add([job = std::move(job)]() mutable { Platform::Engine::Current().AtEndOfFrame(std::move(job)); });
}
