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
} // namespace

PlayerLobbyIcon& PlayerLobbyIcon::Build(Platform::SceneObject& parent, Platform::Vector2 position) {
    auto& root = Controls::CreateRect(parent, "PlayerLobbyIcon", position, {300, 380});
    auto& card = Controls::CreateImage(root, "Card", Color::White(), {}, {300, 380});
    card.sprite = Look::RoundedRect(300, 380, 34, Color::FromRgba8(24, 34, 50, 235), Look::PanelEdge, 4);
    card.raycastTarget = false;
    auto& avatar = Controls::CreateRect(root, "Avatar", {0, 55}, {200, 200});
    auto& frame = Controls::CreateImage(avatar, "Frame", Color::White(), {}, {200, 200});
    frame.sprite = Look::RoundedRect(200, 200, 100, Color::FromRgba8(14, 20, 30), Look::PanelEdge, 5);
    frame.raycastTarget = false;
    auto& image = Controls::CreateRect(avatar, "Image", {}, {180, 180}).AddComponent<Platform::UI::RawImage>();
    image.raycastTarget = false;
    auto& name = Controls::CreateText(root, "Name", "", 34, {0, -90}, {280, 50});
    name.fontStyle = Platform::Rendering::FontStyle::Bold;
    name.color = Look::TitleColor;
    name.raycastTarget = false;
    auto& level = Controls::CreateText(root, "Level", "", 28, {0, -140}, {280, 40});
    level.color = Color::FromRgba8(232, 217, 168);
    level.raycastTarget = false;
    auto& search = Controls::CreateText(root, "Search", Texts::Searching, 34, {0, -20}, {280, 60});
    search.color = Color::FromRgba8(160, 176, 200);
    search.raycastTarget = false;
    return root.AddComponent<PlayerLobbyIcon>(Params{avatar.Handle(), Platform::RefOf(&image), Platform::RefOf(&name),
                                                     Platform::RefOf(&level), Platform::RefOf(&search)});
}

void PlayerLobbyIcon::Set(Avatars::IAvatarLoader& loader, const ZuzezNet::PlayerInfoData& data) {
    ShowInfo(true);
    _playerInfoData = data;
    if (auto* t = params.name.Get()) t->text = data.Name().String();
    if (auto* t = params.level.Get()) t->text = fmt::format(fmt::runtime(Texts::Level), data.Level().Int());
    auto image = params.image;
    if (auto* i = image.Get()) i->SetEnabled(false);
    loader.LoadAvatar(image, data.ID().Int(), [image](const Avatars::Texture&) {
        if (auto* i = image.Get()) i->SetEnabled(true);
    });
}

void PlayerLobbyIcon::ShowInfo(bool show) {
    for (auto* part : {params.avatar.Get(), params.name ? &params.name->GameObject() : nullptr,
                       params.level ? &params.level->GameObject() : nullptr})
        if (part) part->SetActive(show);
    if (auto* t = params.search.Get()) t->GameObject().SetActive(!show);
}

void PlayerLobbyIcon::Clear() {
    ShowInfo(false);
    _playerInfoData.reset();
    if (auto* i = params.image.Get()) i->texture.reset();
    if (auto* t = params.name.Get()) t->text.clear();
}

std::string PlayerLobbyIcon::Name() const { return params.name ? params.name->text : std::string(); }

std::optional<std::int32_t> PlayerLobbyIcon::Id() const {
    if (!_playerInfoData) return std::nullopt;
    return _playerInfoData->ID().Int();
}

} // namespace WaitingScreen
