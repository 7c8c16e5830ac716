// The search screen's scene, with every text it shows.
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Screens/Canvas/ScreenLook.h"

namespace Screens::Canvas {

namespace {

namespace PopupLook = UI::Popups::PopupLook;

struct Texts {
    static constexpr const char* Title = "Поиск соперников";
    static constexpr const char* Waiting = "Ждём, пока за стол сядут все игроки";
    static constexpr const char* Pot = "Банк";
    static constexpr const char* Leave = "Покинуть";
};

// The screen's geometry on the 1920x1080 canvas, from its centre.
struct Layout {
    static constexpr ScreenLook::Box waiting{{0, 330}, {1200, 60}};
    static constexpr int waitingFont = 36;
    // The row of seats, one card per seat of the table.
    static constexpr ScreenLook::Box seats{{0, 90}, {1600, 400}};
    static constexpr float seatsSpacing = 60;
    static constexpr ScreenLook::Box potLabel{{0, -190}, {400, 56}};
    static constexpr int potLabelFont = 38;
    static constexpr Platform::Vector2 pot{-20, -285};
    static constexpr float potScale = 1.3f;
    static constexpr ScreenLook::Box leave{{0, -440}, {360, 100}};
};

} // namespace

SearchPlayerCanvas& SearchPlayerCanvas::Build(Platform::SceneObject& parent) {
    auto& screen = ScreenLook::Screen(parent, "SearchPlayerCanvas");
    ScreenLook::Header(screen, Texts::Title);
    ScreenLook::Label(screen, Texts::Waiting, Layout::waitingFont, Layout::waiting.position, Layout::waiting.size);
    // Only the seats of the current table are active; the row keeps them centred.
    auto& seats = ScreenLook::Row(screen, "Seats", Layout::seats, Layout::seatsSpacing);
    Params params;
    for (int i = 0; i < 4; ++i)
        params.playerLobbyIcons.push_back(Platform::RefOf(&WaitingScreen::PlayerLobbyIcon::Build(seats, {})));

    ScreenLook::Label(screen, Texts::Pot, Layout::potLabelFont, Layout::potLabel.position, Layout::potLabel.size)
        .color = PopupLook::TitleColor;
    params.moneySafe = Platform::RefOf(&UI::Money::MoneySafe::Create(screen, Layout::pot, Layout::potScale));
    auto& leave = PopupLook::Button(screen, "Leave", Texts::Leave, Layout::leave.position, Layout::leave.size,
                                    PopupLook::NeutralColor);
    params.leave = Platform::RefOf(&leave);
    auto& search = screen.AddComponent<SearchPlayerCanvas>(std::move(params));
    screen.SetActive(false);
    return search;
}

} // namespace Screens::Canvas
