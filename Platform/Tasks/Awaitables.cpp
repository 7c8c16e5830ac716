/*
 * Suspends coroutines on the engine's loop and combines tasks. An awaiter hands the engine a
 * callback through Arm, which also hooks up cancellation; when the callback fires, ResumeNow
 * continues the coroutine, and await_resume then returns or throws.
 */
#include "Platform/Tasks/Awaitables.h"

namespace Platform::Tasks {

namespace detail {

EngineWait::~EngineWait() {
    // A nonzero id means a callback holding this awaiter is still pending, and it must not outlive
    // the frame.
    if (wait)
        if (auto* engine = Engine::TryCurrent()) engine->Cancel(wait);
}

bool EngineWait::await_ready() noexcept {
    if (token.IsCancellationRequested()) {
        canceled = true;
        return true;
    }
    return false;
}

void EngineWait::await_resume() {
    registration.Dispose();
    if (error) std::rethrow_exception(error);
    if (canceled) throw System::OperationCanceledException();
}

void EngineWait::ResumeNow(std::coroutine_handle<> h) noexcept {
    wait = 0;
    h.resume(); // may destroy this awaiter: touch nothing after it
}

void EngineWait::Arm(std::coroutine_handle<> h, WaitId id) {
    wait = id;
    if (!token.CanBeCanceled()) return;
    // Cancelling swaps the pending wait for one on the next frame, so the coroutine does not
    // resume inside the canceller's call.
    registration = token.Register([this, h] {
        auto& engine = Engine::Current();
        engine.Cancel(wait);
        canceled = true;
        wait = engine.OnNextFrame([this, h] { ResumeNow(h); });
    });
}

void DelayAwaiter::await_suspend(std::coroutine_handle<> h) {
    Arm(h, Engine::Current().Schedule(base, seconds, [this, h] { ResumeNow(h); }));
}

void FrameAwaiter::await_suspend(std::coroutine_handle<> h) {
    auto& engine = Engine::Current();
    auto resume = [this, h] { ResumeNow(h); };
    Arm(h, endOfFrame ? engine.AtEndOfFrame(resume) : engine.OnNextFrame(resume));
}

bool PollAwaiter::await_ready() {
    if (EngineWait::await_ready()) return true;
    return predicate();
}

void PollAwaiter::await_suspend(std::coroutine_handle<> h) {
    Arm(h, Engine::Current().AddPoll([this, h] {
        try {
            if (!predicate()) return false;
        } catch (...) { error = std::current_exception(); }
        // A throwing predicate also ends the poll: await_resume rethrows the stored error.
        ResumeNow(h);
        return true;
    }));
}

} // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            // Tasks are awaited in order even after one fails; failures after the first are
            // dropped.
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<int> WhenAny(std::vector<Task<void>> tasks) {
    if (tasks.empty()) throw System::ArgumentException("The tasks argument contains no tasks.");
    TaskCompletionSource<int> winner;
    // The callbacks share one source, and TrySetResult lets only the first task to end set the
    // index.
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i)
        tasks[i].WhenDone([winner, i]() mutable { winner.TrySetResult(i); });
    co_return co_await winner.GetTask();
}

Task<int> WhenAny(CancellationToken token, std::vector<std::function<Task<void>(CancellationToken)>> branches) {
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({token});
    std::vector<Task<void>> tasks;
    tasks.reserve(branches.size());
    for (auto& branch : branches)
        tasks.push_back(branch(linked.Token()));
    // Passes a copy of the list, since the handles are needed below for detaching. A winner that
    // failed still yields its index here, not its exception.
    int index = co_await WhenAny(tasks);
    linked.Cancel();
    for (auto& task : tasks)
        task.Detach(); // the losers end cancelled; anything else is logged
    linked.Dispose();
    co_return index;
}

} // namespace Platform::Tasks
