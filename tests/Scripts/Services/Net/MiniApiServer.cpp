/*
 * Forwards calls to a loopback HTTP server held behind a pointer, which keeps that server's header
 * out of this class's own.
 */
#include "MiniApiServer.h"

#include "TestSupport/Net/LoopbackHttpServer.h"

namespace ServerClientTests {

struct MiniApiServer::Impl {
    TestSupport::Net::LoopbackHttpServer server;
};

MiniApiServer::MiniApiServer() : impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
MiniApiServer::~MiniApiServer() = default;

std::string MiniApiServer::Base() const { return impl->server.Base(); }
void MiniApiServer::SetBody(const std::string& path, std::string body) { impl->server.SetBody(path, std::move(body)); }
std::vector<std::string> MiniApiServer::Targets() const { return impl->server.Targets(); }

} // namespace ServerClientTests
