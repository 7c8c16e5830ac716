#pragma once
// Process-wide network settings. Certificate verification itself is never optional: a CA file only adds
// to the system's trust store.
#include <cstddef>
#include <string>

namespace Platform::Net {

class NetOptions {
public:
    // A PEM file of extra trusted CAs for wss and https ("" for none).
    static std::string ExtraCaFile();
    static void SetExtraCaFile(std::string path);

    // HTTP: the time allowed to connect, the time a transfer may go without receiving a byte, and the
    // largest response body accepted.
    static double HttpConnectTimeoutSeconds();
    static double HttpStallTimeoutSeconds();
    static std::size_t HttpMaxResponseBytes();
    static void SetHttpTimeouts(double connectSeconds, double stallSeconds);
    static void SetHttpMaxResponseBytes(std::size_t bytes);

    // Back to the defaults (tests).
    static void Reset();

    static constexpr double DefaultHttpConnectTimeoutSeconds = 10;
    static constexpr double DefaultHttpStallTimeoutSeconds = 30;
    static constexpr std::size_t DefaultHttpMaxResponseBytes = 8u << 20;
};

namespace detail {
// Adds the extra CA file (if any) to an OpenSSL SSL_CTX; false when the file could not be read.
bool AddExtraTrust(void* sslCtx);
} // namespace detail

} // namespace Platform::Net
