/*
 * Builds the bouts of a table: Create deals and starts bout 0, CreateFromPrevious continues from a
 * finished one. Both refill the hands before settling the roles, and the in-game seats that
 * neither attack nor defend become supply attackers, unless the game is over and the old roles are
 * kept. The bouts share the seats and the discard pile, while the field is made anew for each.
 */
#include "ZuzezCore/GameTable/Round/Factory/RoundFactory.h"

#include <algorithm>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "ZuzezCore/Data/JsonForm.h"
#include "ZuzezCore/GameTable/Round/Round.h"

namespace ZuzezCore::GameTable::Round::Factory {

using Data::PlayerIdData;
using Data::Players::PlayerState;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

// The parameter players has been moved from by the time choice is built, so this->players is used;
// that works because the header declares players before choice.
RoundFactory::RoundFactory(std::shared_ptr<const ZuzezCore::Factory::IFieldFactory> fieldFactory,
                           std::shared_ptr<IDeck> deck, std::shared_ptr<GamePlayers::Players> players,
                           FirstAttackers::FirstAttacker firstAttackerChoose,
                           std::shared_ptr<Outstacks::IOutStack> outStack,
                           std::shared_ptr<Logging::Logger::ILogger> logger)
    : fieldFactory(EnsureNotNull(std::move(fieldFactory), "fieldFactory")),
      deck(EnsureNotNull(std::move(deck), "deck")), players(EnsureNotNull(std::move(players), "players")),
      firstAttackerChoose(std::move(firstAttackerChoose)), outStack(EnsureNotNull(std::move(outStack), "outStack")),
      choice(std::make_shared<const Choices::LogChoice>(std::make_shared<const Choices::SimpleChoice>(this->players),
                                                        this->players, std::move(logger))) {}

// Keeps seat order: with A, B, C, D in game, attacker B and defender C, the result is A, D. An id
// that is not in the list is ignored.
std::vector<PlayerIdData> RoundFactory::InGameWithout(const PlayerIdData& attacker,
                                                      const PlayerIdData& defender) const {
    std::vector<PlayerIdData> ids;
    for (const auto& seat : players->WithStatus(PlayerState::InGame))
        ids.push_back(seat->Id());
    for (const auto& removed : {attacker, defender}) {
        auto found = std::find(ids.begin(), ids.end(), removed);
        if (found != ids.end()) ids.erase(found);
    }
    return ids;
}

std::shared_ptr<IRound> RoundFactory::Create() {
    // Dealt first, because the hands are what the choice of the first attacker is given.
    players->FillCardsAtDesirePlayersInGame(*deck);
    std::vector<Data::Player::PlayerGameplayData> inGame;
    for (const auto& seat : players->WithStatus(PlayerState::InGame))
        inGame.push_back(seat->CurrentData());
    if (inGame.size() < 2) throw System::InvalidOperationException();

    std::optional<CardData> weakestTrump;
    const PlayerIdData mainAttacker = firstAttackerChoose.PlayerId(inGame, weakestTrump);
    const PlayerIdData defender = players->CurrentData().NextInGame(mainAttacker);
    // If the walk came back to the attacker's own seat, he would be playing against himself.
    if (mainAttacker.Id == defender.Id)
        throw System::InvalidOperationException(mainAttacker.ToString() + " " + Data::JsonText(inGame));
    return std::make_shared<Round>(
        0, players, fieldFactory->Create(), outStack,
        Round::PlayerPositions{mainAttacker, InGameWithout(mainAttacker, defender), defender});
}

// Expects Finish to have run on the previous bout, so that the hands refilled here already include
// any cards the defender took.
std::shared_ptr<IRound> RoundFactory::CreateFromPrevious(const IRound& previous) {
    const Data::RoundData data = previous.CurrentData();
    players->FillCardsAtDesirePlayersInGame(*deck);

    // Must follow the refill, since an empty hand may just have been filled. WithStatus returns
    // its own vector, so marking winners does not disturb the loop.
    if (!deck->CurrentData().HasNext())
        for (const auto& seat : players->WithStatus(PlayerState::InGame))
            if (!seat->HasCards()) players->Win(seat->Id());
    // The choice needs two in-game seats, so it is not asked here; the index still advances, from
    // 4 to 5 for example.
    if (players->WithStatus(PlayerState::InGame).size() < 2) {
        const auto& roles = data.Players;
        return std::make_shared<Round>(
            data.Index + 1, players, fieldFactory->Create(), outStack,
            Round::PlayerPositions{roles.MainAttacker, roles.SupplyAttackers, roles.Defender});
    }

    const auto [attacker, defender] = choice->Next(data);
    if (attacker.Id == defender.Id) throw System::InvalidOperationException();
    return std::make_shared<Round>(data.Index + 1, players, fieldFactory->Create(), outStack,
                                   Round::PlayerPositions{attacker, InGameWithout(attacker, defender), defender});
}

} // namespace ZuzezCore::GameTable::Round::Factory
