#pragma once
// The payouts of an online game: each server win message lowers the pot by the win and flies coins from the
// pot to the winner's seat; the payout that leaves one player unpaid (the (N - 1)-th of N seats) waits the
// scene's delay and flies to the winner's avatar on the end popup instead. One node per game.
#include <cstdint>
#include <memory>
#include <string>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace Gameplay::TableViewPlayer {
class PlayerView;
}
namespace Gameplay::ViewLogic {
class OnWinPopupsGroup;
}

namespace Gameplay {

// The pot and the popup group belong to the game's table, the flow to the scene: the node checks the first
// two after every wait, as the table may go while a payout runs.
struct MoneyTransferToPlayersGameplayContext final
    : Tolvix::Framework::Context::Record<MoneyTransferToPlayersGameplayContext> {
    UI::Money::MoneySafe* MoneySafe;
    UI::Money::IMoneyFlow* MoneyFlow;
    std::int32_t TotalPlayersCount;
    std::shared_ptr<ViewLogic::OnWinPopupsGroup> OnWinPopupsGroup;
    float DelayBeforeLastPopupTransfer;

    MoneyTransferToPlayersGameplayContext(UI::Money::MoneySafe* moneySafe, UI::Money::IMoneyFlow* moneyFlow,
                                          std::int32_t totalPlayersCount,
                                          std::shared_ptr<ViewLogic::OnWinPopupsGroup> onWinPopupsGroup,
                                          float delayBeforeLastPopupTransfer)
        : MoneySafe(moneySafe), MoneyFlow(moneyFlow), TotalPlayersCount(totalPlayersCount),
          OnWinPopupsGroup(std::move(onWinPopupsGroup)), DelayBeforeLastPopupTransfer(delayBeforeLastPopupTransfer) {}
    ZUZEZ_RECORD("Context", MoneySafe, MoneyFlow, TotalPlayersCount, OnWinPopupsGroup, DelayBeforeLastPopupTransfer)
};

class MoneyTransferToPlayersGameplay final
    : public Tolvix::Framework::Nodes::Node<MoneyTransferToPlayersGameplayContext>,
      public ZuzezCore::Logging::Logger::ILogTaggable {
public:
    using Context = MoneyTransferToPlayersGameplayContext;

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.MoneyTransferToPlayersGameplay")
    std::string Tag() const override { return "Money Transfer To Players Gameplay"; }

    // Completes when the coins have arrived (or the table went on the way). Not awaited by the online
    // adapter, so several run side by side; each counts itself when it starts. The pot drops by the sum
    // kept within what it holds (a negative sum takes nothing, a sum past the pot empties it).
    Platform::Tasks::Task<void> TransferMoneyTo(TableViewPlayer::PlayerView& playerView, std::int32_t sum);
    // Counts the payout being started and tells whether it is the game's last one.
    bool ShouldPayToPopupEndGame();
    void Log(const std::string& message) const;

    std::int32_t TotalPlayersCountInGame() const { return Ctx().TotalPlayersCount; }
    std::int32_t PayedCount() const noexcept { return payedCount; }

private:
    static Platform::Tasks::Task<void> Transfer(Platform::Ref<UI::Money::MoneySafe> moneySafe,
                                                UI::Money::IMoneyFlow* moneyFlow,
                                                Platform::Ref<Platform::SceneObject> target, float delay,
                                                std::int32_t sum);

    std::int32_t payedCount = 0;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::MoneyTransferToPlayersGameplay, "Gameplay.MoneyTransferToPlayersGameplay");
