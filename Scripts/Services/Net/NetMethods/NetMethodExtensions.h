#pragma once
// Binds a net method or property to the server code of its reply, through the server client's one handler
// per code. A binding cannot be undone; it stops feeding once the net method is gone.
#include <cstdint>
#include <functional>
#include <memory>

#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/NetMethods/IMutable.h"

namespace Services::Net::NetMethods {

struct NetMethodExtensions {
    template <class T>
    using Decode = std::function<T(const ZuzezNet::Message&)>;

    // Every message of `listenServerMessageCode` is decoded and set into `netMethod`; a decoder that throws
    // leaves it unset.
    template <class T>
    static void Subscribe(const std::shared_ptr<IMutable<T>>& netMethod, INetApi& netApi,
                          ZuzezNet::ServerMessageCode listenServerMessageCode, Decode<T> decode) {
        if (!netMethod) throw System::ArgumentNullException("netMethod");
        netApi.SubscribeOn(listenServerMessageCode, [target = std::weak_ptr<IMutable<T>>(netMethod),
                                                     decode = std::move(decode)](const ZuzezNet::Message& message) {
            T value = decode(message);
            if (auto alive = target.lock()) alive->Set(std::move(value));
        });
    }

    // The IntData at the payload's start.
    static void SubscribeInt(const std::shared_ptr<IMutable<std::int32_t>>& netMethod, INetApi& netApi,
                             ZuzezNet::ServerMessageCode listenServerMessageCode);
    // True only for the IntData value 1.
    static void SubscribeBool(const std::shared_ptr<IMutable<bool>>& netMethod, INetApi& netApi,
                              ZuzezNet::ServerMessageCode listenServerMessageCode);
};

} // namespace Services::Net::NetMethods
