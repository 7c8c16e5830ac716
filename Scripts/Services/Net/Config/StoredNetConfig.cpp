/*
 * Reads and writes the endpoint addresses in the platform's settings store and caches none of
 * them. Getter and setter meet only through the key text, so both must spell a key alike or a
 * stored address is never read back.
 */
#include "Scripts/Services/Net/Config/StoredNetConfig.h"

#include "Platform/Storage/Settings.h"

namespace Services::Net::Config {

namespace {
std::optional<std::string> Stored(const char* key, const std::optional<std::string>& fallback) {
    auto& settings = Platform::Storage::Settings::Instance();
    // With default "a" and no key the result is "a"; after a store of "b" it is "b". With neither,
    // it is an empty optional, not an error.
    if (settings.HasKey(key)) return settings.GetString(key);
    return fallback;
}
void Store(const char* key, const std::string& value) {
    auto& settings = Platform::Storage::Settings::Instance();
    settings.SetString(key, value);
    settings.Save();
}
} // namespace

std::optional<std::string> StoredNetConfig::GameServerIp() const { return Stored("GameServerIp", defaultGameServer); }
std::optional<std::string> StoredNetConfig::AvatarServerIp() const {
    return Stored("AvatarServerIp", defaultAvatarServer);
}
std::optional<std::string> StoredNetConfig::HttpApiIp() const { return Stored("HttpApiIp", defaultHttpApi); }

void StoredNetConfig::GameServer(const std::string& newValue) { Store("GameServerIp", newValue); }
void StoredNetConfig::AvatarServer(const std::string& newValue) { Store("AvatarServerIp", newValue); }
void StoredNetConfig::HttpServer(const std::string& newValue) { Store("HttpApiIp", newValue); }

} // namespace Services::Net::Config
