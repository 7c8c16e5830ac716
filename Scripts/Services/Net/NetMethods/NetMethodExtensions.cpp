/*
 * Supplies the decoders for integer and boolean replies and passes them to the generic Subscribe,
 * which checks the method and makes the binding. Both decoders go through ReadInt, so a change to
 * that read affects both kinds of reply.
 */
#include "Scripts/Services/Net/NetMethods/NetMethodExtensions.h"

namespace Services::Net::NetMethods {

namespace {

std::int32_t ReadInt(const ZuzezNet::Message& message) {
    // A fresh offset for each message, so no read continues from an earlier one.
    std::int64_t offset = 0;
    return ZuzezNet::IntData(ZuzezNet::ByteSpan(message.Data()), offset).Int();
}

const NetMethodExtensions::Decode<std::int32_t>& IntDecoder() {
    static const NetMethodExtensions::Decode<std::int32_t> decode = ReadInt;
    return decode;
}

const NetMethodExtensions::Decode<bool>& BoolDecoder() {
    static const NetMethodExtensions::Decode<bool> decode = [](const ZuzezNet::Message& message) {
        // 1 gives true; 0, 2 and -1 all give false.
        return ReadInt(message) == 1;
    };
    return decode;
}

} // namespace

void NetMethodExtensions::SubscribeInt(const std::shared_ptr<IMutable<std::int32_t>>& netMethod, INetApi& netApi,
                                       ZuzezNet::ServerMessageCode listenServerMessageCode) {
    Subscribe<std::int32_t>(netMethod, netApi, listenServerMessageCode, IntDecoder());
}

void NetMethodExtensions::SubscribeBool(const std::shared_ptr<IMutable<bool>>& netMethod, INetApi& netApi,
                                        ZuzezNet::ServerMessageCode listenServerMessageCode) {
    Subscribe<bool>(netMethod, netApi, listenServerMessageCode, BoolDecoder());
}

} // namespace Services::Net::NetMethods
