/*
 * Builds a player panel from its size and later refreshes its parts. Create makes the objects and
 * then sets the view's references, which UpdateInfo and UpdateAvatar rely on.
 */
#include "Features/UI/Player/PlayerInfoView.h"

#include <fmt/format.h>

#include "Platform/UI/DefaultControls.h"

namespace Features::UI::Player {

// A missing label is skipped, and without a level the old level text stays. A level of 7 gives
// "Уровень 7".
void PlayerInfoView::UpdateInfo(const std::string& newName, std::optional<std::int32_t> newLevel) {
    if (auto* name = playerName.Get()) name->text = newName;
    if (newLevel)
        if (auto* label = level.Get()) label->text = fmt::format(fmt::runtime(LevelFormat), *newLevel);
}

void PlayerInfoView::UpdateAvatar(const Avatars::Texture& avatarTexture) { Avatar().SetAvatar(avatarTexture); }

Avatars::PlayerAvatar& PlayerInfoView::Avatar() const { return *playerAvatar; }

PlayerInfoView& PlayerInfoView::Create(Platform::SceneObject& parent, std::string name, Platform::Vector2 position,
                                       Platform::Vector2 size) {
    namespace DC = Platform::UI::DefaultControls;
    auto& root = DC::CreateRect(parent, std::move(name), position, size);
    // The avatar is a square as high as the panel, flush with its left edge: for 520x160 it is
    // centred at -260 + 80 = -180.
    const float side = size.y;
    auto& avatar = Avatars::PlayerAvatar::Create(root, "PlayerAvatar", {-size.x / 2 + side / 2, 0}, {side, side});
    // A gap of 20 separates the avatar from the texts. For 520x160 the width is 340 and the centre
    // 90, so the texts run from -80 to the right edge at 260.
    const float textWidth = size.x - side - 20;
    const float textX = -size.x / 2 + side + 20 + textWidth / 2;
    // The name's lower edge meets the level's upper edge at -0.045 of the height: 0.18 - 0.225 and
    // -0.22 + 0.175.
    auto& nameText = DC::CreateText(root, "Name", "", 40, {textX, side * 0.18f}, {textWidth, side * 0.45f});
    nameText.alignment = Platform::UI::TextAnchor::MiddleLeft;
    nameText.fontStyle = Platform::Rendering::FontStyle::Bold;
    auto& levelText = DC::CreateText(root, "Level", "", 30, {textX, -side * 0.22f}, {textWidth, side * 0.35f});
    levelText.alignment = Platform::UI::TextAnchor::MiddleLeft;
    levelText.color = Platform::Rendering::Color::FromRgba8(0xE8, 0xD9, 0xA8);
    auto& view = root.AddComponent<PlayerInfoView>();
    view.playerAvatar = Platform::RefOf(&avatar);
    view.playerName = Platform::RefOf(&nameText);
    view.level = Platform::RefOf(&levelText);
    return view;
}

} // namespace Features::UI::Player
