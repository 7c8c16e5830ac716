#pragma once
// The avatar service of seats, lobby icons, leaderboard rows, profiles and the menu: downloads by player id,
// keeps every picture for the run, draws bots at once, uploads the player's own new picture. Views hold it as
// this interface so tests can stand a fake in its place.
#include <cstdint>
#include <functional>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"
#include "Scripts/Avatars/IAvatarStorage.h"

namespace Avatars {

// A picture is kept at most this many pixels on a side, the most an avatar is shown at (some 200 canvas
// units on a 4K screen): a 4096 x 4096 one keeps 1 MB, not 64. The own picked one is uploaded at it too.
inline constexpr int MaxAvatarSide = 512;

// How an upload of the own picture ended: the server took it, it could not be reached, or it refused the
// picture (an error status, or an address the token may not travel to).
enum class AvatarUpload { Sent, ConnectionLost, Refused };

class IAvatarLoader : public IAvatarStorage {
public:
    using IAvatarStorage::LoadAvatar;
    // Shows the picture in `image` and hands it to `loadedAvatar`: the callback first, then the image if it
    // still exists. The image is held weakly; a destroyed one is skipped.
    virtual void LoadAvatar(Platform::Ref<Platform::UI::RawImage> image, std::int32_t id,
                            AvatarCallback loadedAvatar = {}) = 0;
    // Sends `avatar` as the player's new picture; `onDone` runs when the request has ended, whatever the
    // outcome, and is told it.
    virtual void UploadAvatar(Texture avatar, std::function<void(AvatarUpload)> onDone) = 0;
    // Forgets the cached picture of `id`, so the next request downloads it again.
    virtual void ResetCacheForId(std::int32_t id) = 0;
};

// Sets the image to opaque white, then its texture.
struct Ext {
    static void Set(Platform::UI::RawImage& image, const Texture& texture) {
        image.color = Platform::Rendering::Color::White();
        image.texture = texture;
    }
};

} // namespace Avatars

ZUZEZ_TYPE_NAME(Avatars::IAvatarLoader, "Avatars.AvatarLoader");
