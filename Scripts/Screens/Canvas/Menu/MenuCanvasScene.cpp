// The menu's scene, with every text it shows.
#include "Platform/Rendering/CardPainter.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/Screens/Canvas/ScreenLook.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Popups/Obsolete/ShowPopupButton.h"
#include "Scripts/UI/Popups/Obsolete/SlidingPopupsBackdrop.h"

namespace Canvas {

namespace {

namespace Controls = Platform::UI::DefaultControls;
namespace Look = Screens::Canvas::ScreenLook;
using Platform::Rendering::CardPainter;
using Platform::Rendering::Color;

struct Texts {
    static constexpr const char* Title = "ЗУЗЕЗ";
    static constexpr const char* Subtitle = "карточная игра";
    static constexpr const char* Singleplayer = "Игра с ботами";
    static constexpr const char* SingleplayerHint = "без интернета, без ставок";
    static constexpr const char* Multiplayer = "Игра онлайн";
    static constexpr const char* MultiplayerHint = "живые соперники и ставки";
    static constexpr const char* LeaderBoard = "Лидеры";
    static constexpr const char* DailyReward = "Награды";
    static constexpr const char* Online = "Игроков онлайн:";
    // The player panel's name until the account's data first arrives.
    static constexpr const char* Guest = "Гость";
};

// A fan of cards, the outer ones turned away from the middle.
void Fan(Platform::SceneObject& parent, Platform::Vector2 at, float turn,
         std::initializer_list<std::pair<const char*, const char*>> cards) {
    int i = 0, n = static_cast<int>(cards.size());
    for (auto [rank, suit] : cards) {
        bool red = std::string_view(suit) == "♥" || std::string_view(suit) == "♦";
        auto& image = Controls::CreateRect(parent, "Card", {}, {150, 210}).AddComponent<Platform::UI::RawImage>();
        image.texture = CardPainter::Face(rank, suit, red ? CardPainter::Red() : CardPainter::Black());
        image.raycastTarget = false;
        float k = static_cast<float>(i) - (n - 1) / 2.f;
        image.GameObject().SetLocalPosition({at.x + k * 56, at.y - std::abs(k) * 14});
        image.GameObject().SetLocalRotation(turn - k * 12);
        ++i;
    }
}

void Icon(Platform::UI::Button& button, std::shared_ptr<Platform::Rendering::Sprite> sprite, float x) {
    if (auto* label = button.GameObject().GetComponentInChildren<Platform::UI::Text>(true))
        label->GameObject().SetLocalPosition({32, 0});
    auto& icon = Controls::CreateImage(button.GameObject(), "Icon", Color::White(), {x, 0}, {70, 70});
    icon.sprite = std::move(sprite);
    icon.raycastTarget = false;
}

} // namespace

MenuCanvas& MenuCanvas::Build(Platform::SceneObject& parent, const std::string& privacyPolicyUrl) {
    namespace PopupLook = UI::Popups::PopupLook;
    auto& screen = Look::Screen(parent, "MenuCanvas");
    auto& content = Controls::CreateRect(screen, "EntireScreen");
    content.GetRectTransform()->Stretch();

    auto& header = Look::Header(content, "");
    Params params;
    auto& playerInfo = Features::UI::Player::PlayerInfoView::Create(header, "PlayerInfo", {-620, 0}, {600, 120});
    playerInfo.UpdateInfo(Texts::Guest);
    params.playerInfo = Platform::RefOf(&playerInfo);
    // The whole player panel is the profile button, drawn by the panel itself.
    auto& profile = Controls::CreateButton(header, "Profile", "", {-620, 0}, {600, 120});
    profile.GameObject().GetComponent<Platform::UI::Image>()->color = Color::Clear();
    params.moneyHeapWithText = Platform::RefOf(&UI::Money::MoneyHeapWithText::Create(header, {670, 0}, {340, 86}));
    auto& gear = PopupLook::Button(header, "Settings", "", {902, 0}, {84, 84}, PopupLook::NeutralColor);
    auto& gearIcon = Controls::CreateImage(gear.GameObject(), "Gear", Color::White(), {}, {60, 60});
    gearIcon.sprite = UI::Art::Gear(60, PopupLook::TitleColor);
    gearIcon.raycastTarget = false;

    Fan(content, {-620, 230}, 8, {{"Т", "♠"}, {"К", "♥"}, {"Д", "♦"}});
    Fan(content, {620, 230}, -8, {{"В", "♣"}, {"10", "♥"}, {"Т", "♦"}});
    auto& glow = Controls::CreateImage(content, "TitleGlow", Color::White(), {0, 250}, {900, 380});
    glow.sprite = UI::Art::Glow(128, Color::FromRgba8(255, 214, 96, 70));
    glow.raycastTarget = false;
    auto& title = Controls::CreateText(content, "Title", Texts::Title, 170, {0, 265}, {900, 210});
    title.fontStyle = Platform::Rendering::FontStyle::Bold;
    title.color = Look::Gold;
    title.raycastTarget = false;
    auto& subtitle = Look::Label(content, Texts::Subtitle, 40, {0, 140}, {700, 60});
    subtitle.color = PopupLook::TitleColor;

    auto& single = Look::BigButton(content, "Singleplayer", Texts::Singleplayer, Texts::SingleplayerHint, {-320, -70},
                                   {580, 170}, Look::Offline);
    auto& multi = Look::BigButton(content, "Multiplayer", Texts::Multiplayer, Texts::MultiplayerHint, {320, -70},
                                  {580, 170}, Look::Online);
    auto& leaders = PopupLook::Button(content, "LeaderBoard", Texts::LeaderBoard, {-200, -290}, {360, 110},
                                      PopupLook::NeutralColor);
    Icon(leaders, UI::Art::Trophy(70), -118);
    auto& daily = PopupLook::Button(content, "DailyReward", Texts::DailyReward, {200, -290}, {360, 110}, Look::Amber);
    Icon(daily, UI::Art::Chest(70), -118);

    // The online count sits on the screen's bottom edge, above a banner if there is one.
    auto& footer = Controls::CreateRect(content, "Footer", {}, {0, 80});
    footer.GetRectTransform()->SetAnchors({0, 0}, {1, 0});
    footer.GetRectTransform()->pivot = {0.5f, 0};
    footer.GetRectTransform()->anchoredPosition = {0, 10};
    auto& dot = Controls::CreateImage(footer, "OnlineDot", MenuCanvas::OnlineUnknownColor, {-880, 0}, {26, 26});
    dot.sprite = PopupLook::RoundedRect(26, 26, 13, Color::White(), Color::White(), 0);
    dot.raycastTarget = false;
    Look::Label(footer, Texts::Online, 32, {-700, 0}, {320, 50}, Platform::UI::TextAnchor::MiddleLeft);
    auto& count = Look::Label(footer, "—", 34, {-430, 0}, {200, 50}, Platform::UI::TextAnchor::MiddleLeft);
    count.fontStyle = Platform::Rendering::FontStyle::Bold;
    count.color = Look::Gold;

    params.singleplayerButton = Platform::RefOf(&single);
    params.multiplayerButton = Platform::RefOf(&multi);
    params.onlineCount = Platform::RefOf(&count);
    params.onlineDot = Platform::RefOf(&dot);
    params.entireScreen = content.Handle();
    params.showLeaderBoardButton = Platform::RefOf(&leaders);
    params.showDailyRewardButton = Platform::RefOf(&daily);
    params.profileButton = Platform::RefOf(&profile);
    params.settingsButton = Platform::RefOf(&gear);

    // The menu's sliding popups, over everything else of the menu.
    auto& popups = Controls::CreateRect(screen, "Popups");
    popups.GetRectTransform()->Stretch();
    auto& backdrop = Popups::SlidingPopupsBackdrop::Build(popups);
    auto& popupProfile = Popups::PopupProfile::Build(popups);
    auto& popupSettings = Popups::PopupSettings::Build(popups, privacyPolicyUrl);
    backdrop.Cover(popupProfile);
    backdrop.Cover(popupSettings);
    Canvas::PopUpController::Params slider;
    slider.controllerPopups = {Platform::RefOf<Popups::AbstractPopup>(&popupProfile),
                               Platform::RefOf<Popups::AbstractPopup>(&popupSettings)};
    popups.AddComponent<Canvas::PopUpController>(std::move(slider));
    params.popupProfile = Platform::RefOf(&popupProfile);
    params.popupSettings = Platform::RefOf(&popupSettings);
    gear.GameObject().AddComponent<Popups::ShowPopupButton>(gear, popupSettings);
    auto& menu = screen.AddComponent<MenuCanvas>(std::move(params));
    screen.SetActive(false);
    return menu;
}

} // namespace Canvas
