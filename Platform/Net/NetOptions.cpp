/*
 * Reads and changes the network settings held as a service of the running engine, and loads the
 * extra CA file into a TLS context.
 */
#include "Platform/Net/NetOptions.h"

#include <openssl/ssl.h>

#include <utility>

#include "Platform/Core/Engine.h"

namespace Platform::Net {

// Returns a copy, so a later setter does not affect a caller that already took its values.
NetOptions::Values NetOptions::Current() {
    if (Engine* engine = Engine::TryCurrent()) return engine->Service<Values>();
    return Values{};
}
void NetOptions::SetExtraCaFile(std::string path) { Engine::CurrentService<Values>().extraCaFile = std::move(path); }
void NetOptions::SetHttpTimeouts(double connectSeconds, double stallSeconds) {
    auto& values = Engine::CurrentService<Values>();
    values.httpConnectTimeoutSeconds = connectSeconds;
    values.httpStallTimeoutSeconds = stallSeconds;
}
void NetOptions::SetHttpMaxResponseBytes(std::size_t bytes) {
    Engine::CurrentService<Values>().httpMaxResponseBytes = bytes;
}

bool detail::AddExtraTrust(void* sslCtx, const std::string& caFile) {
    // No file counts as success; a file that fails to load gives false.
    if (caFile.empty()) return true;
    return SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(sslCtx), caFile.c_str(), nullptr) == 1;
}

} // namespace Platform::Net
