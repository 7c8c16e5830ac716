#pragma once
// Cancellation sources and tokens. A source is a shared handle: copies cancel the same token.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Tasks {

namespace detail {
struct CancelState;
}

// Ends its callback's registration when disposed or destroyed; safe after the source is gone.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, std::uint64_t id)
        : state(std::move(state)), id(id) {}
    CancellationRegistration(CancellationRegistration&& o) noexcept
        : state(std::move(o.state)), id(std::exchange(o.id, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }
    void Dispose() noexcept;

private:
    std::weak_ptr<detail::CancelState> state;
    std::uint64_t id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default; // never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return state != nullptr; }
    // Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` on cancellation, or at once when already cancelled.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& o) const noexcept { return state == o.state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancelled when any of `tokens` is.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(state); }
    bool IsCancellationRequested() const noexcept;
    // Runs the callbacks in registration order; their exceptions come back together as AggregateException.
    void Cancel();
    // Cancels after `realSeconds` of real time on the engine's clock (the latest call wins).
    void CancelAfter(double realSeconds);
    // Drops the links to parent tokens and a pending CancelAfter.
    void Dispose() noexcept;

private:
    std::shared_ptr<detail::CancelState> state;
};

} // namespace Platform::Tasks
