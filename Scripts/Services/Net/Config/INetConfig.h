#pragma once
// The three remote endpoints. Read on each use: a changed address takes effect at its next read.
#include <optional>
#include <string>

#include "Common/System/TypeName.h"

namespace Services::Net::Config {

class INetConfig {
public:
    virtual ~INetConfig() = default;
    // The game server's WebSocket URL.
    virtual std::optional<std::string> GameServerIp() const = 0;
    virtual std::optional<std::string> AvatarServerIp() const = 0;
    // The HTTP API's base address; queries join their path to it.
    virtual std::optional<std::string> HttpApiIp() const = 0;
};

} // namespace Services::Net::Config

ZUZEZ_TYPE_NAME(Services::Net::Config::INetConfig, "Services.Net.Config.INetConfig");
