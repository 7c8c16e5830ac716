#pragma once
// Where the games against bots take their opponents from (the single-player lobby, the opponent search)
// and the avatar loader the pictures of negative ids. BotFactory is the scene's one implementation.
#include <cstdint>
#include <memory>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Rendering/Texture.h"
#include "Scripts/Player/BotProfile.h"

class IBotProvider {
public:
    virtual ~IBotProvider() = default;
    // `count` opponents with distinct names, ids -1, -2, ... from the positions of their names. A count of
    // 0 or less gives none; more than there are names is an ArgumentOutOfRangeException.
    virtual std::vector<std::shared_ptr<Player::BotProfile>> GetRandomBots(int count) = 0;
    // A new picture for a bot id at every call; the same id always shows the same picture.
    virtual std::shared_ptr<Platform::Rendering::Texture> GetRandomAvatar(std::int32_t id) = 0;
};

ZUZEZ_TYPE_NAME(IBotProvider, "IBotProvider");
