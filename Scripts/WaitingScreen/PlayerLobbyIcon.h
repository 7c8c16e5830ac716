#pragma once
// One seat of the search screen: a player's avatar, name and level, or the searching text while empty.
#include <optional>
#include <string>

#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace WaitingScreen {

class PlayerLobbyIcon final : public Platform::Component {
public:
    struct Params {
        Platform::Ref<Platform::SceneObject> avatar;
        Platform::Ref<Platform::UI::RawImage> image;
        Platform::Ref<Platform::UI::Text> name, level, search;
    };

    PlayerLobbyIcon() = default;
    explicit PlayerLobbyIcon(Params params) : params(std::move(params)) {}

    // A seat drawn by code under `parent`.
    static PlayerLobbyIcon& Build(Platform::SceneObject& parent, Platform::Vector2 position);

    void Set(Avatars::IAvatarLoader& loader, const ZuzezNet::PlayerInfoData& data);
    void Clear();
    void ShowInfo(bool show);

    std::string Name() const;
    // The seated player's id; none while the seat is empty.
    std::optional<std::int32_t> Id() const;

private:
    Params params;
    std::optional<ZuzezNet::PlayerInfoData> _playerInfoData;
};

} // namespace WaitingScreen
