#pragma once
// Coroutine tasks. A task starts at once and runs synchronously to its first real wait; awaiting a finished
// task continues at once. A task nobody awaits is started with Detach(), which logs its failure.
// Suspended coroutines are destroyed with the engine, so none outlives the loop that would resume it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Common/System/Exception.h"

namespace Platform::Tasks {

namespace detail {

struct StateBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool done = false;
    bool detached = false;
    std::vector<std::function<void()>> onDone;

    // Marks the task done, runs the done callbacks, and hands back the awaiting coroutine (if any).
    std::coroutine_handle<> Finish() noexcept;
    void Resume() noexcept {
        if (auto next = Finish()) next.resume();
    }
    void Detach() noexcept;
    void WhenDone(std::function<void()> callback);
};

template <class T>
struct State : StateBase {
    std::optional<T> value;
};
template <>
struct State<void> : StateBase {};

// Every live coroutine frame, so that the engine can destroy the suspended ones when it shuts down.
struct FrameLink {
    FrameLink* prev = nullptr;
    FrameLink* next = nullptr;
    std::coroutine_handle<> frame;
    void Link(std::coroutine_handle<> handle) noexcept;
    void Unlink() noexcept;
};
void DestroySuspendedFrames() noexcept;
std::size_t LiveFrameCount() noexcept;

void LogUnobserved(const std::exception_ptr& error) noexcept;

template <class T>
struct Awaiter {
    std::shared_ptr<State<T>> state;
    std::coroutine_handle<> waiting;

    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        waiting = h;
        state->continuation = h;
    }
    T await_resume() {
        waiting = {};
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
    Awaiter(std::shared_ptr<State<T>> s) : state(std::move(s)) {}
    Awaiter(Awaiter&& o) noexcept : state(std::move(o.state)), waiting(std::exchange(o.waiting, {})) {}
    // A frame destroyed while it waits must never be resumed.
    ~Awaiter() {
        if (waiting && state && state->continuation == waiting) state->continuation = {};
    }
};

} // namespace detail

template <class T = void>
class [[nodiscard]] Task;

template <class T>
class TaskCompletionSource;

namespace detail {

// Frees the frame, then continues the awaiting coroutine directly.
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto keep = h.promise().state;
        h.destroy();
        auto next = keep->Finish();
        return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class T>
struct PromiseBase : FrameLink {
    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
    ~PromiseBase() { Unlink(); }
};

} // namespace detail

namespace detail {

// What every task handle has, whatever its result type.
template <class T>
class TaskHandle {
public:
    bool IsValid() const noexcept { return state != nullptr; }
    bool IsCompleted() const noexcept { return state && state->done; }
    bool IsFaulted() const noexcept { return IsCompleted() && state->error; }
    bool IsCanceled() const noexcept {
        return IsFaulted() && System::Holds<System::OperationCanceledException>(state->error);
    }
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !state->error; }
    std::exception_ptr Exception() const noexcept { return state ? state->error : nullptr; }

    void Detach() const {
        Check();
        state->Detach();
    }
    // Runs `callback` when the task ends (at once when it has).
    void WhenDone(std::function<void()> callback) const {
        Check();
        state->WhenDone(std::move(callback));
    }
    Awaiter<T> operator co_await() const {
        Check();
        return Awaiter<T>(state);
    }

protected:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<State<T>> state) : state(std::move(state)) {}
    void Check() const {
        if (!state) throw System::InvalidOperationException("The task is not valid.");
    }
    // Throws while the task runs and rethrows its failure.
    void CheckFinished() const {
        Check();
        if (!state->done) throw System::InvalidOperationException("The task has not completed yet.");
        if (state->error) std::rethrow_exception(state->error);
    }
    static std::shared_ptr<State<T>> Failed(std::exception_ptr error) {
        auto s = std::make_shared<State<T>>();
        s->error = std::move(error);
        s->done = true;
        return s;
    }

    std::shared_ptr<State<T>> state;
};

} // namespace detail

template <class T>
class [[nodiscard]] Task : public detail::TaskHandle<T> {
public:
    struct promise_type : detail::PromiseBase<T> {
        promise_type() { this->Link(std::coroutine_handle<promise_type>::from_promise(*this)); }
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& value) {
            this->state->value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::State<T>> state) : detail::TaskHandle<T>(std::move(state)) {}

    // The value of a finished task; rethrows its failure; InvalidOperationException while it runs.
    const T& Result() const {
        this->CheckFinished();
        return *this->state->value;
    }

    static Task FromResult(T value) {
        auto s = std::make_shared<detail::State<T>>();
        s->value.emplace(std::move(value));
        s->done = true;
        return Task(std::move(s));
    }
    static Task FromException(std::exception_ptr error) {
        return Task(detail::TaskHandle<T>::Failed(std::move(error)));
    }
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskHandle<void> {
public:
    struct promise_type : detail::PromiseBase<void> {
        promise_type() { this->Link(std::coroutine_handle<promise_type>::from_promise(*this)); }
        Task get_return_object() { return Task(this->state); }
        void return_void() noexcept {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::State<void>> state) : detail::TaskHandle<void>(std::move(state)) {}

    void Result() const { CheckFinished(); }

    static Task CompletedTask() {
        auto s = std::make_shared<detail::State<void>>();
        s->done = true;
        return Task(std::move(s));
    }
    static Task FromException(std::exception_ptr error) { return Task(Failed(std::move(error))); }
    static Task FromCanceled() { return FromException(std::make_exception_ptr(System::OperationCanceledException())); }
};

// A task completed from outside a coroutine (callbacks, events).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state(std::make_shared<detail::State<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state); }
    bool IsCompleted() const noexcept { return state->done; }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (state->done) return false;
        if constexpr (!std::is_void_v<T>) state->value.emplace(std::forward<U>(value)...);
        state->Resume();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (state->done) return false;
        state->error = std::move(error);
        state->Resume();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(System::OperationCanceledException())); }

private:
    std::shared_ptr<detail::State<T>> state;
};

} // namespace Platform::Tasks
