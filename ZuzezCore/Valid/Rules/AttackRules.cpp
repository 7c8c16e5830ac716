/*
 * Decides whether a card may be thrown, one small condition per rule, from the attempt and the
 * actor's view of the game. Verdict gives the bare answer and Valid adds the reason for a refusal,
 * so the two must agree on every input. Reasons that need formatting are built in lambdas, which
 * capture copies because a rule never keeps its input. Overloads taking a tuple let the same
 * condition serve defence moves or table data. A broken precondition, such as a view without its
 * defender, throws instead of refusing.
 */
#include "ZuzezCore/Valid/Rules/AttackRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::ValidAction::Actions {

using namespace ::ZuzezCore::Valid;

namespace {
ValidResult NotInGame(const PlayerIdData& defender) {
    // The lambda captures its own copy of the id, not the reference, which points into the
    // caller's data.
    return FailLazy(
        [defender = IdCopy(defender)] { return fmt::format("Defender not in game: {0}", defender.ToString()); });
}
} // namespace

ValidResult ValidDefenderInGame::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    // Asking Verdict keeps the condition in one place; the null view only means that no verdicts
    // are kept for reuse.
    return Verdict(attempt, view, nullptr) ? ValidResult::ok : NotInGame(RolesOf(view).Defender);
}

bool ValidDefenderInGame::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    return InGame(view, RolesOf(view).Defender);
}

ValidResult ValidDefenderInGame::Valid(const PlayersAndRoles& input) const {
    const auto& defender = std::get<1>(input).Defender;
    // Works from the full player data, without an actor's view. A state other than InGame is
    // refused.
    return StateOf(std::get<0>(input), defender) == PlayerState::InGame ? ValidResult::ok : NotInGame(defender);
}

ValidResult ValidActionRuleAttackOne::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    return Verdict(attempt, view, nullptr) ? ValidResult::ok : Fail("Main attacker did not pass");
}

bool ValidActionRuleAttackOne::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view, SameView*) const {
    const auto& roles = RolesOf(view);
    // With attackOne off everyone passes. With it on, the main attacker may always throw and the
    // others wait for that player's pass: if player 1 is main attacker, player 3 is refused while
    // PassedPlayers is empty and accepted once it contains player 1.
    return !attackOne || attempt.Actor == roles.MainAttacker || Contains(roles.PassedPlayers, roles.MainAttacker);
}

ValidResult ValidActionIsTransferabilityEnabled::Valid(const AttemptThrowCard&, const PlayerViewData&) const {
    // Depends on the configuration alone, so neither the attempt nor the view can change the
    // answer.
    if (gameConfig.Transferablility) return ValidResult(ValidResult::Ok{});
    return Fail("Transferability is disabled");
}

bool ValidActionIsTransferabilityEnabled::Verdict(const AttemptThrowCard&, const PlayerViewData&, SameView*) const {
    return gameConfig.Transferablility;
}

} // namespace ZuzezCore::GameTable::ValidAction::Actions

namespace ZuzezCore::ValidateCanAttack {

using namespace ::ZuzezCore::Valid;

namespace {
// The defender's entry among the players in game.
const PrivatePlayerData& DefenderEntry(const PlayerViewData& view) {
    const auto& inGame = view.AllPlayersInGame;
    if (inGame.empty()) throw System::InvalidOperationException("No players in game");
    const auto& defender = RolesOf(view).Defender;
    // The entry is returned by reference into the view, so it must not outlive it.
    auto entry = std::find_if(inGame.begin(), inGame.end(),
                              [&](const PrivatePlayerData& p) { return p.PlayerIdData == defender; });
    // Without this check a missing defender would mean dereferencing the end iterator.
    if (entry == inGame.end()) throw System::InvalidOperationException("No defender in game");
    return *entry;
}

// The player can cover one more card than lies uncovered.
bool EnoughForOneMore(const FieldData& field, const PrivatePlayerData& player) {
    // Strictly less, because the new card has to be covered too: with 2 cards uncovered, a player
    // holding 3 passes (2 < 3) and one holding 2 is refused.
    return field.UncoveredCardCount() < player.CardCount;
}

// The first attack card on the field of another rank than `rank`.
const SlotData* OtherRank(const PlayerViewData& view, Rank rank) {
    // Slots without an attack card are skipped and defending cards are ignored, so an empty field
    // gives null.
    for (const auto& slot : FieldOf(view).SlotDatas)
        if (slot.AttackerCard && slot.AttackerCard->CardData.Rank != rank) return &slot;
    return nullptr;
}
} // namespace

ValidResult ValidActionFreeSlotOnField::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    return Verdict(attempt, view, nullptr) ? ValidResult::ok : Fail("No free slots");
}

bool ValidActionFreeSlotOnField::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    return FieldOf(view).IsAnySlotFree();
}

ValidResult ValidActionPlayerHasSelectedCard::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    if (Verdict(attempt, view, nullptr)) return ValidResult::ok;
    return FailLazy([card = attempt.Card, actor = IdCopy(attempt.Actor)] {
        return fmt::format("Player has not card {0}, {1}", card.ToString(), actor.ToString());
    });
}

bool ValidActionPlayerHasSelectedCard::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                                               SameView*) const {
    // MyCards is the viewer's hand, so a view belonging to someone else would test the wrong
    // cards. That is a caller's mistake and throws, from Valid as well, since Valid asks this
    // method.
    if (ViewerOf(view) != attempt.Actor) throw System::InvalidOperationException("Position is not from thrower");
    const auto& cards = view.MeViewData.MyCards;
    return std::find(cards.begin(), cards.end(), attempt.Card) != cards.end();
}

ValidResult ValidActionPlayerHasSelectedCard::Valid(const DefenseInput& input) const {
    // The place in the input is not used: holding the card does not depend on the slot it should
    // cover.
    return Valid(AttemptOf(input), ViewOf(input));
}

bool ValidActionPlayerHasSelectedCard::Verdict(const DefenseInput& input, SameView* same) const {
    return Verdict(AttemptOf(input), ViewOf(input), same);
}

ValidResult ValidActionPlayerHasEnoughCardForOneMore::Valid(const FieldAndPlayer& input) const {
    const auto& [field, player] = input;
    if (EnoughForOneMore(field, player)) return ValidResult::ok;
    // Captures just the id, as the rest of the player's entry is not needed for the text.
    return FailLazy([id = IdCopy(player.PlayerIdData)] { return "Player have not enough cards " + id.ToJson(); });
}

ValidResult ValidActionDefenderHasEnoughCardsForOneMore::Valid(const AttemptThrowCard&,
                                                               const PlayerViewData& view) const {
    // Pairs the field with the defender's entry; DefenderEntry throws when the defender is not
    // among the players in game, so this rule refuses only for too few cards.
    return inner.Valid(FieldAndPlayer(FieldOf(view), DefenderEntry(view)));
}

bool ValidActionDefenderHasEnoughCardsForOneMore::Verdict(const AttemptThrowCard&, const PlayerViewData& view,
                                                          SameView*) const {
    // Compares directly, which spares building the input tuple and a reason.
    return EnoughForOneMore(FieldOf(view), DefenderEntry(view));
}

ValidResult ValidIsDefender::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    if (Verdict(attempt, view, nullptr)) return ValidResult::ok;
    return FailLazy(
        [actor = IdCopy(attempt.Actor)] { return fmt::format("Player is not defender: {0}", actor.ToString()); });
}

bool ValidIsDefender::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view, SameView*) const {
    // Looks at the actor's role only, whichever card is tried.
    return attempt.Actor == RolesOf(view).Defender;
}

ValidResult ValidIsDefender::Valid(const DefenseInput& input) const { return Valid(AttemptOf(input), ViewOf(input)); }

bool ValidIsDefender::Verdict(const DefenseInput& input, SameView* same) const {
    return Verdict(AttemptOf(input), ViewOf(input), same);
}

ValidResult ValidActionIsMainAttacker::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    // Goes through the overload for an actor and roles, so the refusal text is written once. The
    // tuple holds references, which stay valid for the length of the call.
    return Valid(PlayerAndRoles(attempt.Actor, RolesOf(view)));
}

bool ValidActionIsMainAttacker::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view, SameView*) const {
    return attempt.Actor == RolesOf(view).MainAttacker;
}

ValidResult ValidActionIsMainAttacker::Valid(const PlayerAndRoles& input) const {
    const auto& [actor, roles] = input;
    if (actor == roles.MainAttacker) return ValidResult::ok;
    // Both ids are copied, since the names they replace are references into the caller's input.
    return FailLazy([actor = IdCopy(actor), main = IdCopy(roles.MainAttacker)] {
        return "Actor is not main attacker: " + actor.ToJson() + " : real main attacker " + main.ToJson();
    });
}

ValidResult ValidActionFreeField::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return Valid(FieldOf(view));
}

bool ValidActionFreeField::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    return FieldOf(view).IsAllFree();
}

ValidResult ValidActionFreeField::Valid(const FieldData& field) const {
    // The copied field lets the text show the cards as they lay when the move was refused.
    return field.IsAllFree() ? ValidResult::ok
                             : FailLazy([field = FieldCopy(field)] { return "Field is not free " + field.ToJson(); });
}

ValidResult ValidActionSameCardWithRankOnField::Valid(const AttemptThrowCard& attempt,
                                                      const PlayerViewData& view) const {
    if (Verdict(attempt, view, nullptr)) return ValidResult::ok;
    return FailLazy(
        [rank = attempt.Card.Rank] { return fmt::format("Has no card with rank {0}", System::ToString(rank)); });
}

bool ValidActionSameCardWithRankOnField::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                                                 SameView*) const {
    const Rank rank = attempt.Card.Rank;
    // Attacking and defending cards both count. With a 7 covered by a 9 on the field, another 7 or
    // 9 passes and an 8 is refused. An empty field has no rank to match, so it is refused as well.
    for (const auto& slot : FieldOf(view).SlotDatas) {
        if (slot.AttackerCard && slot.AttackerCard->CardData.Rank == rank) return true;
        if (slot.DefenderCard && slot.DefenderCard->CardData.Rank == rank) return true;
    }
    return false;
}

ValidResult ValidActionTranslateSameAttackCards::Valid(const AttemptThrowCard& attempt,
                                                       const PlayerViewData& view) const {
    // Calls OtherRank itself instead of Verdict because the reason names the rank that differs.
    const SlotData* other = OtherRank(view, attempt.Card.Rank);
    if (!other) return ValidResult::ok;
    // OtherRank returns only slots with an attack card, so AttackerCard can be read without a
    // check. The rank is copied out, and the slot pointer is not kept.
    return FailLazy([other = other->AttackerCard->CardData.Rank, card = attempt.Card] {
        return fmt::format("Has not same cards on field: {0}, when try {1}", System::ToString(other), card.ToString());
    });
}

bool ValidActionTranslateSameAttackCards::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                                                  SameView*) const {
    // Every attack card must share the rank of the new one: a 7 passes over two attacking 7s and
    // is refused over a 7 and an 8. An empty field passes here, unlike in the rule for a matching
    // rank on the field.
    return !OtherRank(view, attempt.Card.Rank);
}

ValidResult ValidActionNoCoveredCards::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    return Verdict(attempt, view, nullptr) ? ValidResult::ok : Fail("Has covered cards");
}

bool ValidActionNoCoveredCards::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    // One covered card is enough to refuse, whatever its rank.
    return !FieldOf(view).IsAnyCardCovered();
}

ValidResult ValidActionNextPlayerHasEnoughCardsForTranslate::Valid(const AttemptThrowCard& attempt,
                                                                   const PlayerViewData& view) const {
    // The hand measured is that of the player after the actor, who would have to cover the
    // translated card along with those already uncovered.
    return inner.Valid(FieldAndPlayer(FieldOf(view), view.NextInGame(attempt.Actor)));
}

bool ValidActionNextPlayerHasEnoughCardsForTranslate::Verdict(const AttemptThrowCard& attempt,
                                                              const PlayerViewData& view, SameView*) const {
    // With 1 card uncovered, a next player holding 1 card is refused (1 < 1 is false) and one
    // holding 2 passes.
    return EnoughForOneMore(FieldOf(view), view.NextInGame(attempt.Actor));
}

} // namespace ZuzezCore::ValidateCanAttack
