/*
 * Completes the shared state of tasks and keeps a linked list of live coroutine frames. A
 * finishing task runs its callbacks and gives its awaiting coroutine back to the caller to resume.
 * Promises link their frame when built and unlink it when destroyed, which lets the remaining
 * frames be destroyed from the list.
 */
#include "Platform/Tasks/Task.h"

#include "Platform/Log/Debug.h"

namespace Platform::Tasks::detail {

std::coroutine_handle<> StateBase::Finish() noexcept {
    // Set before the callbacks, so a WhenDone made inside one runs at once instead of waiting in a
    // list nobody reads again.
    done = true;
    auto callbacks = std::move(onDone);
    onDone.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) { Debug::LogException(std::current_exception()); }
    }
    if (detached && error) LogUnobserved(error);
    return std::exchange(continuation, {});
}

void StateBase::Detach() noexcept {
    if (detached) return;
    detached = true;
    // A task still running is logged by Finish instead, so a failure is logged once in either
    // order.
    if (done && error) LogUnobserved(error);
}

void StateBase::WhenDone(std::function<void()> callback) {
    if (done)
        callback();
    else
        onDone.push_back(std::move(callback));
}

void LogUnobserved(const std::exception_ptr& error) noexcept {
    // Cancellation is how detached work is told to stop; it is not a failure.
    if (System::Holds<System::OperationCanceledException>(error)) return;
    Debug::LogException(error);
}

namespace {
FrameLink*& Head() {
    static FrameLink* head = nullptr;
    return head;
}
std::size_t& Count() {
    static std::size_t count = 0;
    return count;
}
} // namespace

void FrameLink::Link(std::coroutine_handle<> handle) noexcept {
    frame = handle;
    next = Head();
    if (next) next->prev = this;
    Head() = this;
    ++Count();
}

void FrameLink::Unlink() noexcept {
    // An empty frame marks a link outside the list; a repeated call leaves the count right.
    if (!frame) return;
    if (prev)
        prev->next = next;
    else
        Head() = next;
    if (next) next->prev = prev;
    prev = next = nullptr;
    frame = {};
    --Count();
}

void DestroySuspendedFrames() noexcept {
    while (FrameLink* head = Head()) {
        auto frame = head->frame;
        frame.destroy(); // the promise's destructor unlinks it
    }
}

std::size_t LiveFrameCount() noexcept { return Count(); }

} // namespace Platform::Tasks::detail
