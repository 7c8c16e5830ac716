#pragma once
// The own avatar: follows every login success, changes the picture through the image picker and the
// upload, and shows what any PlayerAvatar announces through AvatarUpdated.
#include <cstdint>
#include <functional>
#include <string>

#include "Common/System/Event.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Avatars {

// The loader must outlive the avatar; the server client is held weakly.
struct PlayerAvatarContext final : Tolvix::Framework::Context::Record<PlayerAvatarContext> {
    Platform::Ref<INetApi> NetApi;
    IAvatarLoader* AvatarLoader;

    PlayerAvatarContext(Platform::Ref<INetApi> netApi, IAvatarLoader* avatarLoader)
        : NetApi(std::move(netApi)), AvatarLoader(avatarLoader) {}
    ZUZEZ_RECORD("Context", NetApi, AvatarLoader)
};

// How a change of the own picture ended, for the control that started it.
enum class AvatarChange { Uploaded, Cancelled, Unreadable, PickerUnavailable, ConnectionLost, Refused };

class PlayerAvatar : public Tolvix::Framework::Nodes::NodeBehaviour<PlayerAvatarContext> {
public:
    using Context = PlayerAvatarContext;
    ZUZEZ_CONTEXTFUL_NAME("Avatars.PlayerAvatar")

    static constexpr const char* PickerTitle = "Select Image";

    // Set by the builder.
    Platform::Ref<Platform::UI::RawImage> rawImage;
    Platform::Ref<Platform::SceneObject> placeHolder;

    PlayerAvatar();

    // The own new picture, for every PlayerAvatar of the running engine.
    static System::Event<void(const Texture&)>& AvatarUpdated();

    // The own player id of the last login success; 0 before the first.
    std::int32_t Id() const noexcept { return id; }
    // Opens the image picker; a chosen picture, at most MaxAvatarSide pixels a side, is uploaded, then the own avatar
    // is downloaded afresh and announced through AvatarUpdated. Nothing is sent when the picker returns nothing.
    // `ended` hears how it went: at once without a picture, after the upload with one.
    void SelectAvatar(std::function<void(AvatarChange)> ended = {});
    // The texture, or the placeholder when there is none.
    void SetAvatar(const Texture& avatar);

    // The standard view: a placeholder drawn by code under the picture, `size` units square.
    static PlayerAvatar& Create(Platform::SceneObject& parent, std::string name, Platform::Vector2 position = {},
                                Platform::Vector2 size = {160, 160});

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;
    void OnDestroy() override;

private:
    void OnPicked(const Texture& picture, std::function<void(AvatarChange)> ended);

    std::int32_t id = 0;
    System::Subscription avatarUpdated;
    System::Subscription loginSuccess;
};

// The picture drawn for "no avatar": a head and shoulders on a soft disc. One shared texture.
const Texture& PlaceholderAvatarTexture();

} // namespace Avatars

ZUZEZ_TYPE_NAME(Avatars::PlayerAvatar, "Avatars.PlayerAvatar");
