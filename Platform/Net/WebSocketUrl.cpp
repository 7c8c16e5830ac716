/*
 * Splits a ws or wss URL into the parts a connection needs, throwing ArgumentException at the
 * first problem found. Parse works from left to right: scheme, authority, host and port, then
 * request target. HostHeader rebuilds its text from the parsed fields and relies on the ipv6 and
 * defaultPort flags that Parse sets.
 */
#include "Platform/Net/WebSocketUrl.h"

#include <algorithm>
#include <cctype>

#include "Common/System/Exception.h"

namespace Platform::Net {

namespace {
[[noreturn]] void Bad(const std::string& url, const std::string& why) {
    throw System::ArgumentException("Invalid WebSocket URL '" + url + "': " + why);
}
std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for most negative values, which
    // bytes of UTF-8 text can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

WebSocketUrl WebSocketUrl::Parse(const std::string& url) {
    WebSocketUrl out;
    out.text = url;
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) Bad(url, "no scheme.");
    std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "wss")
        out.secure = true;
    else if (scheme != "ws")
        Bad(url, "the scheme must be ws or wss.");
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) Bad(url, "it contains a space or a control character.");

    std::size_t start = schemeEnd + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) Bad(url, "user information is not supported.");

    std::string portText;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) Bad(url, "unclosed IPv6 address.");
        out.host = authority.substr(1, close - 1);
        out.ipv6 = true;
        std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') Bad(url, "unexpected text after the address.");
            portText = rest.substr(1);
            if (portText.empty()) Bad(url, "empty port.");
        }
    } else {
        // An IPv6 address needs brackets: "fe80::1" is cut at its first colon, leaving ":1", which
        // fails as a port.
        auto colon = authority.find(':');
        out.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) Bad(url, "empty port.");
        }
    }
    if (out.host.empty()) Bad(url, "no host.");

    out.port = out.secure ? 443 : 80;
    if (!portText.empty()) {
        // Five digits at most keep stoi from overflowing; 99999 still parses and then fails the
        // range check.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), ::isdigit)) Bad(url, "bad port.");
        int port = std::stoi(portText);
        if (port < 1 || port > 65535) Bad(url, "bad port.");
        // Compare before the next line overwrites the scheme's default: wss with 443 sets the
        // flag, ws with 443 clears it and HostHeader adds ":443".
        out.defaultPort = port == out.port;
        out.port = static_cast<std::uint16_t>(port);
    }

    if (end != std::string::npos) {
        std::string rest = url.substr(end);
        rest = rest.substr(0, rest.find('#'));
        if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
        out.target = rest;
    }
    return out;
}

std::string WebSocketUrl::HostHeader() const {
    std::string h;
    if (ipv6) h.push_back('[');
    h.append(host);
    if (ipv6) h.push_back(']');
    if (!defaultPort) {
        h.push_back(':');
        h.append(std::to_string(port));
    }
    return h;
}

} // namespace Platform::Net
