#pragma once
// The screen arguments of the game family: a search to start, a local or online game that has started,
// and the marker that the menu is entered from a game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Screens/Canvas/Args/CanvasArgs.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/Data/GameplayData.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Player {
class BotProfile;
}
namespace Gameplay::GameplayAdapter {
class CachedTimerNetValue;
}

namespace Canvas::Args {

// What the multiplayer lobby asks the search screen for.
class GameCanvasArgs final : public CanvasArgs {
public:
    GameCanvasArgs(std::int32_t playerCount, bool transferability, bool attackOne, std::int32_t bet)
        : PlayerCount(playerCount), Transferability(transferability), AttackOne(attackOne), Bet(bet) {}
    ZUZEZ_CANVAS_ARGS_NAME("Canvas.Args.GameCanvasArgs")
    // The bet is left out of the text.
    std::string ToString() const override;

    const std::int32_t PlayerCount;
    const bool Transferability;
    const bool AttackOne;
    const std::int32_t Bet;
};

// A game against bots; `IsFake` marks one that stands in for an online game (it only changes analytics).
class LocalGameStartedArgs final : public CanvasArgs {
public:
    LocalGameStartedArgs(std::vector<std::shared_ptr<Player::BotProfile>> botPlayers, bool transferability,
                         bool attackOne, bool isFake)
        : BotPlayers(std::move(botPlayers)), Transferability(transferability), AttackOne(attackOne), IsFake(isFake) {}
    ZUZEZ_CANVAS_ARGS_NAME("Canvas.Args.LocalGameStartedArgs")
    std::string ToString() const override;

    // The rules of a local game: a hand of 6 and a field of 6 slots.
    ZuzezCore::Data::GameConfig GameConfig() const { return {Transferability, AttackOne, 6, 6}; }

    // The opponents in seat order.
    const std::vector<std::shared_ptr<Player::BotProfile>> BotPlayers;
    const bool Transferability;
    const bool AttackOne;
    const bool IsFake;
};

// An online game that the server has started; `CachedTimerNetValue` holds the timer messages that arrived
// before the game screen opened.
class OnlineGameStartedArgs final : public CanvasArgs {
public:
    OnlineGameStartedArgs(std::shared_ptr<const ZuzezCore::Data::GameplayData> gameplayData,
                          std::vector<ZuzezNet::PlayerInfoData> players, bool transferability, bool attackOne,
                          std::int32_t bet,
                          std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> cachedTimerNetValue)
        : GameplayData(std::move(gameplayData)), Players(std::move(players)), Transferability(transferability),
          AttackOne(attackOne), Bet(bet), CachedTimerNetValue(std::move(cachedTimerNetValue)) {}
    ZUZEZ_CANVAS_ARGS_NAME("Canvas.Args.OnlineGameStartedArgs")

    // The first snapshot.
    const std::shared_ptr<const ZuzezCore::Data::GameplayData> GameplayData;
    // The opponents.
    const std::vector<ZuzezNet::PlayerInfoData> Players;
    const bool Transferability;
    const bool AttackOne;
    const std::int32_t Bet;
    const std::shared_ptr<Gameplay::GameplayAdapter::CachedTimerNetValue> CachedTimerNetValue;
};

// The menu is entered from a game: it shows an interstitial and may ask for a rating.
class ShowAdArgs final : public CanvasArgs {
public:
    ZUZEZ_CANVAS_ARGS_NAME("Canvas.Args.ShowAdArgs")
};

} // namespace Canvas::Args

ZUZEZ_TYPE_NAME(Canvas::Args::GameCanvasArgs, "Canvas.Args.GameCanvasArgs");
ZUZEZ_TYPE_NAME(Canvas::Args::LocalGameStartedArgs, "Canvas.Args.LocalGameStartedArgs");
ZUZEZ_TYPE_NAME(Canvas::Args::OnlineGameStartedArgs, "Canvas.Args.OnlineGameStartedArgs");
ZUZEZ_TYPE_NAME(Canvas::Args::ShowAdArgs, "Canvas.Args.ShowAdArgs");
