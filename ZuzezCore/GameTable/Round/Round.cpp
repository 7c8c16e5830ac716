/*
 * Runs one bout by moving cards between the hands, the field and the discard pile, and by tracking
 * roles and passes. Attack, Defend and Translate first do the steps that may refuse, then finish
 * moving the card and reset the passes; Finish settles what lies on the field. The seats and the
 * pile are shared with the other bouts, so changes to them carry over to the next one.
 */
#include "ZuzezCore/GameTable/Round/Round.h"

#include <algorithm>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::Round {

using Data::PlayerIdData;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

std::vector<PlayerIdData> Round::PlayerPositions::All() const {
    std::vector<PlayerIdData> all = supplyAttackers;
    all.push_back(mainAttacker);
    all.push_back(defender);
    return all;
}

Round::Round(int index, std::shared_ptr<GamePlayers::Players> players, std::shared_ptr<IFightField> fightField,
             std::shared_ptr<Outstacks::IOutStack> outStack, PlayerPositions playerPositions,
             std::vector<PlayerIdData> passedPlayers)
    : index(index), players(EnsureNotNull(std::move(players), "players")),
      fightField(EnsureNotNull(std::move(fightField), "fightField")),
      outStack(EnsureNotNull(std::move(outStack), "outStack")), playerPositions(std::move(playerPositions)),
      passedPlayers(std::move(passedPlayers)) {}

// Exchanges a stored id for the copy held by the matching seat, and throws when no seat matches.
PlayerIdData Round::Reread(const PlayerIdData& id) const { return players->Seated(id); }

Data::RoundData Round::CurrentData() const {
    std::vector<PlayerIdData> supply;
    supply.reserve(playerPositions.supplyAttackers.size());
    for (const auto& s : playerPositions.supplyAttackers)
        supply.push_back(Reread(s));
    Data::RoundPlayersData roles(Reread(playerPositions.mainAttacker), std::move(supply),
                                 Reread(playerPositions.defender), passedPlayers);
    return Data::RoundData(index, std::move(roles), fightField->CurrentData(), outStack->Cards());
}

void Round::ExcludeAllPassersButDefender() {
    // Looked up before clear, which would erase the answer.
    const bool defenderPassed =
        std::find(passedPlayers.begin(), passedPlayers.end(), playerPositions.defender) != passedPlayers.end();
    passedPlayers.clear();
    if (defenderPassed) passedPlayers.push_back(playerPositions.defender);
}

void Round::Attack(const AttemptThrowCard& attempt, const Data::GameplayData&) {
    players->EnsureHas(attempt);
    // The slot is found before Pop, so an exception here leaves the card in the hand.
    const int place = fightField->NextFreeSlot();
    fightField->Attack(players->Pop(attempt), place);
    ExcludeAllPassersButDefender();
}

void Round::Defend(const AttemptThrowCard& attempt, int place, const Data::GameplayData&) {
    // Checked ahead of Cover because Pop comes after it: a missing card noticed only then would
    // leave the field already covered.
    players->EnsureHas(attempt);
    // The field judges the cover before the card leaves the hand.
    fightField->Cover(Data::ThrownCard(attempt.Card, attempt.Actor), place);
    players->Pop(attempt);
    ExcludeAllPassersButDefender();
}

// With A attacking B while C and D supply, B becomes the main attacker and C the defender; All()
// gives C, D, A, B, of which D and A stay as supply. With two seats the roles swap and no supply
// remains.
void Round::Translate(const AttemptThrowCard& attempt, const Data::GameplayData&) {
    players->EnsureHas(attempt);
    const int place = fightField->NextFreeSlot();
    const PlayerIdData newMainAttacker = playerPositions.defender;
    const PlayerIdData newDefender = players->CurrentData().NextInGame(newMainAttacker);

    fightField->Attack(players->Pop(attempt), place);

    std::vector<PlayerIdData> supply = playerPositions.All();
    for (const auto& removed : {newMainAttacker, newDefender}) {
        auto found = std::find(supply.begin(), supply.end(), removed);
        if (found != supply.end()) supply.erase(found);
    }
    playerPositions = PlayerPositions{newMainAttacker, std::move(supply), newDefender};
    ExcludeAllPassersButDefender();
}

// An attacker may pass again once a new card has cleared the list; a defender's second pass
// throws, as his entry is kept while he defends.
void Round::Pass(const PlayerIdData& playerIdData, const Data::GameplayData&) {
    if (std::find(passedPlayers.begin(), passedPlayers.end(), playerIdData) != passedPlayers.end())
        throw System::InvalidOperationException("Player already passed");
    passedPlayers.push_back(playerIdData);
}

void Round::Finish() {
    const Data::FieldData field = fightField->CurrentData();
    const bool defenderInGame =
        players->Data(playerPositions.defender).PlayerState == Data::Players::PlayerState::InGame;
    // A defender who has left or won does not receive the uncovered cards; they are discarded.
    if (!field.IsAllCardsCovered() && defenderInGame)
        players->Lose(playerPositions.defender, field.AllCards());
    else
        outStack->Add(field.AllCards());
}

} // namespace ZuzezCore::GameTable::Round
