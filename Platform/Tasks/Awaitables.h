#pragma once
// Waits on the engine's loop. A cancelled wait resumes on the next frame with OperationCanceledException.
#include <coroutine>
#include <functional>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform::Tasks {

namespace detail {

// Shared shape of every engine wait: registers on suspend, forgets itself when its frame is destroyed.
class EngineWait {
public:
    explicit EngineWait(CancellationToken token) : token(std::move(token)) {}
    EngineWait(const EngineWait&) = delete;
    EngineWait& operator=(const EngineWait&) = delete;
    ~EngineWait();

    bool await_ready() noexcept;
    void await_resume();

protected:
    // Called once from await_suspend: registers the wait and the cancellation.
    void Arm(std::coroutine_handle<> h, WaitId id);
    void ResumeNow(std::coroutine_handle<> h) noexcept;

    CancellationToken token;
    WaitId wait = 0;
    CancellationRegistration registration;
    bool canceled = false;
    std::exception_ptr error;
};

class DelayAwaiter final : public EngineWait {
public:
    DelayAwaiter(double seconds, TimeBase base, CancellationToken token)
        : EngineWait(std::move(token)), seconds(seconds), base(base) {}
    void await_suspend(std::coroutine_handle<> h);

private:
    double seconds;
    TimeBase base;
};

class FrameAwaiter final : public EngineWait {
public:
    FrameAwaiter(bool endOfFrame, CancellationToken token) : EngineWait(std::move(token)), endOfFrame(endOfFrame) {}
    void await_suspend(std::coroutine_handle<> h);

private:
    bool endOfFrame;
};

class PollAwaiter final : public EngineWait {
public:
    PollAwaiter(std::function<bool()> predicate, CancellationToken token)
        : EngineWait(std::move(token)), predicate(std::move(predicate)) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);

private:
    std::function<bool()> predicate;
};

} // namespace detail

// `seconds` of game time (scaled) or real time; a delay of 0 or less still waits for the next frame.
inline detail::DelayAwaiter Delay(double seconds, TimeBase base = TimeBase::Game, CancellationToken token = {}) {
    return detail::DelayAwaiter(seconds, base, std::move(token));
}
inline detail::DelayAwaiter Delay(double seconds, CancellationToken token) {
    return detail::DelayAwaiter(seconds, TimeBase::Game, std::move(token));
}
// The next frame's wait step.
inline detail::FrameAwaiter NextFrame(CancellationToken token = {}) {
    return detail::FrameAwaiter(false, std::move(token));
}
// After this frame has been drawn.
inline detail::FrameAwaiter EndOfFrame(CancellationToken token = {}) {
    return detail::FrameAwaiter(true, std::move(token));
}
// Tested now, then once per frame; continues when `predicate` holds.
// The predicate must be a named object: g++ 12 destroys a lambda written inside a co_await expression
// twice (its captures would be released early), so `auto ready = [..] {..}; co_await WaitUntil(ready);`.
template <class Predicate>
detail::PollAwaiter WaitUntil(Predicate&& predicate, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<Predicate>,
                  "name the predicate first: a lambda inside co_await is destroyed twice by g++ 12");
    return detail::PollAwaiter(std::function<bool()>(std::forward<Predicate>(predicate)), std::move(token));
}
template <class Predicate>
detail::PollAwaiter WaitWhile(Predicate&& predicate, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<Predicate>,
                  "name the predicate first: a lambda inside co_await is destroyed twice by g++ 12");
    return detail::PollAwaiter(
        std::function<bool()>([p = std::forward<Predicate>(predicate)]() mutable { return !p(); }), std::move(token));
}

// Waits for every task; rethrows the first failure once all have ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class... T>
Task<void> WhenAll(Task<T>... tasks) {
    std::exception_ptr first;
    auto one = [&first](auto& task) -> Task<void> {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    std::vector<Task<void>> all{one(tasks)...};
    co_await WhenAll(std::move(all));
    if (first) std::rethrow_exception(first);
}

// Completes with the index of the first task to end (failed or not).
Task<int> WhenAny(std::vector<Task<void>> tasks);

// Starts every branch with a token of its own and completes with the index of the first to end; the other
// branches are then cancelled.
Task<int> WhenAny(CancellationToken token, std::vector<std::function<Task<void>(CancellationToken)>> branches);

// A value at hand as a finished task.
template <class T>
Task<std::decay_t<T>> AsTaskResult(T&& value) {
    return Task<std::decay_t<T>>::FromResult(std::forward<T>(value));
}

} // namespace Platform::Tasks
