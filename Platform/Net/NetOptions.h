#pragma once
// Network settings of the running engine: a new engine starts with the defaults. Main thread only; a
// request or connection takes what it needs when it starts, so the network thread never reads them.
// Certificate verification itself is never optional: a CA file only adds to the system's trust store.
#include <cstddef>
#include <string>

namespace Platform::Net {

class NetOptions {
public:
    static constexpr double DefaultHttpConnectTimeoutSeconds = 10;
    static constexpr double DefaultHttpStallTimeoutSeconds = 30;
    static constexpr std::size_t DefaultHttpMaxResponseBytes = 8u << 20;

    struct Values {
        std::string extraCaFile;
        double httpConnectTimeoutSeconds = DefaultHttpConnectTimeoutSeconds;
        double httpStallTimeoutSeconds = DefaultHttpStallTimeoutSeconds;
        std::size_t httpMaxResponseBytes = DefaultHttpMaxResponseBytes;
    };
    // The running engine's values; the defaults while no engine runs.
    static Values Current();

    // A PEM file of extra trusted CAs for wss and https ("" for none).
    static std::string ExtraCaFile() { return Current().extraCaFile; }
    // HTTP: the time allowed to connect, the time a transfer may go without receiving a byte, and the
    // largest response body accepted.
    static double HttpConnectTimeoutSeconds() { return Current().httpConnectTimeoutSeconds; }
    static double HttpStallTimeoutSeconds() { return Current().httpStallTimeoutSeconds; }
    static std::size_t HttpMaxResponseBytes() { return Current().httpMaxResponseBytes; }

    // The setters change the running engine's values: InvalidOperationException when no engine runs.
    static void SetExtraCaFile(std::string path);
    static void SetHttpTimeouts(double connectSeconds, double stallSeconds);
    static void SetHttpMaxResponseBytes(std::size_t bytes);
};

namespace detail {
// Adds the extra CA file (if any) to an OpenSSL SSL_CTX; false when the file could not be read.
bool AddExtraTrust(void* sslCtx, const std::string& caFile);
} // namespace detail

} // namespace Platform::Net
