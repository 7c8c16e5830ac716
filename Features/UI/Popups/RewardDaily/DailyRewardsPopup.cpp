/*
 * Shows the daily rewards as a column of tiles with a tease line under today's tile, and handles
 * their claim buttons. Opening first refreshes the content: it asks the service for the amounts,
 * the current day and whether a claim is possible, then turns the answers into one state per tile.
 * If any of that fails, the popup does not open. A claim runs separately from the opening and
 * updates just the pressed tile and the tease line. Construct must come before Show, as the
 * refresh needs the rewards service and a connected network interface.
 */
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"

#include <exception>

#include "Common/System/Exception.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Features::UI::Popups::RewardDaily {

namespace DC = Platform::UI::DefaultControls;
namespace Look = ::UI::Popups::PopupLook;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

// The base class is initialised before the member, so it reads `params.popup` before the rest is
// moved away.
DailyRewardsPopup::DailyRewardsPopup(Params params) : BasePopup(params.popup), params(std::move(params)) {}

namespace {

// The popup's geometry on the 1920x1080 canvas, from the panel's centre: the days' tiles in a column, the
// tease line under the first.
struct Layout {
    static constexpr Platform::Vector2 panel{1180, 980};
    static constexpr Look::Box days{{0, -48}, {1080, 826}};
    static constexpr float daysSpacing = 6;
    static constexpr float tile = 1040;
    static constexpr float teaseHeight = 44;
    static constexpr int teaseFont = 30;
};

} // namespace

DailyRewardsPopup& DailyRewardsPopup::Create(Platform::SceneObject& parent) {
    Params params;
    auto frame = ::UI::Popups::MakePopupFrame(parent, "DailyRewardsPopup", Layout::panel, Texts::Title);
    params.popup = frame.Popup();
    auto& root = *frame.root;
    auto& panel = *frame.panel;

    auto& list = DC::CreateRect(panel, "Days", Layout::days.position, Layout::days.size);
    auto& layout = list.AddComponent<Platform::UI::VerticalLayoutGroup>();
    layout.spacing = Layout::daysSpacing;
    layout.childAlignment = Platform::UI::TextAnchor::UpperCenter;

    // Tiles are stored in day order, and the refresh relies on it: the tile named "Day 1" has
    // index 0 and takes the first amount.
    for (int day = 1; day <= MaxSupportedDays; ++day)
        params.rewardItemViews.push_back(
            Platform::RefOf(&RewardItemView::Create(list, "Day " + std::to_string(day), Layout::tile)));
    auto& tease = Look::Body(list, Texts::Tease, Layout::teaseFont, {}, {Layout::tile, Layout::teaseHeight});
    tease.alignment = Platform::UI::TextAnchor::MiddleCenter;
    tease.color = Look::TitleColor;
    // The line was created after all the tiles, so it is moved to index 1, directly below the
    // first one, until a refresh places it under today's.
    tease.GameObject().SetSiblingIndex(1);
    params.layoutGroup = Platform::RefOf<Platform::UI::LayoutGroup>(&layout);
    params.teaseText = tease.GameObject().Handle();
    params.teaseTextContent = Platform::RefOf(&tease);
    return root.AddComponent<DailyRewardsPopup>(std::move(params));
}

void DailyRewardsPopup::Construct(std::shared_ptr<DailyRewards::IDailyRewards> newDailyRewards,
                                  Platform::Ref<INetApi> newNetApi) {
    // A repeated call would subscribe to every button again, and one press would then start two
    // claims.
    if (constructed) throw System::InvalidOperationException("The daily rewards popup has already been constructed.");
    constructed = true;
    dailyRewards = std::move(newDailyRewards);
    netApi = std::move(newNetApi);
    for (const auto& tile : params.rewardItemViews) {
        auto* view = tile.Get();
        if (!view) continue;
        // The tile reference is captured by value because the loop variable is gone by the time of
        // a click. The claim gets the popup's own destruction token, not that of an opening, and
        // nobody awaits it.
        claimClicks.push_back(view->ClaimButton().OnClick().Subscribe([this, tile] {
            ClaimAsync(Platform::RefOf(this), tile, dailyRewards, DestroyCancellationToken()).Detach();
        }));
    }
}

void DailyRewardsPopup::OnDestroy() {
    // The click handlers hold a plain `this`, so they are dropped before the base class cleans up.
    claimClicks.clear();
    BasePopup::OnDestroy();
}

Task<void> DailyRewardsPopup::Show(CancellationToken token) {
    return ShowAsync(Platform::RefOf(this), std::move(token));
}

Task<void> DailyRewardsPopup::ShowAsync(Platform::Ref<DailyRewardsPopup> self, CancellationToken token) {
    // Awaited before the base opens, so an exception here leaves the popup unopened.
    co_await self->UpdateContent(token);
    co_await self->BasePopup::Show(std::move(token));
}

Task<void> DailyRewardsPopup::UpdateContent(CancellationToken token) {
    // The services are handed over as they are now, so the coroutine does not reach back into the
    // popup for them while it waits.
    return UpdateContentAsync(Platform::RefOf(this), dailyRewards, netApi, std::move(token));
}

Task<void> DailyRewardsPopup::UpdateContentAsync(Platform::Ref<DailyRewardsPopup> self,
                                                 std::shared_ptr<DailyRewards::IDailyRewards> rewards,
                                                 Platform::Ref<INetApi> net, CancellationToken token) {
    if (!rewards) throw System::InvalidOperationException("The daily rewards popup has not been constructed.");
    const INetApi* api = net.Get();
    // Checked before any request is made, so an offline opening fails at once with its own
    // message.
    if (!api || !api->Connected()) throw System::Exception(NoConnection);

    auto amountsTask = rewards->RewardsByDaysAsync(token);
    auto dayTask = rewards->CurrentRewardDayAsync(token);
    co_await Platform::Tasks::WhenAll(amountsTask, dayTask);
    const std::vector<DailyRewards::RewardAmount> amounts = amountsTask.Result();
    // A truncating remainder: a negative day gives a negative index, which has no tile.
    const std::int32_t today = dayTask.Result() % MaxSupportedDays;
    // Asked only after the first two answers have arrived; a failure in either of them skips it.
    const bool canClaim = co_await rewards->CanClaimAsync(token);

    DailyRewardsPopup& popup = *self;
    const auto& tiles = popup.params.rewardItemViews;
    // The remainder wraps the calendar: a day equal to MaxSupportedDays lands on index 0 again.
    // This check stops a negative index, or one beyond the tiles that exist, before it is used.
    if (today < 0 || today >= static_cast<std::int32_t>(tiles.size())) throw System::IndexOutOfRangeException();
    popup.PlaceTeaseAfter(*tiles[static_cast<std::size_t>(today)]);
    popup.UpdateTeaseStyle(canClaim);

    std::vector<RewardItemView::State> states;
    states.reserve(amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // The third value is true for days already past, and for today once nothing can be
        // claimed. With today at 2 and a claim possible, tiles 0 and 1 get true and tile 2 false;
        // after the claim tile 2 gets true as well. The last value marks the final day in the list
        // of amounts.
        states.push_back({index, amounts[i].Amount, index < today || (index == today && !canClaim), index == today,
                          i + 1 == amounts.size()});
    }
    // Tested before the loop, so a list of amounts that is too short changes no tile. A longer
    // list is accepted and its surplus states are not used.
    if (states.size() < tiles.size()) throw System::IndexOutOfRangeException();
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        RewardItemView& tile = *tiles[k];
        tile.currentState = states[k];
        tile.RedrawState();
    }

    // Toggled over a frame so the tiles are laid out again with their new heights.
    auto layout = popup.params.layoutGroup;
    // The local copy of the reference lets the group be found again after the wait without going
    // through the popup.
    if (auto* group = layout.Get()) group->SetEnabled(false);
    std::exception_ptr cancelled;
    try {
        co_await Platform::Tasks::NextFrame(token);
    } catch (...) { cancelled = std::current_exception(); }
    // Enabled again in every case, or a cancelled opening would leave the tiles unarranged.
    if (auto* group = layout.Get()) group->SetEnabled(true);
    // Passed on only after the layout is enabled, so that a cancelled refresh also stops the
    // opening that awaits it.
    if (cancelled) std::rethrow_exception(cancelled);
}

// Normal type while today's reward is waiting, bold once there is nothing left to claim. It is
// called both by the refresh and after a claim.
void DailyRewardsPopup::UpdateTeaseStyle(bool canClaim) {
    if (auto* text = params.teaseTextContent.Get())
        text->fontStyle = canClaim ? Platform::Rendering::FontStyle::Normal : Platform::Rendering::FontStyle::Bold;
}

void DailyRewardsPopup::PlaceTeaseAfter(const RewardItemView& today) {
    auto* tease = params.teaseText.Get();
    if (!tease) return;
    // With children A, line, B, C and today at C, the line is at 1 and the tile at 3. Index 3 is
    // right, because C drops to 2 when the line is taken out. If the line is at 3 and today is A
    // at 0, nothing before the line moves and the target is 1.
    const int tileIndex = today.GameObject().SiblingIndex();
    // Taking the line out first moves every later sibling up by one.
    tease->SetSiblingIndex(tease->SiblingIndex() < tileIndex ? tileIndex : tileIndex + 1);
}

Task<void> DailyRewardsPopup::ClaimAsync(Platform::Ref<DailyRewardsPopup> self, Platform::Ref<RewardItemView> tile,
                                         std::shared_ptr<DailyRewards::IDailyRewards> rewards,
                                         CancellationToken token) {
    // Disabled for the whole request, so a second press cannot start another claim of the same
    // tile.
    if (auto* view = tile.Get()) view->ClaimButton().SetInteractable(false);
    std::exception_ptr failure;
    try {
        // The outcome is not read here: coins, the balance and the review popup follow from the service chain.
        (void)co_await rewards->ClaimTodayRewardAsync(token);
        // The service is asked again rather than assuming success: while a claim is still
        // possible, the tile is not marked and can be pressed once more.
        const bool canClaim = co_await rewards->CanClaimAsync(token);
        if (!canClaim)
            if (auto* view = tile.Get()) view->AssignClaimed();
        if (auto* popup = self.Get()) popup->UpdateTeaseStyle(canClaim);
    } catch (...) { failure = std::current_exception(); }
    // Reached after success and failure alike, so an error does not leave the button dead. The
    // tile is looked up anew, since it may have been destroyed during the requests.
    if (auto* view = tile.Get()) view->ClaimButton().SetInteractable(true);
    if (failure) std::rethrow_exception(failure);
}

} // namespace Features::UI::Popups::RewardDaily
