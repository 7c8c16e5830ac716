#pragma once
// What the game server sends, reaching its listeners: each received frame becomes one job of the main-thread
// queue, so listeners hear messages one at a time, in arrival order. A code with a registered handler goes
// to it raw; every other known code is decoded and raised as its INetApi event. A failure while handling
// one message is logged as "Error on message" and never reaches the connection or the queue.
#include <map>
#include <memory>

#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/NetApiEvents.h"
#include "Scripts/Services/Net/NetMethods/IMutable.h"

namespace Services::Net {

class ServerMessageDispatch final : public std::enable_shared_from_this<ServerMessageDispatch> {
public:
    NetApiEvents events;

    // Queues the dispatch of `data`; a job that runs after this object is gone does nothing.
    void HandleMessage(ZuzezNet::Bytes data);
    // Decodes and hands on one frame, inside the error guard.
    void Dispatch(const ZuzezNet::Bytes& data);

    // A second handler for one code is an InvalidOperationException; the first stays.
    void SubscribeOn(ZuzezNet::ServerMessageCode serverMessageCode, INetApi::MessageHandler handler);
    // Where the replies to e-mail changes go.
    void SetNewEmailTarget(std::shared_ptr<NetMethods::IMutable<ZuzezNet::SetNewEmailResult>> target) {
        setNewEmail = std::move(target);
    }

private:
    void Handle(const ZuzezNet::Message& message);

    std::map<ZuzezNet::ServerMessageCode, INetApi::MessageHandler> subscribers;
    std::shared_ptr<NetMethods::IMutable<ZuzezNet::SetNewEmailResult>> setNewEmail;
};

} // namespace Services::Net
