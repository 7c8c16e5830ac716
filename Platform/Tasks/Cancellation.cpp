/*
 * Spreads a cancel from a source to its tokens, callbacks and linked sources through one shared
 * state. Sources and tokens own that state, while registrations, timers and links from parent
 * tokens hold it weakly, so none of those keeps it alive. A manual cancel, an expired timer and a
 * cancelled parent all end in the same function, which takes effect once. The state has no lock.
 */
#include "Platform/Tasks/Cancellation.h"

#include <algorithm>

#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"

namespace Platform::Tasks {

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::uint64_t lastId = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    std::vector<CancellationRegistration> links;
    WaitId timer = 0;
};
} // namespace detail

namespace {
void CancelState(const std::shared_ptr<detail::CancelState>& state) {
    if (!state || state->cancelled) return;
    // Set before the callbacks run: a cancel from inside one returns at once, and a callback
    // registered meanwhile runs directly instead of joining a list that is no longer read.
    state->cancelled = true;
    if (state->timer) {
        if (auto* engine = Engine::TryCurrent()) engine->Cancel(state->timer);
        state->timer = 0;
    }
    // The list is taken out first, so callbacks can register or dispose without disturbing the
    // loop over it.
    auto callbacks = std::move(state->callbacks);
    state->callbacks.clear();
    std::vector<std::exception_ptr> errors;
    for (auto& [id, callback] : callbacks) {
        try {
            callback();
        } catch (...) { errors.push_back(std::current_exception()); }
    }
    if (!errors.empty()) throw System::AggregateException(std::move(errors));
}
} // namespace

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
        // The registration held so far ends first; otherwise its callback would stay listed with
        // no handle left to remove it.
        Dispose();
        state = std::move(o.state);
        id = std::exchange(o.id, 0);
    }
    return *this;
}

void CancellationRegistration::Dispose() noexcept {
    if (id == 0) return;
    if (auto s = state.lock()) std::erase_if(s->callbacks, [this](const auto& entry) { return entry.first == id; });
    id = 0;
    state.reset();
}

bool CancellationToken::IsCancellationRequested() const noexcept { return state && state->cancelled; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw System::OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state) return {};
    if (state->cancelled) {
        callback();
        return {};
    }
    // Ids start at 1, which leaves 0 to mark an empty registration that has nothing to dispose.
    auto id = ++state->lastId;
    state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(state, id);
}

CancellationTokenSource::CancellationTokenSource() : state(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancelState> weak = source.state;
    for (const auto& token : tokens) {
        // One cancelled parent settles the result, so the remaining tokens are not linked.
        if (token.IsCancellationRequested()) {
            source.Cancel();
            break;
        }
        // The new source's state owns the registrations, so they leave the parents' lists when it
        // goes. A token that cannot be cancelled gives an empty one.
        source.state->links.push_back(token.Register([weak] { CancelState(weak.lock()); }));
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept { return state->cancelled; }

void CancellationTokenSource::Cancel() { CancelState(state); }

void CancellationTokenSource::CancelAfter(double realSeconds) {
    if (state->cancelled) return;
    auto& engine = Engine::Current();
    if (state->timer) engine.Cancel(state->timer);
    std::weak_ptr<detail::CancelState> weak = state;
    state->timer = engine.Schedule(TimeBase::Real, realSeconds, [weak] {
        if (auto s = weak.lock()) {
            // Cleared before cancelling, because this wait is already firing and must not be
            // cancelled through the engine.
            s->timer = 0;
            CancelState(s);
        }
    });
}

// Leaves the flag and the callbacks alone, so Cancel still works afterwards.
void CancellationTokenSource::Dispose() noexcept {
    state->links.clear();
    if (state->timer) {
        if (auto* engine = Engine::TryCurrent()) engine->Cancel(state->timer);
        state->timer = 0;
    }
}

} // namespace Platform::Tasks
