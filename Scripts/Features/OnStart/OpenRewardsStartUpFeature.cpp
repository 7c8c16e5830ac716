/*
 * Runs one detached task per Run that passes two gates in order, a successful login and then a
 * claimable reward, before it shows the popup.
 */
#include "Scripts/Features/OnStart/OpenRewardsStartUpFeature.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Features/DailyRewards/IDailyRewards.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace Features::OnStart {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

OpenRewardsStartUpFeature::OpenRewardsStartUpFeature(std::shared_ptr<DailyRewards::IDailyRewards> dailyRewards,
                                                     std::shared_ptr<::UI::Popups::IPopup> dailyRewardsPopup,
                                                     Platform::Ref<Services::Net::Auths::IAuth> auth)
    : dailyRewards(EnsureNotNull(std::move(dailyRewards))),
      dailyRewardsPopup(EnsureNotNull(std::move(dailyRewardsPopup))), auth(std::move(auth)) {}

void OpenRewardsStartUpFeature::Run(Platform::Tasks::CancellationToken token) {
    Offer(dailyRewards, dailyRewardsPopup, auth, token).Detach();
}

// Takes what it needs by value, because the frame keeps its own copies across each suspension and
// never reads this object, which may be gone by then.
Platform::Tasks::Task<void> OpenRewardsStartUpFeature::Offer(std::shared_ptr<DailyRewards::IDailyRewards> dailyRewards,
                                                             std::shared_ptr<::UI::Popups::IPopup> dailyRewardsPopup,
                                                             Platform::Ref<Services::Net::Auths::IAuth> auth,
                                                             Platform::Tasks::CancellationToken token) {
    // An account service that goes first leaves the offer waiting for the token.
    auto loggedIn = [auth] {
        auto* account = auth.Get();
        // A result other than Success, a failed login included, keeps the wait going, so a later
        // successful attempt still leads to the offer.
        return account && account->LastResult() == ZuzezNet::LoginResult::Success;
    };
    co_await Platform::Tasks::WaitUntil(loggedIn, token);
    // Asked once, after the login; a false answer ends the task, and a reward that becomes
    // claimable later is offered only by another Run.
    if (!co_await dailyRewards->CanClaimAsync(token)) co_return;
    // Not awaited: the popup's own life decides how long it stays.
    dailyRewardsPopup->Show(token).Detach();
}

} // namespace Features::OnStart
