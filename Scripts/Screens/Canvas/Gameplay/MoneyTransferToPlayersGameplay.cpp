/*
 * Pays a win out of the pot in two stages. The first runs at once: it counts the payout, decides
 * whether it is the last one and fixes the target. The second is a static coroutine that waits,
 * lowers the pot and flies the coins. It works on its own copies and never touches the node, so
 * overlapping payouts share just the counter and the pot.
 */
#include "Scripts/Screens/Canvas/Gameplay/MoneyTransferToPlayersGameplay.h"

#include <algorithm>
#include <limits>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/TextForm.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"

namespace Gameplay {

Platform::Tasks::Task<void> MoneyTransferToPlayersGameplay::TransferMoneyTo(TableViewPlayer::PlayerView& playerView,
                                                                            std::int32_t sum) {
    const auto& context = Ctx();
    // This call advances the counter, so it must run exactly once per payout; a second call would
    // make a later payout miss its turn as the last.
    const bool last = ShouldPayToPopupEndGame();
    // The target is taken now, before the wait.
    Platform::Ref<Platform::SceneObject> target;
    // If the popup has no avatar transform, the target stays empty and the payout still goes on.
    if (last) {
        if (auto* avatar = DataDrivenDevelopment::Framework::Data::EnsureNotNull(context.OnWinPopupsGroup)
                               ->PopupEndGameWinnerAvatarTransform())
            target = avatar->Handle();
    } else {
        target = playerView.AvatarTransform().Handle();
    }
    const float delay = last ? context.DelayBeforeLastPopupTransfer : 0.0f;
    return Transfer(Platform::RefOf(context.MoneySafe), context.MoneyFlow, std::move(target), delay, sum);
}

bool MoneyTransferToPlayersGameplay::ShouldPayToPopupEndGame() {
    // The counter stops at the maximum instead of overflowing.
    if (payedCount < std::numeric_limits<std::int32_t>::max()) ++payedCount;
    const std::int64_t required = static_cast<std::int64_t>(Ctx().TotalPlayersCount) - 1;
    // Equality holds for one payout: with 4 players required is 3, so payouts 1 and 2 go to seats,
    // the 3rd to the popup, and a 4th would go to a seat again.
    const bool condition = payedCount == required;
    Log("Current is " + std::to_string(payedCount) + " and Required is " + std::to_string(required) +
        ", condition is " + System::ToString(condition));
    return condition;
}

void MoneyTransferToPlayersGameplay::Log(const std::string& message) const {
    Platform::Debug::Log(Tag() + " " + message);
}

// The inner max keeps the clamp's upper bound from falling below its lower one. A sum of 80 on a
// pot of 50 draws 50.
Platform::Tasks::Task<void> MoneyTransferToPlayersGameplay::Transfer(Platform::Ref<UI::Money::MoneySafe> moneySafe,
                                                                     UI::Money::IMoneyFlow* moneyFlow,
                                                                     Platform::Ref<Platform::SceneObject> target,
                                                                     float delay, std::int32_t sum) {
    co_await Platform::Tasks::Delay(delay, Platform::TimeBase::Game);
    // The table (and its pot) goes when the game is left; the payout then ends here.
    auto* pot = moneySafe.Get();
    if (!pot) co_return;
    // A server sum is kept to what the pot holds: never negative, never past empty.
    pot->DrawMoney(std::clamp<std::int32_t>(sum, 0, std::max<std::int32_t>(pot->CurrentSum(), 0)));
    // The pot has already dropped when the coins set off.
    co_await moneyFlow->SplashAndMoveFlow(pot->GameObject().Handle(), std::move(target));
}

} // namespace Gameplay
