// The multiplayer lobby's scene, with every text it shows.
#include <iterator>

#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"
#include "Scripts/Screens/Canvas/ScreenLook.h"
#include "Scripts/UI/Money/Coin.h"

namespace Screens::Canvas::MultiplayerLobby {

namespace {

namespace Look = ScreenLook;
namespace PopupLook = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;
using Look::Box;
using Platform::Rendering::Color;

struct Texts {
    static constexpr const char* Title = "Игра онлайн";
    static constexpr const char* Back = "‹ Меню";
    static constexpr const char* Players = "Игроков за столом";
    static constexpr const char* Banned = "недоступно";
    static constexpr const char* Transfer = "Переводной";
    // On means the attack-one rule is off: everybody may throw in.
    static constexpr const char* EverybodyThrows = "Подкидывают все";
    static constexpr const char* Bet = "Ставка";
    static constexpr const char* Search = "Найти игру";
    static constexpr const char* MoreCoins = "+ монеты";
};

// The lobby's geometry on the 1920x1080 canvas: the header's parts from the header's centre, the panel's
// from the panel's.
struct Layout {
    // Taken from their centres, the balance covers x 390 to 730 and the ad button 735 to 925,
    // which leaves 5 units between them. Widening one means moving the other.
    static constexpr Box balance{{560, 0}, {340, 86}};
    static constexpr Box watchAd{{830, 0}, {190, 86}};
    static constexpr int watchAdFont = 28;

    static constexpr Box panel{{0, -50}, {1200, 760}};
    static constexpr Box playersLabel{{0, 310}, {800, 60}};
    static constexpr int labelFont = 40;
    static constexpr Platform::Vector2 tableSizes{0, 215};
    // A banned table size: the pill shaded, the word under it.
    static constexpr Box banned{{0, -68}, {Look::Layout::tableSizePill.x, 34}};
    static constexpr int bannedFont = 24;
    static constexpr Platform::Vector2 transfer{-260, 85}, attackOne{280, 85};

    static constexpr Box betLabel{{0, -5}, {800, 60}};
    static constexpr Box slider{{0, -85}, {860, 36}};
    // The marks under the slider, in cells of one size.
    static constexpr Box betMarks{{0, -145}, {860, 60}};
    static constexpr Platform::Vector2 betMark{160, 60};
    // The row's inset at either end for each count of marks (negative: it reaches past the slider's ends).
    static constexpr float betMarksInsets[] = {0, -430, -215, -143.3f, -107.5f};
    static constexpr int betMarkFont = 34;
    static constexpr Box search{{0, -285}, {520, 130}};
};

} // namespace

// Builds the object tree from the top down and collects references to the parts in params, which
// the lobby component receives at the very end. The header parts and the panel parts hang under
// different parents, so their positions have different origins and can't be compared directly.
MultiplayerLobbyCanvas& MultiplayerLobbyCanvas::Build(Platform::SceneObject& parent) {
    auto& screen = Look::Screen(parent, "MultiplayerLobbyCanvas");
    auto& header = Look::Header(screen, Texts::Title);
    auto& back = Look::BackButton(header, Texts::Back);
    Params params;
    auto& heap = UI::Money::MoneyHeapWithText::Create(header, Layout::balance.position, Layout::balance.size);
    auto& ad = PopupLook::Button(header, "WatchAd", Texts::MoreCoins, Layout::watchAd.position, Layout::watchAd.size,
                                 Look::Amber);
    // The button is made with its usual text size, and the smaller size is set on its text child
    // afterwards. The search result is used unchecked, so the button must have a Text somewhere
    // under it.
    ad.GameObject().GetComponentInChildren<Platform::UI::Text>(true)->fontSize = Layout::watchAdFont;
    auto& visualizer = ad.GameObject().AddComponent<AdRewardVisualizer>();
    visualizer._source = ad.GameObject().Handle();

    auto& panel = PopupLook::Panel(screen, "Panel", Layout::panel.size, Layout::panel.position);
    Look::Label(panel, Texts::Players, Layout::labelFont, Layout::playersLabel.position, Layout::playersLabel.size)
        .color = PopupLook::TitleColor;
    auto& group = Look::TableSizes(panel, Layout::tableSizes);
    constexpr auto pill = Look::Layout::tableSizePill;
    // The loop is bounded by the lobby's searchToggles array and indexes the group's toggles with
    // the same i, so the group must offer at least as many toggles as that array has slots. Entry
    // i of both then means the same table size.
    for (std::size_t i = 0; i < params.searchToggles.size(); ++i) {
        auto& toggle = *group.Toggles()[i];
        auto& shade = Controls::CreateImage(toggle.GameObject(), "Banned", Color::White(), {}, pill);
        // The corner radius is half the pill's height, which turns the short sides into half
        // circles, so the shade follows a pill shape. The black is 60 percent opaque and leaves
        // the count under it readable.
        shade.sprite = PopupLook::RoundedRect(static_cast<int>(pill.x), static_cast<int>(pill.y),
                                              static_cast<int>(pill.y) / 2, Color{0, 0, 0, 0.6f}, Color{0, 0, 0, 0}, 0);
        // The shade lies over the toggle only to be seen; it must not take pointer hits meant for
        // what is under it.
        shade.raycastTarget = false;
        auto& ban = Look::Label(toggle.GameObject(), Texts::Banned, Layout::bannedFont, Layout::banned.position,
                                Layout::banned.size);
        ban.color = Color::FromRgba8(240, 120, 100);
        auto& search = toggle.GameObject().AddComponent<::MultiplayerSearch::SearchToggle>();
        search.enableOnBan.push_back(ban.GameObject().Handle());
        search.enableOnBan.push_back(shade.GameObject().Handle());
        search.disableOnBan.push_back(Platform::RefOf<Platform::Component>(&toggle));
        // Both lists have to be filled before this call, because Ban walks them at once. Passing
        // false hides the word and the shade, which were created visible, and leaves the toggle
        // enabled, so a new table size starts as available.
        search.Ban(false);
        params.searchToggles[i] = Platform::RefOf(&search);
    }
    auto& transfer = Look::CheckToggle(panel, "Transferability", Texts::Transfer, Layout::transfer);
    auto& attackOne = Look::CheckToggle(panel, "AttackOne", Texts::EverybodyThrows, Layout::attackOne);

    Look::Label(panel, Texts::Bet, Layout::labelFont, Layout::betLabel.position, Layout::betLabel.size).color =
        PopupLook::TitleColor;
    auto& slider = Look::CoinSlider(panel, "BetSlider", Layout::slider.position, Layout::slider.size);
    // The marks' row spans the slider; its insets (negative: it reaches past the ends) put every mark's
    // cell centre under its step.
    auto& area = Controls::CreateRect(panel, "BetMarksArea", Layout::betMarks.position, Layout::betMarks.size);
    auto& marks = Controls::CreateRect(area, "BetMarks");
    marks.GetRectTransform()->Stretch();
    marks.AddComponent<Platform::UI::HorizontalLayoutGroup>().childAlignment = Platform::UI::TextAnchor::MiddleCenter;
    auto& row = *marks.GetComponent<Platform::UI::HorizontalLayoutGroup>();
    // The cells share the row's whole width instead of keeping the 160 they are created with. The
    // spacing of the marks thus follows from the row's width alone, and that is what the insets
    // set.
    row.childForceExpandWidth = true;
    row.childControlWidth = true;
    ::MultiplayerSearch::BetSlider::Params sliderParams;
    // Five marks match the five insets and the five bets BetSlider starts with. With fewer marks,
    // its first redraw would throw; with more, the inset table would still hold the list to five
    // bets.
    for (int i = 0; i < 5; ++i) {
        auto& mark = Controls::CreateRect(marks, "BetMark", {}, Layout::betMark);
        // The text stays empty here; BetMark::SetValue writes the bet into it when the slider
        // draws its steps.
        auto& text = Look::Label(mark, "", Layout::betMarkFont, {}, Layout::betMark);
        text.fontStyle = Platform::Rendering::FontStyle::Bold;
        text.color = Look::Gold;
        auto& betMark = mark.AddComponent<::MultiplayerSearch::BetMark>();
        betMark._text = Platform::RefOf(&text);
        // The order of this list is the order from left to right, and BetSlider gives bet i to
        // mark i.
        sliderParams.betMarks.push_back(Platform::RefOf(&betMark));
    }
    sliderParams.betMarksHolder = Platform::RefOf(marks.GetRectTransform());
    // Entry n-1 serves n bets and equals -860 / (2(n-1)) from two bets on. For three bets, -215
    // widens the row to 860 + 430 = 1290, the cells are 430 wide, and their centres fall at -430,
    // 0 and 430: the slider's ends and middle.
    sliderParams.offsetForMarksCount.assign(std::begin(Layout::betMarksInsets), std::end(Layout::betMarksInsets));
    // The marks, holder and insets go in through the constructor, so they are in place whenever
    // Awake makes its first drawing. sliderParams is moved from and must not be read after this.
    auto& betSlider = slider.GameObject().AddComponent<::MultiplayerSearch::BetSlider>(std::move(sliderParams));
    auto& search = Look::BigButton(panel, "SearchGame", Texts::Search, "", Layout::search.position, Layout::search.size,
                                   PopupLook::ConfirmColor);

    params.searchGameButton = Platform::RefOf(&search);
    params.watchAdForMoneyButton = Platform::RefOf(&ad);
    params.backToMainButton = Platform::RefOf(&back);
    params.moneyHeapWithText = Platform::RefOf(&heap);
    params.adRewardVisualizer = Platform::RefOf(&visualizer);
    params.playerCount = Platform::RefOf(&group);
    params.attackOne = Platform::RefOf(&attackOne);
    params.transferability = Platform::RefOf(&transfer);
    params.betSlider = Platform::RefOf(&betSlider);
    // Added last because params must already hold every reference. The screen is then switched
    // off, so the caller gets a complete lobby that stays hidden until something activates it.
    auto& lobby = screen.AddComponent<MultiplayerLobbyCanvas>(std::move(params));
    screen.SetActive(false);
    return lobby;
}

} // namespace Screens::Canvas::MultiplayerLobby
