#pragma once
// A subscription handle whose end runs an action, for sources that are not handler lists (timers, ties to
// an owner's life). The handle refers to the state weakly; whoever keeps the source running owns it.
#include <functional>
#include <memory>
#include <utility>

#include "Common/System/Event.h"

namespace Platform::Reactive {

class ActionSubscription : public System::detail::HandlerListBase {
public:
    // A handle that ends `state` when disposed; the handle does not keep `state` alive.
    static System::Subscription HandleOf(const std::shared_ptr<ActionSubscription>& state) {
        return System::Subscription(std::weak_ptr<System::detail::HandlerListBase>(state), state.get());
    }

    void Remove(void*) noexcept override {
        if (ended) return;
        ended = true;
        OnEnd();
    }
    bool Ended() const noexcept { return ended; }

protected:
    virtual void OnEnd() noexcept = 0;

private:
    bool ended = false;
};

} // namespace Platform::Reactive
