#pragma once
// Addresses from the stored settings "GameServerIp", "AvatarServerIp" and "HttpApiIp", read on each use,
// with the scene's defaults where nothing is stored. A stored empty text is a value of its own.
#include "Scripts/Services/Net/Config/AbstractNetConfigObject.h"

namespace Services::Net::Config {

class StoredNetConfig final : public AbstractNetConfigObject {
public:
    StoredNetConfig() = default;
    StoredNetConfig(std::optional<std::string> defaultGameServer, std::optional<std::string> defaultAvatarServer,
                    std::optional<std::string> defaultHttpApi)
        : defaultGameServer(std::move(defaultGameServer)), defaultAvatarServer(std::move(defaultAvatarServer)),
          defaultHttpApi(std::move(defaultHttpApi)) {}

    std::optional<std::string> GameServerIp() const override;
    std::optional<std::string> AvatarServerIp() const override;
    std::optional<std::string> HttpApiIp() const override;

    // Each stores the address under its key and saves the stored settings at once.
    void GameServer(const std::string& newValue);
    void AvatarServer(const std::string& newValue);
    void HttpServer(const std::string& newValue);

    std::optional<std::string> defaultGameServer;
    std::optional<std::string> defaultAvatarServer;
    std::optional<std::string> defaultHttpApi;
};

} // namespace Services::Net::Config

ZUZEZ_TYPE_NAME(Services::Net::Config::StoredNetConfig, "Services.Net.Config.StoredNetConfig");
