#pragma once
// A configuration object whose values the scene sets; the kinds below decide where the addresses come from.
#include "Scripts/Services/Net/Config/INetConfig.h"

class AbstractNetConfigObject : public Services::Net::Config::INetConfig {
public:
    std::optional<std::string> GameServerIp() const override = 0;
    std::optional<std::string> AvatarServerIp() const override = 0;
    std::optional<std::string> HttpApiIp() const override = 0;
};

ZUZEZ_TYPE_NAME(AbstractNetConfigObject, "AbstractNetConfigObject");
