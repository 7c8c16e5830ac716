/*
 * Lets callers await a value without knowing which message codes fetch it.
 */
#pragma once
// A request/reply query without payload.
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Services::Net::NetProperties {

template <class T>
class INetProperty {
public:
    virtual ~INetProperty() = default;
    // A task, since the answer may come later or fail.
    virtual Platform::Tasks::Task<T> ValueAsync(Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Services::Net::NetProperties
