#pragma once
// The HTTP API in miniature, on a loopback HTTP server: JSON answers by path, every other path answered
// with its own target (a 404 under /missing). Behind a wall of its own, as MiniGameServer.
#include <memory>
#include <string>
#include <vector>

namespace ServerClientTests {

class MiniApiServer {
public:
    MiniApiServer();
    ~MiniApiServer();

    std::string Base() const;
    void SetBody(const std::string& path, std::string body);
    // The request targets, in arrival order.
    std::vector<std::string> Targets() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace ServerClientTests
