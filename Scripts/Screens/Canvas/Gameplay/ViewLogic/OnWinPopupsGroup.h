#pragma once
// The two popups that close a game, kept together for one table: the end-game popup opens and the
// congratulation closes at the same moment, and the congratulation never opens over the end-game popup.
#include <memory>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/GameEndResult.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"

namespace Gameplay::ViewLogic {

struct OnWinPopupsGroupContext final : Tolvix::Framework::Context::Record<OnWinPopupsGroupContext> {
    std::shared_ptr<const Popups::PopupEndGame::Context> PopupEndGameContext;
    // Carried, not used by the group.
    Miscs::Tinting* Tinting;

    OnWinPopupsGroupContext(std::shared_ptr<const Popups::PopupEndGame::Context> popupEndGameContext,
                            Miscs::Tinting* tinting)
        : PopupEndGameContext(std::move(popupEndGameContext)), Tinting(tinting) {}
    ZUZEZ_RECORD("Context", PopupEndGameContext, Tinting)
};

class OnWinPopupsGroup final : public Tolvix::Framework::Nodes::Node<OnWinPopupsGroupContext>,
                               public std::enable_shared_from_this<OnWinPopupsGroup> {
public:
    using Context = OnWinPopupsGroupContext;

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.ViewLogic.OnWinPopupsGroup")

    // Made by the table content from its two popups.
    OnWinPopupsGroup(Platform::Ref<UI::Popups::GameSession::CongratulationsWinPopup> congratulationsWinPopup,
                     Platform::Ref<Popups::PopupEndGame> popupEndGame, float delayBeforeShowCongratulationPopup);

    void ShowPopupEndGame(const GameplayViews::GameEndResult& gameEndResult);
    // After the delay (game time), the congratulation opens unless the end-game popup has been shown.
    void TryShowCongratulationPopup();

    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& GoMenuRequest() {
        return congratulationsWinPopup->GoMenuRequest();
    }
    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& Closed() {
        return congratulationsWinPopup->Closed();
    }
    Tolvix::Framework::ReactiveTriggers::IReadonlyReactiveTrigger& RequestMainMenu() {
        return popupEndGame->RequestMainMenu();
    }
    Platform::SceneObject* PopupEndGameWinnerAvatarTransform() const { return popupEndGame->WinnerViewTransform(); }

protected:
    void ApplyContext(const std::shared_ptr<const Context>& context) override;

private:
    static Platform::Tasks::Task<void> ShowCongratulationLater(std::weak_ptr<OnWinPopupsGroup> self, float delay);

    Platform::Ref<UI::Popups::GameSession::CongratulationsWinPopup> congratulationsWinPopup;
    Platform::Ref<Popups::PopupEndGame> popupEndGame;
    float delayBeforeShowCongratulationPopup;
    bool isPopupEndGameShown = false;
};

} // namespace Gameplay::ViewLogic

ZUZEZ_TYPE_NAME(Gameplay::ViewLogic::OnWinPopupsGroup, "Gameplay.ViewLogic.OnWinPopupsGroup");
