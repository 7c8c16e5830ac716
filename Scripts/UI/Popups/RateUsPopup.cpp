/*
 * Counts wins in the stored settings and asks the player to rate the game when the count reaches
 * chosen values. GameWin raises the count; TryShow compares it with the instance's showOnWinCount
 * list and opens the popup on a match. The rate button opens the application's URL and stores a
 * flag that silences TryShow until ResetRated clears it. Counting needs no popup, but showing
 * needs one whose Awake has registered it.
 */
#include "Scripts/UI/Popups/RateUsPopup.h"

#include <algorithm>

#include "Platform/Core/Application.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/Registered.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Money/MoneySums.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// Every text of the rate-us prompt.
struct Texts {
    static constexpr const char* Title = "Нравится игра?";
    static constexpr const char* Message = "Оцените нас в магазине — это очень поможет нам делать игру лучше!";
    static constexpr const char* Rate = "Оценить";
    static constexpr const char* Later = "Позже";
};

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{900, 560};
    // Five stars in a row.
    static constexpr UI::Popups::PopupLook::Box stars{{0, 105}, {536, 96}};
    static constexpr int star = 96;
    // Five stars of 96 and four gaps of 14 make 536, the width of the `stars` box; the loop in
    // Build relies on the same five.
    static constexpr float starsSpacing = 14;
    static constexpr UI::Popups::PopupLook::Box message{{0, -25}, {760, 110}};
    static constexpr int messageFont = 32;
    static constexpr UI::Popups::PopupLook::Box rate{{150, -185}, {300, 96}};
    // Covers -320 to -80, while the rate button covers 0 to 300, which leaves 80 units between
    // them.
    static constexpr UI::Popups::PopupLook::Box later{{-200, -185}, {240, 96}};
};

Platform::Storage::Settings& Store() { return Platform::Storage::Settings::Instance(); }

} // namespace

RateUsPopup& RateUsPopup::Build(Platform::SceneObject& parent) {
    // Without the cross, the ways out are the two buttons and a touch on the backdrop.
    auto frame = UI::Popups::MakePopupFrame(parent, "RateUsPopup", Layout::panel, Texts::Title, {.closeCross = false});
    auto& panel = *frame.panel;
    auto& stars = Look::Row(panel, "Stars", Layout::stars, Layout::starsSpacing);
    for (int i = 0; i < 5; ++i) {
        auto& star =
            Controls::CreateImage(stars, "Star", Platform::Rendering::Color::White(), {}, {Layout::star, Layout::star});
        star.sprite = UI::Art::Star(Layout::star, Platform::Rendering::Color::FromRgba8(255, 204, 64));
        star.raycastTarget = false;
    }
    Look::Body(panel, Texts::Message, Layout::messageFont, Layout::message.position, Layout::message.size);
    auto& rate = Look::Button(panel, "Rate", Texts::Rate, Layout::rate.position, Layout::rate.size);
    auto& later =
        Look::Button(panel, "Later", Texts::Later, Layout::later.position, Layout::later.size, Look::NeutralColor);
    // Must be added before RateUsPopup, whose Awake looks for a BasePopup on the same object and
    // throws when there is none.
    frame.root->AddComponent<UI::Popups::BasePopup>(frame.Popup());
    Params params;
    params.rateButton = Platform::RefOf(&rate);
    params.laterButton = Platform::RefOf(&later);
    return frame.root->AddComponent<RateUsPopup>(std::move(params));
}

RateUsPopup& RateUsPopup::Require() {
    auto* instance = Platform::Registered<RateUsPopup>::Find();
    if (!instance) throw System::InvalidOperationException("No rate-us popup exists yet.");
    return *instance;
}

// The rated flag is tested first, so a player who has rated needs no popup at all; otherwise a
// missing one throws. The match is exact: with 3 and 10 in the list, a count of 4 shows nothing.
// The count is not changed here, so GameWin has to come first for the latest win to matter, and a
// second call at the same count shows the popup again.
void RateUsPopup::TryShow() {
    if (AlreadyRated()) return;
    auto& instance = Require();
    auto& counts = instance.params.showOnWinCount;
    if (std::find(counts.begin(), counts.end(), WinCount()) != counts.end()) instance.Show();
}

void RateUsPopup::GameWin() {
    // A plain + 1 on the largest std::int32_t would overflow, which is undefined for signed
    // numbers.
    std::int32_t count = UI::Money::SaturatingAdd(WinCount(), 1);
    Store().SetInt(CountKey, count);
    Platform::Debug::Log("Win count is " + std::to_string(count));
}

// A count that was never stored reads as 0.
std::int32_t RateUsPopup::WinCount() { return Store().GetInt(CountKey, 0); }

// Only 1 counts as rated.
bool RateUsPopup::AlreadyRated() { return Store().GetInt(AlreadyRatedKey, 0) == 1; }

// Registers the instance for Require, then closes the popup so that it stays hidden until TryShow
// opens it. The BasePopup is mandatory here, while the later methods tolerate one that has since
// been destroyed.
void RateUsPopup::Awake() {
    Platform::Registered<RateUsPopup>::Register(*this);
    _basePopup = Platform::RefOf(GameObject().GetComponent<UI::Popups::BasePopup>());
    if (!_basePopup) throw System::NullReferenceException("RateUsPopup needs a BasePopup on its object");
    _basePopup->Close(true);
}

void RateUsPopup::Start() {
    if (auto* button = params.rateButton.Get()) rateClick = button->OnClick().Subscribe([this] { RateUs(); });
    if (auto* button = params.laterButton.Get()) laterClick = button->OnClick().Subscribe([this] { Close(); });
}

// Both handlers capture this, so they are dropped before the object goes.
void RateUsPopup::OnDestroy() {
    rateClick.Dispose();
    laterClick.Dispose();
    Platform::Registered<RateUsPopup>::Unregister(*this);
}

void RateUsPopup::Show() {
    if (auto* popup = _basePopup.Get()) popup->Show(DestroyCancellationToken()).Detach();
}

void RateUsPopup::Close() {
    if (auto* popup = _basePopup.Get()) popup->Close();
}

// The flag is stored only if the URL was opened. On failure the popup stays up and the player can
// try again or be asked at a later count. Opening the page is what counts as rated; whether a
// rating was left is not known here.
void RateUsPopup::RateUs() {
    if (!Platform::Application::OpenURL(params.applicationURL)) return;
    Store().SetInt(AlreadyRatedKey, 1);
    Close();
}

// Clears the count together with the flag, so the prompts start again from the first win.
void RateUsPopup::ResetRated() {
    Store().SetInt(AlreadyRatedKey, 0);
    Store().SetInt(CountKey, 0);
}
