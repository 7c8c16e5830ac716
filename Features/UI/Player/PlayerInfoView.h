#pragma once
// Name, level and avatar of one player.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/PlayerAvatar.h"

namespace Features::UI::Player {

class PlayerInfoView : public Platform::Component {
public:
    static constexpr const char* LevelFormat = "Уровень {0}";

    // Set by the builder.
    Platform::Ref<Avatars::PlayerAvatar> playerAvatar;
    Platform::Ref<Platform::UI::Text> playerName;
    Platform::Ref<Platform::UI::Text> level;

    // The name as given; the level text only when a level is given.
    void UpdateInfo(const std::string& newName, std::optional<std::int32_t> newLevel = std::nullopt);
    void UpdateAvatar(const Avatars::Texture& avatarTexture);
    Avatars::PlayerAvatar& Avatar() const;

    // The standard view: the avatar on the left, name and level beside it; `size` is the whole panel.
    static PlayerInfoView& Create(Platform::SceneObject& parent, std::string name, Platform::Vector2 position = {},
                                  Platform::Vector2 size = {520, 160});
};

} // namespace Features::UI::Player

ZUZEZ_TYPE_NAME(Features::UI::Player::PlayerInfoView, "Features.UI.Player.PlayerInfoView");
