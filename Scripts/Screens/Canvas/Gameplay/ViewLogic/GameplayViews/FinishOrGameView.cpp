/*
 * Draws each snapshot through the inner view and, when the snapshot says the game has ended, works
 * out one winner and one loser from the seat list, publishes the pair and throws. The throw is the
 * normal ending, so whatever follows this Render in a caller is skipped on the last snapshot.
 */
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
    // A separate pass, so that a full match further down the list still beats an earlier player
    // who shares only the number.
    for (const auto& player : players)
        if (player->Id().Id == id.Id) return player.get();
    return nullptr;
}

void FinishOrGameView::Render(const ZuzezCore::Data::GameplayData& data) {
    // Drawn first, so the last cards reach the table before the result, and the seat map read
    // below has been built.
    origin->Render(data);
    if (!data.IsGameEnded) return;

    using Entry = ZuzezCore::Data::Players::PlayersData::Entry;
    const auto& all = data.Players.All;
    auto first = [&all](PlayerState state) -> const Entry* {
        for (const auto& p : all)
            if (p.PlayerState == state) return &p;
        return nullptr;
    };
    const Entry* firstWinner = first(PlayerState::Winner);
    if (firstWinner) invokePlayerWon(origin->PlayerViews().View(firstWinner->PlayerId));
    // Nobody won when the others left the game: the one who stayed (or, with nobody left, the first seat).
    const Entry* shown = firstWinner ? firstWinner : first(PlayerState::InGame);
    if (!shown && !all.empty()) shown = &all.front();
    if (!shown) throw System::NullReferenceException("Winner not found");
    const auto* winner = EnsureNotNull(Find(shown->PlayerId), "Winner not found");

    const Player::V2::IPlayer* loser = nullptr;
    // The address test works because shown points into this same list; it keeps a player who
    // stayed alone from being his own loser.
    for (const auto& p : all)
        if (p.PlayerState == PlayerState::InGame && &p != shown) {
            loser = Find(p.PlayerId);
            break;
        }
    // Reached when nobody else is still in the game. With A InGame and B Disconnected, A is shown
    // as the winner, the loop above finds nobody, and the search below passes over A and takes B.
    if (!loser) {
        for (const auto& player : players) {
            if (player.get() == winner) continue;
            const auto id = player->Id();
            bool won = false;
            for (const auto& p : all)
                won = won || (p.PlayerState == PlayerState::Winner && p.PlayerId.Id == id.Id);
            if (!won) {
                loser = player.get();
                break;
            }
        }
    }
    EnsureNotNull(loser, "Loser not found");
    // Published before the throw, which would otherwise skip it.
    gameEndEvent->Notify(GameEndResult(winner->PlayerInfoData(), loser->PlayerInfoData()));
    throw GameFinishedException();
}

} // namespace Gameplay::ViewLogic::GameplayViews
