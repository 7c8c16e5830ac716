#pragma once
// An HTTP server on 127.0.0.1 for tests, on a thread of its own. Answers by path:
//   /empty            200 with an empty body
//   /missing...       404
//   /stall...         reads the request and never answers
//   /trickle...       200 announcing TrickleBytes, then one byte of them every 20 ms of its own clock
//   /big              200 with a body of BigBytes
//   a path given to SetBody   200 with that body as JSON
//   a path given to SetRedirect   that status with that Location
//   anything else     200 with the request target as the body
// It records every request (target, and method, header fields in order and body) and counts the connections it holds
// open. With certificates it speaks https. Its Beast code is compiled once, in LoopbackHttpServer.cpp, not in every
// test that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport::Net {

// In TestCertificates.h: only a test that speaks https needs the TLS headers (which clash with the game's UI
// namespace).
struct TestCertificates;

class LoopbackHttpServer {
public:
    static constexpr std::size_t BigBytes = 64 * 1024;
    static constexpr std::size_t TrickleBytes = 1u << 20;

    explicit LoopbackHttpServer(const TestCertificates* certs = nullptr);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Base(const std::string& host = "127.0.0.1") const;
    std::uint16_t Port() const;
    std::vector<std::string> Targets() const;
    struct Request {
        std::string method, target;
        std::vector<std::pair<std::string, std::string>> fields; // as received, in order
        std::string body;
        // The value of the first field named `name` in any case, or "<absent>".
        std::string Field(const std::string& name) const;
    };
    std::vector<Request> Requests() const;
    int OpenConnections() const;
    // The JSON answer for `path` (the target without its query).
    void SetBody(const std::string& path, std::string body);
    // A redirect answer (301, 302, 303, 307, 308) for `path` (the target without its query).
    void SetRedirect(const std::string& path, int status, std::string location);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace TestSupport::Net
