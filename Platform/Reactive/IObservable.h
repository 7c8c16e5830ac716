#pragma once
// A source of values that handlers subscribe to. Handlers run on the thread that produces the value.
#include <functional>
#include <utility>

#include "Common/System/Event.h"
#include "Common/System/Exception.h"

namespace Platform::Reactive {

// The value of a source that only tells that something happened.
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
class SkipObservable;

template <class T>
class IObservable {
public:
    using Handler = std::function<void(const T&)>;

    virtual ~IObservable() = default;
    [[nodiscard]] virtual System::Subscription Subscribe(Handler handler) = 0;

    // This source without its first `count` values (per subscription). Subscribe to the result at once: it
    // refers to this source.
    SkipObservable<T> Skip(int count);
};

template <class T>
class SkipObservable final : public IObservable<T> {
public:
    using typename IObservable<T>::Handler;

    SkipObservable(IObservable<T>& source, int count) : source(&source), count(count) {
        if (count < 0) throw System::ArgumentOutOfRangeException("count");
    }

    [[nodiscard]] System::Subscription Subscribe(Handler handler) override {
        if (count == 0) return source->Subscribe(std::move(handler));
        return source->Subscribe([remaining = count, handler = std::move(handler)](const T& value) mutable {
            if (remaining > 0) {
                --remaining;
                return;
            }
            handler(value);
        });
    }

private:
    IObservable<T>* source;
    int count;
};

template <class T>
SkipObservable<T> IObservable<T>::Skip(int count) {
    return SkipObservable<T>(*this, count);
}

} // namespace Platform::Reactive
