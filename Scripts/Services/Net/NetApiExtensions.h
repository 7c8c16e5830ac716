#pragma once
#include <memory>

#include "Scripts/Services/Net/INetApi.h"

struct NetApiExtensions {
    // Hands the request to `netApi` and lets the send run on without waiting for it.
    static void RequestAndForget(INetApi& netApi, ZuzezNet::ClientMessageCode clientMessageCode,
                                 std::shared_ptr<const ZuzezNet::AbstractData> data);
};
