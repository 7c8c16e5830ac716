/*
 * Builds and runs the two daily-reward notices on one shared frame, a panel with a chest, to which
 * each notice adds its own text and the waiting one a button. Opening goes through
 * DimmedPopup::Show, which turns the dimmer on and then lets BasePopup scale the notice up;
 * Close() scales it down and turns the dimmer off. The dimmer comes from SetContext, which has to
 * be called before an opening for the screen to darken.
 */
#include "Scripts/UI/Popups/DailyReward/DailyRewardNoticePopups.h"

#include "Platform/Log/Debug.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "Scripts/UI/Popups/TextPattern.h"

namespace Popups::DailyReward {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;

// Every text of the two notices.
struct Texts {
    static constexpr const char* RewardedTitle = "Ежедневная награда";
    static constexpr const char* WaitingTitle = "Награда ждёт!";
    static constexpr const char* Waiting = "Заберите сегодняшнюю награду — монеты уже ждут вас.";
    static constexpr const char* Get = "Забрать";
};

// The two notices' geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{860, 540};
    // The y axis points up: the 170-unit chest spans -5 to 165, and the waiting text, 90 high
    // around -60, begins at -15, 10 units below it.
    static constexpr Platform::Vector2 chestAt{0, 80};
    static constexpr int chest = 170;
    static constexpr Look::Box amount{{0, -80}, {760, 80}};
    static constexpr int amountFont = 40;
    static constexpr Look::Box waiting{{0, -60}, {760, 90}};
    static constexpr int waitingFont = 32;
    static constexpr Look::Box get{{0, -185}, {340, 96}};
};

// A popup frame with a chest; the screen is dimmed by the dimmer, not a backdrop.
UI::Popups::PopupFrame MakeFrame(Platform::SceneObject& parent, const char* name, const char* title) {
    auto frame = UI::Popups::MakePopupFrame(parent, name, Layout::panel, title, {.backdrop = false});
    auto& chest = Controls::CreateImage(*frame.panel, "Chest", Platform::Rendering::Color::White(), Layout::chestAt,
                                        {Layout::chest, Layout::chest});
    chest.sprite = UI::Art::Chest(Layout::chest);
    // Keeps the picture from taking clicks.
    chest.raycastTarget = false;
    return frame;
}

} // namespace

void DimmedPopup::Dim(bool on) {
    // Without a context or a dimmer the notice still opens and closes, just undimmed.
    if (_context && _context->Tinting) _context->Tinting->SetEnable(on);
}

Platform::Tasks::Task<void> DimmedPopup::Show(Platform::Tasks::CancellationToken token) {
    Dim(true);
    return BasePopup::Show(std::move(token));
}

void DimmedPopup::Close() {
    // Closed is raised inside this call, before the dimmer is told to go off.
    BasePopup::Close();
    Dim(false);
}

DairyRewardedPopup& DairyRewardedPopup::Build(Platform::SceneObject& parent) {
    auto frame = MakeFrame(parent, "DairyRewardedPopup", Texts::RewardedTitle);
    auto& text = Look::Body(*frame.panel, "", Layout::amountFont, Layout::amount.position, Layout::amount.size);
    text.fontStyle = Platform::Rendering::FontStyle::Bold;
    text.color = Look::TitleColor;
    Params params;
    params.popup = frame.Popup();
    params.text = Platform::RefOf(&text);
    return frame.root->AddComponent<DairyRewardedPopup>(std::move(params));
}

void DairyRewardedPopup::Show(std::int32_t amount) {
    // The player's coins are what matters here: an analytics state without an account yet costs the event,
    // never the popup.
    try {
        GameStatistics::GetPresent(amount);
    } catch (const std::exception& e) {
        Platform::Debug::LogWarning(std::string("The present event was not sent: ") + e.what());
    }
    // For 250 the default message becomes "Вы получили 250 монет". It is written before the
    // opening, so the notice scales up with the new amount.
    if (auto* text = params.text.Get())
        text->text = UI::Popups::ReplaceAll(params.message, Pattern, std::to_string(amount));
    // Picks the token overload inherited from DimmedPopup, which dims the screen, not this method
    // again.
    Show(DestroyCancellationToken()).Detach();
}

} // namespace Popups::DailyReward

namespace UI::Popups::DailyReward {

NotifyDairyRewardPopup& NotifyDairyRewardPopup::Build(Platform::SceneObject& parent) {
    auto frame =
        ::Popups::DailyReward::MakeFrame(parent, "NotifyDairyRewardPopup", ::Popups::DailyReward::Texts::WaitingTitle);
    using ::Popups::DailyReward::Layout;
    PopupLook::Body(*frame.panel, ::Popups::DailyReward::Texts::Waiting, Layout::waitingFont, Layout::waiting.position,
                    Layout::waiting.size);
    auto& get = PopupLook::Button(*frame.panel, "GetReward", ::Popups::DailyReward::Texts::Get, Layout::get.position,
                                  Layout::get.size);
    // The component sits on the frame's root, so scaling its object scales the whole notice.
    return frame.root->AddComponent<NotifyDairyRewardPopup>(Params{frame.Popup(), Platform::RefOf(&get)});
}

void NotifyDairyRewardPopup::SetUp() {
    BasePopup::SetUp();
    if (auto* button = getRewardButton.Get())
        click = button->OnClick().Subscribe([this] {
            // Raised first, so RewardButtonClicked comes ahead of Closed.
            _rewardButtonClicked.Notify();
            Close();
        });
}

void NotifyDairyRewardPopup::OnDestroy() {
    // The click handler captures `this`, so its subscription must not outlive the component.
    click.Dispose();
    BasePopup::OnDestroy();
}

} // namespace UI::Popups::DailyReward
