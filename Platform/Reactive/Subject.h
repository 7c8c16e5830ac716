#pragma once
// A source that passes on every value given to OnNext to its subscribers; it keeps no value.
#include <utility>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Platform/Reactive/IObservable.h"

namespace Platform::Reactive {

template <class T = Unit>
class Subject final : public IObservable<T>, public System::IDisposable {
public:
    using typename IObservable<T>::Handler;

    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        if (!disposed) next.Raise(value);
    }

    [[nodiscard]] System::Subscription Subscribe(Handler handler) override {
        if (disposed) return {};
        return next.Subscribe(std::move(handler));
    }

    // Ends every subscription; later values reach nobody.
    void Dispose() override {
        disposed = true;
        next.Clear();
    }
    bool IsDisposed() const noexcept { return disposed; }

private:
    bool disposed = false;
    System::Event<void(const T&)> next;
};

} // namespace Platform::Reactive
