#include "ZuzezCore/Valid/Rules/AttackRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::ValidAction::Actions {

using namespace ::ZuzezCore::Valid;

namespace {
ValidResult NotInGame(const PlayerIdData& defender) {
    return FailLazy(
        [defender = IdCopy(defender)] { return fmt::format("Defender not in game: {0}", defender.ToString()); });
}
} // namespace

ValidResult ValidDefenderInGame::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    const auto& defender = RolesOf(view).Defender;
    return InGame(view, defender) ? ValidResult::ok : NotInGame(defender);
}

ValidResult ValidDefenderInGame::Valid(const PlayersAndRoles& input) const {
    const auto& defender = std::get<1>(input).Defender;
    return StateOf(std::get<0>(input), defender) == PlayerState::InGame ? ValidResult::ok : NotInGame(defender);
}

ValidResult ValidActionRuleAttackOne::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    const auto& roles = RolesOf(view);
    if (!attackOne || attempt.Actor == roles.MainAttacker || Contains(roles.PassedPlayers, roles.MainAttacker))
        return ValidResult::ok;
    return Fail("Main attacker did not pass");
}

ValidResult ValidActionIsTransferabilityEnabled::Valid(const AttemptThrowCard&, const PlayerViewData&) const {
    if (gameConfig.Transferablility) return ValidResult(ValidResult::Ok{});
    return Fail("Transferability is disabled");
}

} // namespace ZuzezCore::GameTable::ValidAction::Actions

namespace ZuzezCore::ValidateCanAttack {

using namespace ::ZuzezCore::Valid;

ValidResult ValidActionFreeSlotOnField::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return FieldOf(view).IsAnySlotFree() ? ValidResult::ok : Fail("No free slots");
}

ValidResult ValidActionPlayerHasSelectedCard::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    if (ViewerOf(view) != attempt.Actor) throw System::InvalidOperationException("Position is not from thrower");
    const auto& cards = view.MeViewData.MyCards;
    if (std::find(cards.begin(), cards.end(), attempt.Card) != cards.end()) return ValidResult::ok;
    return FailLazy([card = attempt.Card, actor = IdCopy(attempt.Actor)] {
        return fmt::format("Player has not card {0}, {1}", card.ToString(), actor.ToString());
    });
}

ValidResult ValidActionPlayerHasSelectedCard::Valid(const DefenseInput& input) const {
    return Valid(AttemptOf(input), ViewOf(input));
}

ValidResult ValidActionPlayerHasEnoughCardForOneMore::Valid(const FieldAndPlayer& input) const {
    const auto& [field, player] = input;
    if (field.UncoveredCardCount() < player.CardCount) return ValidResult::ok;
    return FailLazy([id = IdCopy(player.PlayerIdData)] { return "Player have not enough cards " + id.ToJson(); });
}

ValidResult ValidActionDefenderHasEnoughCardsForOneMore::Valid(const AttemptThrowCard&,
                                                               const PlayerViewData& view) const {
    const auto& inGame = view.AllPlayersInGame;
    if (inGame.empty()) throw System::InvalidOperationException("No players in game");
    const auto& defender = RolesOf(view).Defender;
    auto entry = std::find_if(inGame.begin(), inGame.end(),
                              [&](const PrivatePlayerData& p) { return p.PlayerIdData == defender; });
    if (entry == inGame.end()) throw System::InvalidOperationException("No defender in game");
    return inner.Valid(FieldAndPlayer(FieldOf(view), *entry));
}

ValidResult ValidIsDefender::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    if (attempt.Actor == RolesOf(view).Defender) return ValidResult::ok;
    return FailLazy(
        [actor = IdCopy(attempt.Actor)] { return fmt::format("Player is not defender: {0}", actor.ToString()); });
}

ValidResult ValidIsDefender::Valid(const DefenseInput& input) const { return Valid(AttemptOf(input), ViewOf(input)); }

ValidResult ValidActionIsMainAttacker::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    return Valid(PlayerAndRoles(attempt.Actor, RolesOf(view)));
}

ValidResult ValidActionIsMainAttacker::Valid(const PlayerAndRoles& input) const {
    const auto& [actor, roles] = input;
    if (actor == roles.MainAttacker) return ValidResult::ok;
    return FailLazy([actor = IdCopy(actor), main = IdCopy(roles.MainAttacker)] {
        return "Actor is not main attacker: " + actor.ToJson() + " : real main attacker " + main.ToJson();
    });
}

ValidResult ValidActionFreeField::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return Valid(FieldOf(view));
}

ValidResult ValidActionFreeField::Valid(const FieldData& field) const {
    return field.IsAllFree() ? ValidResult::ok
                             : FailLazy([field = FieldCopy(field)] { return "Field is not free " + field.ToJson(); });
}

ValidResult ValidActionSameCardWithRankOnField::Valid(const AttemptThrowCard& attempt,
                                                      const PlayerViewData& view) const {
    const Rank rank = attempt.Card.Rank;
    for (const auto& slot : FieldOf(view).SlotDatas) {
        if (slot.AttackerCard && slot.AttackerCard->CardData.Rank == rank) return ValidResult::ok;
        if (slot.DefenderCard && slot.DefenderCard->CardData.Rank == rank) return ValidResult::ok;
    }
    return FailLazy([rank] { return fmt::format("Has no card with rank {0}", System::ToString(rank)); });
}

ValidResult ValidActionTranslateSameAttackCards::Valid(const AttemptThrowCard& attempt,
                                                       const PlayerViewData& view) const {
    for (const auto& slot : FieldOf(view).SlotDatas) {
        if (slot.AttackerCard && slot.AttackerCard->CardData.Rank != attempt.Card.Rank)
            return FailLazy([other = slot.AttackerCard->CardData.Rank, card = attempt.Card] {
                return fmt::format("Has not same cards on field: {0}, when try {1}", System::ToString(other),
                                   card.ToString());
            });
    }
    return ValidResult::ok;
}

ValidResult ValidActionNoCoveredCards::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return FieldOf(view).IsAnyCardCovered() ? Fail("Has covered cards") : ValidResult::ok;
}

ValidResult ValidActionNextPlayerHasEnoughCardsForTranslate::Valid(const AttemptThrowCard& attempt,
                                                                   const PlayerViewData& view) const {
    return inner.Valid(FieldAndPlayer(FieldOf(view), view.NextInGame(attempt.Actor)));
}

} // namespace ZuzezCore::ValidateCanAttack
