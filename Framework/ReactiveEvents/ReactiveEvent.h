#pragma once
// A trigger with a value: remembers the last value notified and hands it to its handlers. Every Notify
// notifies, also with an equal value.
#include <utility>

#include "Common/System/IDisposable.h"
#include "Framework/ReactiveEvents/IReadonlyReactiveEvent.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Tasks/Awaitables.h"

namespace Tolvix::Framework::ReactiveEvents {

template <class T>
class ReactiveEvent : public IReadonlyReactiveEvent<T>, public System::IDisposable {
public:
    using typename IReadonlyReactiveEvent<T>::Action;

    ReactiveEvent() = default;
    ReactiveEvent(const ReactiveEvent&) = delete;
    ReactiveEvent& operator=(const ReactiveEvent&) = delete;

    const T& Value() const override { return _reactiveProperty.Value(); }

    [[nodiscard]] System::Subscription Subscribe(Action action) override {
        return _reactiveProperty.Subscribe(std::move(action));
    }

    [[nodiscard]] System::Subscription SubscribeWithSkipFirst(Action action) override {
        return _reactiveProperty.Skip(1).Subscribe(std::move(action));
    }

    Platform::Tasks::Task<T> WaitNextEvent(Platform::Tasks::CancellationToken cancellationToken) override {
        bool triggered = false;
        T result{};
        auto subscription = SubscribeWithSkipFirst([&triggered, &result](const T& value) {
            result = value;
            triggered = true;
        });
        // `this` is not used past this point: the event may be gone before the wait ends.
        while (!triggered && !cancellationToken.IsCancellationRequested())
            co_await Platform::Tasks::NextFrame();
        subscription.Dispose();
        co_return result;
    }

    // Stores `value`, then runs every current handler with it (none after Dispose).
    void Notify(T value) { _reactiveProperty.SetValueAndForceNotify(std::move(value)); }

    // Ends every subscription; Value and Notify keep storing. A second call does nothing.
    void Dispose() override { _reactiveProperty.Dispose(); }

private:
    Platform::Reactive::ReactiveProperty<T> _reactiveProperty;
};

} // namespace Tolvix::Framework::ReactiveEvents
