/*
 * Makes a query out of a net method by sending EmptyData and forwarding Set to it. Nothing here
 * subscribes to the reply: the owner must route it to Set, or a call ends in TimeoutException
 * after 10 seconds of game time.
 */
#pragma once
// A request/reply query without payload, over a net method of its own.
#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "Scripts/Services/Net/NetProperties/IMutableNetProperty.h"
#include "ZuzezNet/EmptyData.h"

namespace Services::Net::NetProperties {

template <class T>
class MessageNetProperty : public IMutableNetProperty<T> {
public:
    using Method = NetMethods::MessageNetMethod<T, ZuzezNet::EmptyData>;

    MessageNetProperty(ZuzezNet::ClientMessageCode clientMessageCode, typename Method::RequestAction requestAction)
        : messageNetMethod(clientMessageCode, std::move(requestAction)) {}

    Platform::Tasks::Task<T> ValueAsync(Platform::Tasks::CancellationToken token) override {
        // Sends a new request on each call; an earlier answer is not reused.
        return messageNetMethod.ExecuteAsync(ZuzezNet::EmptyData(), std::move(token));
    }
    void Set(T value) override { messageNetMethod.Set(std::move(value)); }

    bool Waiting() const noexcept { return messageNetMethod.Waiting(); }

private:
    Method messageNetMethod;
};

} // namespace Services::Net::NetProperties
