#pragma once
// An observable value: a subscriber gets the current value at once, then every change. Setting the value
// it already holds notifies nobody.
#include <concepts>
#include <utility>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Platform/Reactive/IObservable.h"

namespace Platform::Reactive {

// What readers of a reactive property see.
template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
};

template <class T>
class ReactiveProperty : public IReadOnlyReactiveProperty<T>, public System::IDisposable {
public:
    using typename IObservable<T>::Handler;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return value; }

    // Stores `next` and notifies when it differs from the current value.
    void SetValue(T next)
        requires std::equality_comparable<T>
    {
        if (value == next) return;
        SetValueAndForceNotify(std::move(next));
    }

    // Stores `next` and notifies, also when it equals the current value.
    void SetValueAndForceNotify(T next) {
        value = std::move(next);
        if (disposed) return;
        // Handlers get a copy: one of them may set the value again or destroy this property.
        const T current = value;
        changed.Raise(current);
    }

    // Runs `handler` with the current value at once, then with every notified value.
    [[nodiscard]] System::Subscription Subscribe(Handler handler) override {
        if (disposed) return {};
        handler(value);
        return changed.Subscribe(std::move(handler));
    }

    // Ends every subscription; the value stays readable and settable, but nobody hears of it any more.
    void Dispose() override {
        disposed = true;
        changed.Clear();
    }
    bool IsDisposed() const noexcept { return disposed; }

private:
    T value{};
    bool disposed = false;
    System::Event<void(const T&)> changed;
};

} // namespace Platform::Reactive
