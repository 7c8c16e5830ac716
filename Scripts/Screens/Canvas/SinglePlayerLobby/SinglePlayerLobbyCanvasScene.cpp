// The single-player lobby's scene, with every text it shows.
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/ScreenLook.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"

namespace Canvas {

namespace {

namespace Look = Screens::Canvas::ScreenLook;
namespace PopupLook = UI::Popups::PopupLook;

struct Texts {
    static constexpr const char* Title = "Игра с ботами";
    static constexpr const char* Back = "‹ Меню";
    static constexpr const char* Players = "Игроков за столом";
    static constexpr const char* Rules = "Правила";
    static constexpr const char* Transfer = "Переводной";
    // On means the attack-one rule is off: everybody may throw in.
    static constexpr const char* EverybodyThrows = "Подкидывают все";
    static constexpr const char* Start = "Начать игру";
};

} // namespace

SinglePlayerLobbyCanvas& SinglePlayerLobbyCanvas::Build(Platform::SceneObject& parent) {
    auto& screen = Look::Screen(parent, "SinglePlayerLobbyCanvas");
    auto& header = Look::Header(screen, Texts::Title);
    auto& back = Look::BackButton(header, Texts::Back);

    auto& panel = PopupLook::Panel(screen, "Panel", {1100, 640}, {0, -30});
    Look::Label(panel, Texts::Players, 40, {0, 235}, {800, 60}).color = PopupLook::TitleColor;
    auto& group = Look::TableSizes(panel, {0, 140});
    Look::Label(panel, Texts::Rules, 40, {0, 30}, {800, 60}).color = PopupLook::TitleColor;
    auto& transfer = Look::CheckToggle(panel, "Transferability", Texts::Transfer, {-250, -55});
    auto& attackOne = Look::CheckToggle(panel, "AttackOne", Texts::EverybodyThrows, {270, -55});
    auto& start = Look::BigButton(panel, "StartGame", Texts::Start, "", {0, -215}, {520, 130}, PopupLook::ConfirmColor);

    Params params;
    params.startGame = Platform::RefOf(&start);
    params.backToMain = Platform::RefOf(&back);
    params.playerCount = Platform::RefOf(&group);
    params.attackOne = Platform::RefOf(&attackOne);
    params.transferability = Platform::RefOf(&transfer);
    auto& lobby = screen.AddComponent<SinglePlayerLobbyCanvas>(std::move(params));
    screen.SetActive(false);
    return lobby;
}

} // namespace Canvas
