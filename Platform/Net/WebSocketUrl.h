#pragma once
// A ws or wss URL taken apart: scheme, host, port and request target.
#include <cstdint>
#include <string>

namespace Platform::Net {

struct WebSocketUrl {
    std::string text;
    bool secure = false;
    std::string host; // without brackets for IPv6
    std::uint16_t port = 0;
    std::string target = "/";
    bool defaultPort = true;
    bool ipv6 = false;

    // Throws ArgumentException for a URL it cannot read or whose scheme is neither ws nor wss.
    static WebSocketUrl Parse(const std::string& url);
    // The Host header: the host, and the port when it is not the scheme's default.
    std::string HostHeader() const;
};

} // namespace Platform::Net
