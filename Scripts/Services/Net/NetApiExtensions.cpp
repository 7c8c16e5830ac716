/*
 * Starts the request and detaches its task, so the caller sees neither completion nor failure.
 */
#include "Scripts/Services/Net/NetApiExtensions.h"

void NetApiExtensions::RequestAndForget(INetApi& netApi, ZuzezNet::ClientMessageCode clientMessageCode,
                                        std::shared_ptr<const ZuzezNet::AbstractData> data) {
    netApi.Request(clientMessageCode, std::move(data)).Detach();
}
