/*
 * Builds one seat card of the waiting screen and switches it between a player's details and the
 * searching line. Build creates the parts and hands references to them to the component. Set fills
 * in a player and starts the avatar load, and Clear empties the seat again; both go through
 * ShowInfo, which keeps the two views exclusive. The stored player data tells whether the seat is
 * taken.
 */
#include "Scripts/WaitingScreen/PlayerLobbyIcon.h"

#include <fmt/format.h>

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace WaitingScreen {

namespace {
namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;
using Platform::Rendering::Color;

// Every text of a seat.
struct Texts {
    static constexpr const char* Level = "{0} ур.";
    static constexpr const char* Searching = "Поиск…";
};

// A seat's card on the 1920x1080 canvas, its parts from its centre: the round avatar, the name and level
// under it, or the searching line in their place.
struct Layout {
    static constexpr Platform::Vector2 card{300, 380};
    static constexpr int cardRadius = 34, cardEdge = 4;
    // The avatar spans y -45 to 155, the name -115 to -65 and the level -160 to -120, all within
    // the card's -190 to 190.
    static constexpr Look::Box avatar{{0, 55}, {200, 200}};
    static constexpr int avatarEdge = 5;
    // Leaves 10 units of the 200-unit frame on each side, more than its edge of 5.
    static constexpr Platform::Vector2 picture{180, 180};
    static constexpr Look::Box name{{0, -90}, {280, 50}};
    static constexpr int nameFont = 34;
    static constexpr Look::Box level{{0, -140}, {280, 40}};
    static constexpr int levelFont = 28;
    static constexpr Look::Box searching{{0, -20}, {280, 60}};
    static constexpr int searchingFont = 34;
};
} // namespace

PlayerLobbyIcon& PlayerLobbyIcon::Build(Platform::SceneObject& parent, Platform::Vector2 position) {
    auto& root = Controls::CreateRect(parent, "PlayerLobbyIcon", position, Layout::card);
    auto& card = Controls::CreateImage(root, "Card", Color::White(), {}, Layout::card);
    card.sprite =
        Look::RoundedRect(static_cast<int>(Layout::card.x), static_cast<int>(Layout::card.y), Layout::cardRadius,
                          Color::FromRgba8(24, 34, 50, 235), Look::PanelEdge, Layout::cardEdge);
    card.raycastTarget = false;
    auto& avatar = Controls::CreateRect(root, "Avatar", Layout::avatar.position, Layout::avatar.size);
    auto& frame = Controls::CreateImage(avatar, "Frame", Color::White(), {}, Layout::avatar.size);
    const int side = static_cast<int>(Layout::avatar.size.x);
    // A radius of half the side, 100 of 200, turns the rounded square into a circle.
    frame.sprite =
        Look::RoundedRect(side, side, side / 2, Color::FromRgba8(14, 20, 30), Look::PanelEdge, Layout::avatarEdge);
    frame.raycastTarget = false;
    auto& image = Controls::CreateRect(avatar, "Image", {}, Layout::picture).AddComponent<Platform::UI::RawImage>();
    image.raycastTarget = false;
    auto& name = Controls::CreateText(root, "Name", "", Layout::nameFont, Layout::name.position, Layout::name.size);
    name.fontStyle = Platform::Rendering::FontStyle::Bold;
    name.color = Look::TitleColor;
    name.raycastTarget = false;
    auto& level =
        Controls::CreateText(root, "Level", "", Layout::levelFont, Layout::level.position, Layout::level.size);
    level.color = Color::FromRgba8(232, 217, 168);
    level.raycastTarget = false;
    auto& search = Controls::CreateText(root, "Search", Texts::Searching, Layout::searchingFont,
                                        Layout::searching.position, Layout::searching.size);
    search.color = Color::FromRgba8(160, 176, 200);
    search.raycastTarget = false;
    // The avatar is passed as the object that holds both frame and picture, so switching it off
    // hides the two together.
    return root.AddComponent<PlayerLobbyIcon>(Params{avatar.Handle(), Platform::RefOf(&image), Platform::RefOf(&name),
                                                     Platform::RefOf(&level), Platform::RefOf(&search)});
}

void PlayerLobbyIcon::Set(Avatars::IAvatarLoader& loader, const ZuzezNet::PlayerInfoData& data) {
    ShowInfo(true);
    _playerInfoData = data;
    if (auto* t = params.name.Get()) t->text = data.Name().String();
    // The pattern is parsed at run time, and level 7 gives "7 ур.". A malformed pattern would
    // throw here instead of failing the build.
    if (auto* t = params.level.Get()) t->text = fmt::format(fmt::runtime(Texts::Level), data.Level().Int());
    auto image = params.image;
    // The picture stays disabled until the loader reports a texture, so the previous one is not
    // shown under the new name.
    if (auto* i = image.Get()) i->SetEnabled(false);
    // The callback holds the image reference and not this, and tests it again, because the image
    // may be gone by the time the load ends.
    loader.LoadAvatar(image, data.ID().Int(), [image](const Avatars::Texture&) {
        if (auto* i = image.Get()) i->SetEnabled(true);
    });
}

// Missing parts are skipped. The searching line gets the opposite state of the avatar, name and
// level, so it shows just when they are hidden.
void PlayerLobbyIcon::ShowInfo(bool show) {
    for (auto* part : {params.avatar.Get(), params.name ? &params.name->GameObject() : nullptr,
                       params.level ? &params.level->GameObject() : nullptr})
        if (part) part->SetActive(show);
    if (auto* t = params.search.Get()) t->GameObject().SetActive(!show);
}

// Drops the texture and name as well as hiding them, so Name returns empty text and Id no value
// for a free seat. The level text stays, hidden, until the next Set replaces it.
void PlayerLobbyIcon::Clear() {
    ShowInfo(false);
    _playerInfoData.reset();
    if (auto* i = params.image.Get()) i->texture.reset();
    if (auto* t = params.name.Get()) t->text.clear();
}

// Read from the label, not from the stored data, so it is empty when there is no label.
std::string PlayerLobbyIcon::Name() const { return params.name ? params.name->text : std::string(); }

// No value means that the seat is free, which keeps that state apart from any numeric ID.
std::optional<std::int32_t> PlayerLobbyIcon::Id() const {
    if (!_playerInfoData) return std::nullopt;
    return _playerInfoData->ID().Int();
}

} // namespace WaitingScreen
