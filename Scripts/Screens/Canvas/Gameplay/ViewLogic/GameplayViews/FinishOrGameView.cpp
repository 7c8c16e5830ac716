#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/FinishOrGameView.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"

namespace Gameplay::ViewLogic::GameplayViews {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using ZuzezCore::Data::Players::PlayerState;

FinishOrGameView::FinishOrGameView(std::shared_ptr<IGameView> origin,
                                   std::vector<std::shared_ptr<Player::V2::IPlayer>> players,
                                   std::shared_ptr<GameEndEvent> gameEndEvent, PlayerWon invokePlayerWon)
    : origin(EnsureNotNull(std::move(origin))), players(std::move(players)),
      gameEndEvent(EnsureNotNull(std::move(gameEndEvent))), invokePlayerWon(std::move(invokePlayerWon)) {}

const Player::V2::IPlayer* FinishOrGameView::Find(const ZuzezCore::Data::PlayerIdData& id) const {
    for (const auto& player : players)
        if (player->Id() == id) return player.get();
    return nullptr;
}

void FinishOrGameView::Render(const ZuzezCore::Data::GameplayData& data) {
    origin->Render(data);
    if (!data.IsGameEnded) return;

    const ZuzezCore::Data::Players::PlayersData::Entry* firstWinner = nullptr;
    for (const auto& p : data.Players.All)
        if (p.PlayerState == PlayerState::Winner) {
            firstWinner = &p;
            break;
        }
    if (!firstWinner) throw System::NullReferenceException("Winner not found");
    invokePlayerWon(origin->PlayerViews().View(firstWinner->PlayerId));

    const auto* winner = EnsureNotNull(Find(firstWinner->PlayerId), "Winner not found");
    const Player::V2::IPlayer* loser = nullptr;
    bool anyInGame = false;
    for (const auto& p : data.Players.All)
        if (p.PlayerState == PlayerState::InGame) {
            loser = Find(p.PlayerId);
            anyInGame = true;
            break;
        }
    if (!anyInGame) {
        for (const auto& player : players) {
            const auto id = player->Id();
            bool won = false;
            for (const auto& p : data.Players.All)
                won = won || (p.PlayerState == PlayerState::Winner && p.PlayerId == id);
            if (!won) {
                loser = player.get();
                break;
            }
        }
    }
    EnsureNotNull(loser, "Loser not found");
    gameEndEvent->Notify(GameEndResult(winner->PlayerInfoData(), loser->PlayerInfoData()));
    throw System::Exception("Finished");
}

} // namespace Gameplay::ViewLogic::GameplayViews
