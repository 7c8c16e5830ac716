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

// The lobby's geometry on the 1920x1080 canvas, the panel's parts from the panel's centre.
struct Layout {
    // With its centre at -30 and a height of 640 the panel runs from y 290 down to -350, clear of
    // the header, whose bottom edge lies at 540 - 140 = 400.
    static constexpr Look::Box panel{{0, -30}, {1100, 640}};
    static constexpr int labelFont = 40;
    static constexpr Look::Box playersLabel{{0, 235}, {800, 60}};
    static constexpr Platform::Vector2 tableSizes{0, 140};
    static constexpr Look::Box rulesLabel{{0, 30}, {800, 60}};
    // Check rows are 520 wide, so these centres give -510 to 10 and 10 to 530: the rows meet
    // without overlapping and stay inside the panel's half width of 550.
    static constexpr Platform::Vector2 transfer{-250, -55}, attackOne{270, -55};
    static constexpr Look::Box start{{0, -215}, {520, 130}};
};

} // namespace

SinglePlayerLobbyCanvas& SinglePlayerLobbyCanvas::Build(Platform::SceneObject& parent) {
    auto& screen = Look::Screen(parent, "SinglePlayerLobbyCanvas");
    auto& header = Look::Header(screen, Texts::Title);
    auto& back = Look::BackButton(header, Texts::Back);

    auto& panel = PopupLook::Panel(screen, "Panel", Layout::panel.size, Layout::panel.position);
    Look::Label(panel, Texts::Players, Layout::labelFont, Layout::playersLabel.position, Layout::playersLabel.size)
        .color = PopupLook::TitleColor;
    // The row comes with size 2 already on, so a start with nothing touched still finds an active
    // toggle.
    auto& group = Look::TableSizes(panel, Layout::tableSizes);
    Look::Label(panel, Texts::Rules, Layout::labelFont, Layout::rulesLabel.position, Layout::rulesLabel.size).color =
        PopupLook::TitleColor;
    auto& transfer = Look::CheckToggle(panel, "Transferability", Texts::Transfer, Layout::transfer);
    // The label says the opposite of the rule. The toggle is passed on unchanged and StartGame
    // does the negation, so negating here as well would flip the rule.
    auto& attackOne = Look::CheckToggle(panel, "AttackOne", Texts::EverybodyThrows, Layout::attackOne);
    auto& start = Look::BigButton(panel, "StartGame", Texts::Start, "", Layout::start.position, Layout::start.size,
                                  PopupLook::ConfirmColor);

    // The controls all exist by now, so the lobby component is created with its references filled
    // in, ready for Init to subscribe to.
    Params params;
    params.startGame = Platform::RefOf(&start);
    params.backToMain = Platform::RefOf(&back);
    params.playerCount = Platform::RefOf(&group);
    params.attackOne = Platform::RefOf(&attackOne);
    params.transferability = Platform::RefOf(&transfer);
    auto& lobby = screen.AddComponent<SinglePlayerLobbyCanvas>(std::move(params));
    // Hidden last, because the components above have to be made on an active object.
    screen.SetActive(false);
    return lobby;
}

} // namespace Canvas
