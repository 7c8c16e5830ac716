#pragma once
// Detects the end of the game: publishes winner and loser once, hands the first winner's seat to the
// adapter, then ends the drawing loop by throwing "Finished".
#include <functional>
#include <memory>
#include <vector>

#include "Common/System/Exception.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/GameEndResult.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/IGameView.h"

namespace Gameplay::TableViewPlayer {
class PlayerView;
}

namespace Gameplay::ViewLogic::GameplayViews {

// The "Finished" failure that ends the drawing loop at the game's end: a plain System.Exception in every text
// form, a type of its own so that the loop tells its normal end from a failure.
class GameFinishedException final : public System::Exception {
public:
    GameFinishedException() : System::Exception("Finished") {}
};

class FinishOrGameView final : public IGameView {
public:
    using GameEndEvent = Tolvix::Framework::ReactiveEvents::ReactiveEvent<GameEndResult>;
    using PlayerWon = std::function<void(TableViewPlayer::PlayerView&)>;

    FinishOrGameView(std::shared_ptr<IGameView> origin, std::vector<std::shared_ptr<Player::V2::IPlayer>> players,
                     std::shared_ptr<GameEndEvent> gameEndEvent, PlayerWon invokePlayerWon);

    // On a finished game the result is published and "Finished" thrown. A game that ends with nobody won
    // (the others left it) shows the player who stayed as its winner, without a win of his; "Loser not
    // found" when everybody won.
    void Render(const ZuzezCore::Data::GameplayData& data) override;
    const GameplayAdapter::PlayerViews& PlayerViews() const override { return origin->PlayerViews(); }

private:
    // The participant of that id and name, else of that id alone.
    const Player::V2::IPlayer* Find(const ZuzezCore::Data::PlayerIdData& id) const;

    std::shared_ptr<IGameView> origin;
    std::vector<std::shared_ptr<Player::V2::IPlayer>> players;
    std::shared_ptr<GameEndEvent> gameEndEvent;
    PlayerWon invokePlayerWon;
};

} // namespace Gameplay::ViewLogic::GameplayViews
