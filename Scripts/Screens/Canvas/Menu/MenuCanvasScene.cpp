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

using Box = UI::Popups::PopupLook::Box;
using Platform::Vector2;

// The menu's geometry on the 1920x1080 canvas: the header's parts from the header's centre, the footer's from
// the footer's, the rest from the screen's centre.
struct Layout {
    // Each box is a centre and a size. The header's three run left to right without touching: the
    // panel spans x -920 to -320, the balance 500 to 840 and the gear 860 to 944, inside the
    // canvas's edges at -960 and 960.
    static constexpr Box playerPanel{{-620, 0}, {600, 120}};
    static constexpr Box balance{{670, 0}, {340, 86}};
    static constexpr Box gear{{902, 0}, {84, 84}};
    static constexpr int gearIcon = 60;

    // The two fans of cards either side of the title, turned away from it.
    static constexpr Vector2 card{150, 210};
    static constexpr Vector2 leftFan{-620, 230}, rightFan{620, 230};
    static constexpr float fanTurn = 8;
    // Between neighbours of a fan: the step across, the drop per step out from the middle and the turn.
    static constexpr float fanStep = 56, fanDrop = 14, fanCardTurn = 12;

    static constexpr Box titleGlow{{0, 250}, {900, 380}};
    static constexpr int titleGlowTexture = 128;
    static constexpr Box title{{0, 265}, {900, 210}};
    static constexpr int titleFont = 170;
    static constexpr Box subtitle{{0, 140}, {700, 60}};
    static constexpr int subtitleFont = 40;

    // The game modes' row of two big buttons, and under it the row of the leaders' and the rewards' buttons.
    static constexpr Box modes{{0, -70}, {1220, 170}};
    // Two of these and one spacing fill the row exactly: 580 + 60 + 580 = 1220, the width of
    // `modes`. Change the three together.
    static constexpr Vector2 mode{580, 170};
    static constexpr float modesSpacing = 60;
    static constexpr Box extras{{0, -290}, {760, 110}};
    // The same sum holds here: 360 + 40 + 360 = 760, the width of `extras`.
    static constexpr Vector2 extra{360, 110};
    static constexpr float extrasSpacing = 40;
    // An icon at the small buttons' left, their label moved right of it.
    static constexpr int icon = 70;
    // Offsets from the button's centre. The left edge of a 360-wide button is at -180, so a
    // 70-wide icon at -118 covers -153 to -83.
    static constexpr float iconX = -118, iconLabelX = 32;

    // The footer: a strip along the screen's bottom edge, lifted off it.
    static constexpr float footerHeight = 80, footerLift = 10;
    static constexpr Box onlineDot{{-880, 0}, {26, 26}};
    static constexpr Box onlineLabel{{-700, 0}, {320, 50}};
    static constexpr int onlineLabelFont = 32;
    static constexpr Box onlineCount{{-430, 0}, {200, 50}};
    static constexpr int onlineCountFont = 34;
};

// A fan of cards, the outer ones turned away from the middle.
void Fan(Platform::SceneObject& parent, Vector2 at, float turn,
         std::initializer_list<std::pair<const char*, const char*>> cards) {
    int i = 0, n = static_cast<int>(cards.size());
    for (auto [rank, suit] : cards) {
        bool red = std::string_view(suit) == "♥" || std::string_view(suit) == "♦";
        auto& image = Controls::CreateRect(parent, "Card", {}, Layout::card).AddComponent<Platform::UI::RawImage>();
        image.texture = CardPainter::Face(rank, suit, red ? CardPainter::Red() : CardPainter::Black());
        image.raycastTarget = false;
        // k is the card's signed distance from the middle of the fan: -1, 0, 1 for three cards and
        // -0.5, 0.5 for two, so the fan stays centred on `at` whatever the count.
        float k = static_cast<float>(i) - (n - 1) / 2.f;
        // For three cards at {-620, 230} this gives x -676, -620, -564 and y 216, 230, 216: the
        // drop depends on the size of k alone, so both ends hang equally low.
        image.GameObject().SetLocalPosition({at.x + k * Layout::fanStep, at.y - std::abs(k) * Layout::fanDrop});
        // The fan's own turn is added to the card's: a turn of 8 gives 20, 8, -4, and a turn of -8
        // gives 4, -8, -20.
        image.GameObject().SetLocalRotation(turn - k * Layout::fanCardTurn);
        ++i;
    }
}

// Turns a finished text button into one with an icon: the existing label is moved right to clear
// the left side, then the image is added as the button's child. A button without a label just gets
// the icon.
void Icon(Platform::UI::Button& button, std::shared_ptr<Platform::Rendering::Sprite> sprite) {
    if (auto* label = button.GameObject().GetComponentInChildren<Platform::UI::Text>(true))
        label->GameObject().SetLocalPosition({Layout::iconLabelX, 0});
    auto& icon = Controls::CreateImage(button.GameObject(), "Icon", Color::White(), {Layout::iconX, 0},
                                       {Layout::icon, Layout::icon});
    icon.sprite = std::move(sprite);
    icon.raycastTarget = false;
}

} // namespace

// Builds the object tree from back to front, gathering references to the live parts in `params` on
// the way, and hands them to the MenuCanvas component at the end. The order of creation matters,
// since later siblings lie over earlier ones.
MenuCanvas& MenuCanvas::Build(Platform::SceneObject& parent, const std::string& privacyPolicyUrl) {
    namespace PopupLook = UI::Popups::PopupLook;
    auto& screen = Look::Screen(parent, "MenuCanvas");
    auto& content = Controls::CreateRect(screen, "EntireScreen");
    content.GetRectTransform()->Stretch();

    auto& header = Look::Header(content, "");
    Params params;
    auto& playerInfo = Features::UI::Player::PlayerInfoView::Create(header, "PlayerInfo", Layout::playerPanel.position,
                                                                    Layout::playerPanel.size);
    playerInfo.UpdateInfo(Texts::Guest);
    params.playerInfo = Platform::RefOf(&playerInfo);
    // The whole player panel is the profile button, drawn by the panel itself.
    auto& profile =
        Controls::CreateButton(header, "Profile", "", Layout::playerPanel.position, Layout::playerPanel.size);
    // The button has the panel's box and is created after it, so it lies on top; a clear image
    // lets the panel show through. The Image is dereferenced unchecked, so CreateButton has to
    // supply one.
    profile.GameObject().GetComponent<Platform::UI::Image>()->color = Color::Clear();
    params.moneyHeapWithText =
        Platform::RefOf(&UI::Money::MoneyHeapWithText::Create(header, Layout::balance.position, Layout::balance.size));
    auto& gear =
        PopupLook::Button(header, "Settings", "", Layout::gear.position, Layout::gear.size, PopupLook::NeutralColor);
    auto& gearIcon =
        Controls::CreateImage(gear.GameObject(), "Gear", Color::White(), {}, {Layout::gearIcon, Layout::gearIcon});
    gearIcon.sprite = UI::Art::Gear(Layout::gearIcon, PopupLook::TitleColor);
    gearIcon.raycastTarget = false;

    Fan(content, Layout::leftFan, Layout::fanTurn, {{"Т", "♠"}, {"К", "♥"}, {"Д", "♦"}});
    Fan(content, Layout::rightFan, -Layout::fanTurn, {{"В", "♣"}, {"10", "♥"}, {"Т", "♦"}});
    auto& glow =
        Controls::CreateImage(content, "TitleGlow", Color::White(), Layout::titleGlow.position, Layout::titleGlow.size);
    // The glow is made at 128 and stretched over a 900 by 380 box. It is created before the title
    // so that it lies behind the letters.
    glow.sprite = UI::Art::Glow(Layout::titleGlowTexture, Color::FromRgba8(255, 214, 96, 70));
    glow.raycastTarget = false;
    auto& title = Controls::CreateText(content, "Title", Texts::Title, Layout::titleFont, Layout::title.position,
                                       Layout::title.size);
    title.fontStyle = Platform::Rendering::FontStyle::Bold;
    title.color = Look::Gold;
    title.raycastTarget = false;
    auto& subtitle =
        Look::Label(content, Texts::Subtitle, Layout::subtitleFont, Layout::subtitle.position, Layout::subtitle.size);
    subtitle.color = PopupLook::TitleColor;

    auto& modes = Look::Row(content, "Modes", Layout::modes, Layout::modesSpacing);
    auto& single = Look::BigButton(modes, "Singleplayer", Texts::Singleplayer, Texts::SingleplayerHint, {},
                                   Layout::mode, Look::Offline);
    auto& multi = Look::BigButton(modes, "Multiplayer", Texts::Multiplayer, Texts::MultiplayerHint, {}, Layout::mode,
                                  Look::Online);
    auto& extras = Look::Row(content, "Extras", Layout::extras, Layout::extrasSpacing);
    auto& leaders =
        PopupLook::Button(extras, "LeaderBoard", Texts::LeaderBoard, {}, Layout::extra, PopupLook::NeutralColor);
    Icon(leaders, UI::Art::Trophy(Layout::icon));
    auto& daily = PopupLook::Button(extras, "DailyReward", Texts::DailyReward, {}, Layout::extra, Look::Amber);
    Icon(daily, UI::Art::Chest(Layout::icon));

    // The online count sits on the screen's bottom edge, above a banner if there is one.
    auto& footer = Controls::CreateRect(content, "Footer", {}, {0, Layout::footerHeight});
    // Anchored to both bottom corners, the footer takes its width from the parent, which is why it
    // was created with width 0; only the height of 80 is its own.
    footer.GetRectTransform()->SetAnchors({0, 0}, {1, 0});
    // With the pivot on the bottom edge, the lift below moves that edge, and the strip covers 10
    // to 90 above the screen's bottom. A centred pivot would put its lower edge 30 below the
    // screen.
    footer.GetRectTransform()->pivot = {0.5f, 0};
    footer.GetRectTransform()->anchoredPosition = {0, Layout::footerLift};
    // The dot starts in the colour for an unknown state and the count below starts as a dash, so
    // the menu shows no number before it has one.
    auto& dot = Controls::CreateImage(footer, "OnlineDot", MenuCanvas::OnlineUnknownColor, Layout::onlineDot.position,
                                      Layout::onlineDot.size);
    const int dotSide = static_cast<int>(Layout::onlineDot.size.x);
    // A corner radius of half the side makes the square a circle: a side of 26 gives 13. An odd
    // side would round the radius down.
    dot.sprite = PopupLook::RoundedRect(dotSide, dotSide, dotSide / 2, Color::White(), Color::White(), 0);
    dot.raycastTarget = false;
    Look::Label(footer, Texts::Online, Layout::onlineLabelFont, Layout::onlineLabel.position, Layout::onlineLabel.size,
                Platform::UI::TextAnchor::MiddleLeft);
    auto& count = Look::Label(footer, "—", Layout::onlineCountFont, Layout::onlineCount.position,
                              Layout::onlineCount.size, Platform::UI::TextAnchor::MiddleLeft);
    count.fontStyle = Platform::Rendering::FontStyle::Bold;
    count.color = Look::Gold;

    params.singleplayerButton = Platform::RefOf(&single);
    params.multiplayerButton = Platform::RefOf(&multi);
    params.onlineCount = Platform::RefOf(&count);
    params.onlineDot = Platform::RefOf(&dot);
    // This is the content, not `screen`: the popups are in a sibling of it, so hiding or moving
    // this object leaves them alone.
    params.entireScreen = content.Handle();
    params.showLeaderBoardButton = Platform::RefOf(&leaders);
    params.showDailyRewardButton = Platform::RefOf(&daily);
    params.profileButton = Platform::RefOf(&profile);
    params.settingsButton = Platform::RefOf(&gear);

    // The menu's sliding popups, over everything else of the menu.
    auto& popups = Controls::CreateRect(screen, "Popups");
    popups.GetRectTransform()->Stretch();
    // The backdrop is built before the popups so that it lies under them and over the menu.
    auto& backdrop = Popups::SlidingPopupsBackdrop::Build(popups);
    auto& popupProfile = Popups::PopupProfile::Build(popups);
    auto& popupSettings = Popups::PopupSettings::Build(popups, privacyPolicyUrl);
    // A popup has to be known both to the backdrop and to the controller's list below; a new one
    // needs both entries.
    backdrop.Cover(popupProfile);
    backdrop.Cover(popupSettings);
    Canvas::PopUpController::Params slider;
    slider.controllerPopups = {Platform::RefOf<Popups::AbstractPopup>(&popupProfile),
                               Platform::RefOf<Popups::AbstractPopup>(&popupSettings)};
    popups.AddComponent<Canvas::PopUpController>(std::move(slider));
    params.popupProfile = Platform::RefOf(&popupProfile);
    params.popupSettings = Platform::RefOf(&popupSettings);
    // The gear is tied to its popup right here; the profile button gets no such component and is
    // only handed over in `params`.
    gear.GameObject().AddComponent<Popups::ShowPopupButton>(gear, popupSettings);
    // `params` is moved away here, so every reference must be in it by now; later changes to it
    // would not reach the menu.
    auto& menu = screen.AddComponent<MenuCanvas>(std::move(params));
    screen.SetActive(false);
    return menu;
}

} // namespace Canvas
