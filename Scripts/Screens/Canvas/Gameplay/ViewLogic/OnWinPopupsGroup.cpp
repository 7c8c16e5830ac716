/*
 * Keeps two popups from overlapping by means of one flag: showing the end-game popup sets it, and
 * the delayed congratulation reads it when its wait is over. The flag is not set back, so a group
 * serves a single game.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"

#include "Framework/Utils/CancellationUtils.h"

namespace Gameplay::ViewLogic {

OnWinPopupsGroup::OnWinPopupsGroup(Platform::Ref<UI::Popups::GameSession::CongratulationsWinPopup> congratulation,
                                   Platform::Ref<Popups::PopupEndGame> popupEndGame, float delay)
    : congratulationsWinPopup(std::move(congratulation)), popupEndGame(std::move(popupEndGame)),
      delayBeforeShowCongratulationPopup(delay) {}

void OnWinPopupsGroup::ApplyContext(const std::shared_ptr<const Context>& context) {
    popupEndGame->SetContext(context->PopupEndGameContext);
}

void OnWinPopupsGroup::ShowPopupEndGame(const GameplayViews::GameEndResult& gameEndResult) {
    // Stops a congratulation that is still waiting; one already open is closed by the next line.
    isPopupEndGameShown = true;
    congratulationsWinPopup->Close(true);
    popupEndGame->Show(gameEndResult.Winner, gameEndResult.Loser);
}

void OnWinPopupsGroup::TryShowCongratulationPopup() {
    // The wait holds the group weakly and so does not prolong its life; a group not owned by a
    // shared_ptr would show nothing.
    ShowCongratulationLater(weak_from_this(), delayBeforeShowCongratulationPopup).Detach();
}

Platform::Tasks::Task<void> OnWinPopupsGroup::ShowCongratulationLater(std::weak_ptr<OnWinPopupsGroup> self,
                                                                      float delay) {
    co_await Tolvix::Framework::Utils::CancellationUtils::Await(delay);
    // Looked up after the wait, since the group may have ended or the end-game popup opened
    // meanwhile.
    auto group = self.lock();
    if (!group || group->isPopupEndGameShown) co_return;
    // The popup dies with the table: a left game ends here quietly.
    if (auto* popup = group->congratulationsWinPopup.Get()) popup->Show({}).Detach();
}

} // namespace Gameplay::ViewLogic
