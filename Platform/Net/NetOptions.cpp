#include "Platform/Net/NetOptions.h"

#include <openssl/ssl.h>

#include <mutex>

namespace Platform::Net {

namespace {
struct Values {
    std::string caFile;
    double connectTimeout = NetOptions::DefaultHttpConnectTimeoutSeconds;
    double stallTimeout = NetOptions::DefaultHttpStallTimeoutSeconds;
    std::size_t maxResponse = NetOptions::DefaultHttpMaxResponseBytes;
};
std::mutex lock;
Values& Current() {
    static Values values;
    return values;
}
} // namespace

std::string NetOptions::ExtraCaFile() {
    std::lock_guard guard(lock);
    return Current().caFile;
}
void NetOptions::SetExtraCaFile(std::string path) {
    std::lock_guard guard(lock);
    Current().caFile = std::move(path);
}
double NetOptions::HttpConnectTimeoutSeconds() {
    std::lock_guard guard(lock);
    return Current().connectTimeout;
}
double NetOptions::HttpStallTimeoutSeconds() {
    std::lock_guard guard(lock);
    return Current().stallTimeout;
}
std::size_t NetOptions::HttpMaxResponseBytes() {
    std::lock_guard guard(lock);
    return Current().maxResponse;
}
void NetOptions::SetHttpTimeouts(double connectSeconds, double stallSeconds) {
    std::lock_guard guard(lock);
    Current().connectTimeout = connectSeconds;
    Current().stallTimeout = stallSeconds;
}
void NetOptions::SetHttpMaxResponseBytes(std::size_t bytes) {
    std::lock_guard guard(lock);
    Current().maxResponse = bytes;
}
void NetOptions::Reset() {
    std::lock_guard guard(lock);
    Current() = Values{};
}

bool detail::AddExtraTrust(void* sslCtx) {
    std::string file = NetOptions::ExtraCaFile();
    if (file.empty()) return true;
    return SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(sslCtx), file.c_str(), nullptr) == 1;
}

} // namespace Platform::Net
