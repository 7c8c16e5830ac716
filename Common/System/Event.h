#pragma once
// The one handler list of the game. Handlers run in subscription order; one removed during a raise is
// skipped, one added during a raise waits for the next; the first handler that throws ends the raise and
// the exception reaches the raiser. Raising allocates nothing. Subscriptions are move-only handles that
// stay safe to drop after the source is gone.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Common/System/IDisposable.h"

namespace System {

namespace detail {
class HandlerListBase {
public:
    virtual ~HandlerListBase() = default;
    virtual void Remove(void* slot) noexcept = 0;
};
} // namespace detail

// Ends its handler's subscription when disposed, reset or destroyed.
class Subscription final : public IDisposable {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerListBase> list, void* slot) : list(std::move(list)), slot(slot) {}
    Subscription(Subscription&& other) noexcept
        : list(std::move(other.list)), slot(std::exchange(other.slot, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            list = std::move(other.list);
            slot = std::exchange(other.slot, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() override { Dispose(); }

    void Dispose() noexcept override {
        if (!slot) return;
        if (auto l = list.lock()) l->Remove(slot);
        slot = nullptr;
        list.reset();
    }
    bool Active() const noexcept { return slot && !list.expired(); }

private:
    std::weak_ptr<detail::HandlerListBase> list;
    void* slot = nullptr;
};

// A lock type that does nothing, for lists used from the main thread only.
struct NoLock {
    void lock() noexcept {}
    void unlock() noexcept {}
};

template <class Signature, class Lock = NoLock>
class Event;

template <class... Args, class Lock>
class Event<void(Args...), Lock> {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) { return list->Add(std::move(handler)); }

    // Raises to every handler subscribed before this call.
    void Raise(Args... args) const {
        std::shared_ptr<List> keep = list; // a handler may destroy the owner of this event
        keep->Raise(std::numeric_limits<std::uint64_t>::max(), args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    // The point after every handler subscribed so far; RaiseUpTo(mark, ...) later reaches only those of them
    // still subscribed, for an answer owed to the listeners present when it was asked for.
    std::uint64_t Mark() const { return list->Mark(); }
    void RaiseUpTo(std::uint64_t mark, Args... args) const {
        std::shared_ptr<List> keep = list;
        keep->Raise(mark, args...);
    }

    std::size_t Count() const { return list->Count(); }
    bool Empty() const { return Count() == 0; }
    void Clear() { list->Clear(); }

private:
    struct Slot {
        Handler handler;
        bool alive = true;
        std::uint64_t order = 0;
    };

    class List final : public detail::HandlerListBase {
    public:
        Subscription Add(Handler handler) {
            std::lock_guard guard(lock);
            slots.push_back(std::make_unique<Slot>(Slot{std::move(handler), true, next++}));
            Slot* slot = slots.back().get();
            return Subscription(this->weak_from_this_list(), slot);
        }

        void Remove(void* target) noexcept override {
            std::lock_guard guard(lock);
            for (auto& s : slots) {
                if (s.get() == target) {
                    s->alive = false;
                    dirty = true;
                    break;
                }
            }
            CompactIfIdle();
        }

        void Clear() {
            std::lock_guard guard(lock);
            for (auto& s : slots)
                s->alive = false;
            dirty = true;
            CompactIfIdle();
        }

        std::size_t Count() {
            std::lock_guard guard(lock);
            std::size_t n = 0;
            for (auto& s : slots)
                n += s->alive ? 1 : 0;
            return n;
        }

        std::uint64_t Mark() {
            std::lock_guard guard(lock);
            return next;
        }

        void Raise(std::uint64_t mark, Args&... args) {
            std::size_t count;
            {
                std::lock_guard guard(lock);
                count = slots.size();
                ++depth;
            }
            struct Leave {
                List* self;
                ~Leave() {
                    std::lock_guard guard(self->lock);
                    --self->depth;
                    self->CompactIfIdle();
                }
            } leave{this};
            for (std::size_t i = 0; i < count; ++i) {
                Slot* slot;
                {
                    std::lock_guard guard(lock);
                    slot = slots[i].get();
                    if (slot->order >= mark) break;
                    if (!slot->alive) continue;
                }
                // Slots are never freed while a raise is in progress, so the handler stays valid.
                slot->handler(args...);
            }
        }

        std::weak_ptr<detail::HandlerListBase> weak_from_this_list() { return self; }
        std::weak_ptr<List> self;

    private:
        void CompactIfIdle() noexcept {
            if (depth != 0 || !dirty) return;
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
            dirty = false;
        }

        Lock lock;
        std::vector<std::unique_ptr<Slot>> slots;
        int depth = 0;
        bool dirty = false;
        std::uint64_t next = 0;
    };

    static std::shared_ptr<List> MakeList() {
        auto l = std::make_shared<List>();
        l->self = l;
        return l;
    }

    std::shared_ptr<List> list = MakeList();
};

// Main-thread event with a guarded handler list, for lists that other threads may change.
template <class Signature>
using SyncEvent = Event<Signature, std::recursive_mutex>;

} // namespace System
