#pragma once
// Every object of one card table: four seats (mine first), the deck, the field, the discard pile, the pass
// button, the fast-forward button, the pot, the choice dialogs and the game's popups. The game screen builds
// one per game with Build and destroys it when the game ends.
#include <memory>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"

class CardPool;
class DialogCoverMultiply;
class DialogDefendOrTranslate;
namespace DialogWindow::Components {
class DialogBackplate;
}
namespace DialogWindow {
class DialogExit;
}
namespace Miscs {
class SpeedItUpButton;
}
namespace Popups {
class PopupEndGame;
}
namespace UI::Money {
class MoneySafe;
}
namespace UI::Popups::GameSession {
class CongratulationsWinPopup;
class DisconnectedNotifyPopup;
} // namespace UI::Popups::GameSession
namespace Screens::Canvas::Gameplay::UI {
class PassButtonView;
}
namespace Gameplay::ViewLogic {
class OnWinPopupsGroup;
}
namespace Gameplay::TableViewPlayer {
class PlayerView;
class MeTablePlayerView;
class EnemyPlayerView;
} // namespace Gameplay::TableViewPlayer

namespace Gameplay {

class CardImageMaster;
class Crowner;
class DeckView;
class FightTableView;
class HighlightDefendingPlayerAvatar;
class OutStackView;

class GameTableContent final : public Platform::Component {
public:
    // The table laid out at 1920x1080 under `parent`; the seats stay hidden until the seat assignment.
    static GameTableContent& Build(Platform::SceneObject& parent);

    const std::vector<TableViewPlayer::PlayerView*>& TablePlayers() const { return tablePlayers; }
    TableViewPlayer::MeTablePlayerView& MePlayer() const;
    std::vector<Platform::Ref<TableViewPlayer::EnemyPlayerView>> EnemyPlayers() const;
    DeckView& Deck() const;
    ::CardPool& CardPool() const;
    Gameplay::Crowner& Crowner() const;
    Gameplay::HighlightDefendingPlayerAvatar& HighlightDefendingPlayerAvatar() const;
    Gameplay::FightTableView& FightTableView() const;
    Screens::Canvas::Gameplay::UI::PassButtonView& PassButton() const;
    Miscs::SpeedItUpButton& SpeedItUpButton() const;
    OutStackView& OutStack() const;
    // Made at the first read from the congratulation and end-game popups, then kept.
    const std::shared_ptr<ViewLogic::OnWinPopupsGroup>& OnWinPopupsGroup();
    ::UI::Popups::GameSession::CongratulationsWinPopup& CongratulationsWinPopup() const;
    ::UI::Popups::GameSession::DisconnectedNotifyPopup& DisconnectedNotifyPopup() const;
    ::Popups::PopupEndGame& PopupEndGame() const;
    ::UI::Money::MoneySafe& MoneySafe() const;
    ::DialogCoverMultiply& DialogCoverMultiply() const;
    ::DialogDefendOrTranslate& DialogDefendOrTranslate() const;
    ::DialogWindow::Components::DialogBackplate& DialogBackplate() const;
    Gameplay::CardImageMaster& CardImages() const;

    float _delayBeforeShowCongratulationPopup = 2;

protected:
    void Update() override;

private:
    // How many opponents the top seats were last arranged for.
    int arrangedFor = -1;
    std::vector<TableViewPlayer::PlayerView*> tablePlayers;
    Platform::Ref<TableViewPlayer::MeTablePlayerView> me;
    Platform::Ref<DeckView> deck;
    Platform::Ref<::CardPool> cardPool;
    Platform::Ref<Gameplay::Crowner> crowner;
    Platform::Ref<Gameplay::HighlightDefendingPlayerAvatar> highlight;
    Platform::Ref<Gameplay::FightTableView> field;
    Platform::Ref<Screens::Canvas::Gameplay::UI::PassButtonView> passButton;
    Platform::Ref<Miscs::SpeedItUpButton> speedItUp;
    Platform::Ref<OutStackView> outStack;
    Platform::Ref<::UI::Popups::GameSession::CongratulationsWinPopup> congratulations;
    Platform::Ref<::UI::Popups::GameSession::DisconnectedNotifyPopup> disconnected;
    Platform::Ref<::Popups::PopupEndGame> endGame;
    Platform::Ref<::UI::Money::MoneySafe> pot;
    Platform::Ref<::DialogCoverMultiply> coverDialog;
    Platform::Ref<::DialogDefendOrTranslate> defendOrTranslate;
    Platform::Ref<::DialogWindow::Components::DialogBackplate> backplate;
    Platform::Ref<Gameplay::CardImageMaster> images;
    std::shared_ptr<ViewLogic::OnWinPopupsGroup> onWinPopupsGroup;
};

} // namespace Gameplay

ZUZEZ_TYPE_NAME(Gameplay::GameTableContent, "Gameplay.GameTableContent");
