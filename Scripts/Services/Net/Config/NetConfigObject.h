/*
 * Holds the three endpoints as optional fields, filled by the constructor or assigned afterwards,
 * and passes each read through one null check. Because the check comes at the read, a
 * default-constructed object is usable once the addresses that are actually read have been set.
 */
#pragma once
// Fixed addresses set by the scene; an address it lacks is a null-reference error when read.
#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Scripts/Services/Net/Config/AbstractNetConfigObject.h"

class NetConfigObject final : public AbstractNetConfigObject {
public:
    NetConfigObject() = default;
    NetConfigObject(std::optional<std::string> gameServerIp, std::optional<std::string> avatarServerIp,
                    std::optional<std::string> httpApiIp)
        : gameServerIp(std::move(gameServerIp)), avatarServerIp(std::move(avatarServerIp)),
          httpApiIp(std::move(httpApiIp)) {}

    std::optional<std::string> GameServerIp() const override { return Required(gameServerIp); }
    std::optional<std::string> AvatarServerIp() const override { return Required(avatarServerIp); }
    std::optional<std::string> HttpApiIp() const override { return Required(httpApiIp); }

    std::optional<std::string> gameServerIp;
    std::optional<std::string> avatarServerIp;
    std::optional<std::string> httpApiIp;

private:
    // Checks one field by itself: a missing avatar address does not stop the game server's address
    // from being read.
    static std::optional<std::string> Required(const std::optional<std::string>& field) {
        return DataDrivenDevelopment::Framework::Data::EnsureNotNull(field);
    }
};

ZUZEZ_TYPE_NAME(NetConfigObject, "NetConfigObject");
