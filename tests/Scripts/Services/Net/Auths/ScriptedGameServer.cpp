/*
 * Forwards each call to a loopback WebSocket server held in Impl, which is created with the object
 * and destroyed with it.
 */
#include "ScriptedGameServer.h"

#include "TestSupport/Net/LoopbackWebSocketServer.h"

namespace TestSupport {

struct ScriptedGameServer::Impl {
    Net::LoopbackWebSocketServer server;
};

ScriptedGameServer::ScriptedGameServer() : impl(std::make_unique<Impl>()) {}
// Defaulted here and not in the header, because unique_ptr can delete Impl only where its type is
// complete.
ScriptedGameServer::~ScriptedGameServer() = default;

std::string ScriptedGameServer::Url() const { return impl->server.Url(); }
void ScriptedGameServer::Send(Bytes frame) { impl->server.Send(std::move(frame)); }
std::vector<ScriptedGameServer::Bytes> ScriptedGameServer::Received() const { return impl->server.Received(); }
std::size_t ScriptedGameServer::ReceivedCount() const { return impl->server.ReceivedCount(); }
int ScriptedGameServer::Accepted() const { return impl->server.Accepted(); }
int ScriptedGameServer::OpenConnections() const { return impl->server.OpenConnections(); }

} // namespace TestSupport
