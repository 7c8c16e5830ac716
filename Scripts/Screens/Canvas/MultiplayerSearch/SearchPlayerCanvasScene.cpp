// The search screen's scene, with every text it shows.
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Screens/Canvas/ScreenLook.h"

namespace Screens::Canvas {

namespace {

namespace PopupLook = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

struct Texts {
    static constexpr const char* Title = "Поиск соперников";
    static constexpr const char* Waiting = "Ждём, пока за стол сядут все игроки";
    static constexpr const char* Pot = "Банк";
    static constexpr const char* Leave = "Покинуть";
};

} // namespace

SearchPlayerCanvas& SearchPlayerCanvas::Build(Platform::SceneObject& parent) {
    auto& screen = ScreenLook::Screen(parent, "SearchPlayerCanvas");
    ScreenLook::Header(screen, Texts::Title);
    ScreenLook::Label(screen, Texts::Waiting, 36, {0, 330}, {1200, 60});
    // Only the seats of the current table are active; the row keeps them centred.
    auto& seats = Controls::CreateRect(screen, "Seats", {0, 90}, {1600, 400});
    auto& row = seats.AddComponent<Platform::UI::HorizontalLayoutGroup>();
    row.childAlignment = Platform::UI::TextAnchor::MiddleCenter;
    row.spacing = 60;
    Params params;
    for (int i = 0; i < 4; ++i)
        params.playerLobbyIcons.push_back(Platform::RefOf(&WaitingScreen::PlayerLobbyIcon::Build(seats, {})));

    ScreenLook::Label(screen, Texts::Pot, 38, {0, -190}, {400, 56}).color = PopupLook::TitleColor;
    params.moneySafe = Platform::RefOf(&UI::Money::MoneySafe::Create(screen, {-20, -285}, 1.3f));
    auto& leave = PopupLook::Button(screen, "Leave", Texts::Leave, {0, -440}, {360, 100}, PopupLook::NeutralColor);
    params.leave = Platform::RefOf(&leave);
    auto& search = screen.AddComponent<SearchPlayerCanvas>(std::move(params));
    screen.SetActive(false);
    return search;
}

} // namespace Screens::Canvas
