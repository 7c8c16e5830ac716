#pragma once
// A request/reply exchange with the game server as one awaitable call.
#include <concepts>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "ZuzezNet/AbstractData.h"

namespace Services::Net::NetMethods {

template <class T, class TData>
    requires std::derived_from<TData, ZuzezNet::AbstractData>
class INetMethod {
public:
    virtual ~INetMethod() = default;
    virtual Platform::Tasks::Task<T> ExecuteAsync(TData data, Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Services::Net::NetMethods
