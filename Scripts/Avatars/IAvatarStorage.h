#pragma once
// Where avatar pictures come from, by player id.
#include <cstdint>
#include <functional>
#include <memory>

#include "Common/System/TypeName.h"
#include "Platform/Rendering/Texture.h"

namespace Avatars {

using Texture = std::shared_ptr<Platform::Rendering::Texture>;
using AvatarCallback = std::function<void(const Texture&)>;

class IAvatarStorage {
public:
    virtual ~IAvatarStorage() = default;
    // Delivers the picture of `id` to `loadedAvatar` when it is available: at once for a bot or a cached
    // picture, later for a download.
    virtual void LoadAvatar(AvatarCallback loadedAvatar, std::int32_t id) = 0;
};

} // namespace Avatars

ZUZEZ_TYPE_NAME(Avatars::IAvatarStorage, "Avatars.IAvatarStorage");
