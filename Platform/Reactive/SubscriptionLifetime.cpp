#include "Platform/Reactive/SubscriptionLifetime.h"

#include <memory>

#include "Platform/Reactive/ActionSubscription.h"

namespace Platform::Reactive {

namespace {
// Owned by the component's destruction callback; the returned handle refers to it weakly.
class LifeTie final : public ActionSubscription {
public:
    System::Subscription inner;
    Tasks::CancellationRegistration registration;

private:
    void OnEnd() noexcept override {
        inner.Dispose();
        registration.Dispose(); // may free this tie; nothing touches it afterwards
    }
};
} // namespace

System::Subscription AddTo(System::Subscription subscription, Component& component) {
    auto tie = std::make_shared<LifeTie>();
    tie->inner = std::move(subscription);
    auto handle = ActionSubscription::HandleOf(tie);
    // Runs at once when the component is already destroyed.
    auto registration = component.DestroyCancellationToken().Register([tie] { tie->Remove(nullptr); });
    if (!tie->Ended()) tie->registration = std::move(registration);
    return handle;
}

} // namespace Platform::Reactive
