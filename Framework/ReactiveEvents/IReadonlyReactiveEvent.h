#pragma once
#include <functional>

#include "Common/System/Event.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Tolvix::Framework::ReactiveEvents {

// What readers of a reactive event see.
template <class T>
class IReadonlyReactiveEvent {
public:
    using Action = std::function<void(const T&)>;

    virtual ~IReadonlyReactiveEvent() = default;
    // The last notified value; T's default before the first.
    virtual const T& Value() const = 0;
    // Runs `action` with Value at once, then with every notified value.
    [[nodiscard]] virtual System::Subscription Subscribe(Action action) = 0;
    // Runs `action` with every later notified value only.
    [[nodiscard]] virtual System::Subscription SubscribeWithSkipFirst(Action action) = 0;
    // The next notified value, seen on the first frame after it; T's default once the token is cancelled.
    virtual Platform::Tasks::Task<T> WaitNextEvent(Platform::Tasks::CancellationToken cancellationToken) = 0;
};

} // namespace Tolvix::Framework::ReactiveEvents
