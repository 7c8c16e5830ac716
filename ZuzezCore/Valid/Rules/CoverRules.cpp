/*
 * Decides whether a cover is allowed: the place must exist, its slot must be open, the main
 * attacker must have laid a card, and the covering card must beat the attack card. Valid and
 * Verdict give the same answer, but Verdict builds no error. The slot rules read the place as
 * given, so ValidDefenseIndexInField has to pass before them.
 */
#include "ZuzezCore/Valid/Rules/CoverRules.h"

#include <fmt/format.h>

#include "ZuzezCore/Exception/WrongSuitException.h"
#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::Valid::ValidDefense {

using namespace ::ZuzezCore::Valid;

ValidResult ValidDefenseIndexInField::Valid(const DefenseInput& input) const {
    if (Verdict(input, nullptr)) return ValidResult::ok;
    return FailLazy([place = PlaceOf(input)] { return fmt::format("Index is out of range {0}", place); });
}

bool ValidDefenseIndexInField::Verdict(const DefenseInput& input, SameView*) const {
    const int place = PlaceOf(input);
    // The size is cast to int to keep the comparison signed. With six slots, places 0 to 5 pass,
    // while -1 and 6 are refused.
    return place >= 0 && place < static_cast<int>(FieldOf(ViewOf(input)).SlotDatas.size());
}

} // namespace ZuzezCore::GameTable::Valid::ValidDefense

namespace ZuzezCore::GameTable::ValidAction {

using namespace ::ZuzezCore::Valid;

ValidResult ValidActionSlotNotCovered::Valid(const DefenseInput& input) const {
    return Verdict(input, nullptr) ? ValidResult::ok : Fail("Slot is covered");
}

bool ValidActionSlotNotCovered::Verdict(const DefenseInput& input, SameView*) const {
    // Looks at the cover only; a slot without an attack card is refused by
    // ValidActionCardsGreaterForCover.
    return !SlotAt(FieldOf(ViewOf(input)), PlaceOf(input)).IsCovered();
}

} // namespace ZuzezCore::GameTable::ValidAction

namespace ZuzezCore::ValidateCanAttack {

using namespace ::ZuzezCore::Valid;

ValidResult ValidActionMainAttackerThrewCard::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    // The attempt is dropped and the view alone decides, which is what lets SameForEveryCard
    // return true.
    return Valid(view);
}

bool ValidActionMainAttackerThrewCard::Verdict(const AttemptThrowCard&, const PlayerViewData& view,
                                               SameView* same) const {
    return Verdict(view, same);
}

ValidResult ValidActionMainAttackerThrewCard::Valid(const DefenseInput& input) const { return Valid(ViewOf(input)); }

bool ValidActionMainAttackerThrewCard::Verdict(const DefenseInput& input, SameView* same) const {
    return Verdict(ViewOf(input), same);
}

ValidResult ValidActionMainAttackerThrewCard::Valid(const PlayerViewData& view) const {
    return Verdict(view, nullptr) ? ValidResult::ok : Fail("Main attacker did not throw card");
}

bool ValidActionMainAttackerThrewCard::Verdict(const PlayerViewData& view, SameView*) const {
    const int mainAttacker = RolesOf(view).MainAttacker.Id;
    // An empty slot is skipped before its card is read. Cards of other attackers do not count:
    // with main attacker 7 and cards thrown by 3 and 7, the second gives true, and an empty field
    // gives false.
    for (const auto& slot : FieldOf(view).SlotDatas)
        if (slot.AttackerCard && slot.AttackerCard->ThrowerId == mainAttacker) return true;
    return false;
}

ValidResult ValidActionCardsGreaterForCover::Valid(const DefenseInput& input) const {
    const auto& view = ViewOf(input);
    // The order card, place, field, trump has to match the structured binding in the CoverDetails
    // overload.
    return Valid(CoverDetails(AttemptOf(input).Card, PlaceOf(input), FieldOf(view), view.DeckData.Trump));
}

// Repeats the steps of the CoverDetails overload without making errors, so the two have to be
// changed together.
bool ValidActionCardsGreaterForCover::Verdict(const DefenseInput& input, SameView*) const {
    const auto& view = ViewOf(input);
    const CardData card = AttemptOf(input).Card;
    const auto& slot = SlotAt(FieldOf(view), PlaceOf(input));
    if (!slot.AttackerCard) return false;
    const CardData attack = slot.AttackerCard->CardData;
    const CardJudge& byTrump = judge.ByTrump(view.DeckData.Trump);
    // Refuses only when neither card is a trump and the suits differ. With hearts as trump, a club
    // on a spade stops here, while a heart on a spade goes on to the judge.
    if (!byTrump.IsTrump(card) && !byTrump.IsTrump(attack) && card.Suit != attack.Suit) return false;
    // An error of the judge is a refusal, as Valid makes it one.
    try {
        return byTrump.Stronger(card, attack) == card;
    } catch (...) { return false; }
}

ValidResult ValidActionCardsGreaterForCover::Valid(const CoverDetails& input) const {
    const auto& [card, place, field, trump] = input;
    const auto& slot = SlotAt(field, place);
    if (!slot.AttackerCard) return Fail("No attacking cards that tries to cover");
    const CardData attack = slot.AttackerCard->CardData;
    const CardJudge& byTrump = judge.ByTrump(trump);
    // The judge's wrong-suit error, made without a throw: the bot asks this for every card of its hand.
    if (!byTrump.IsTrump(card) && !byTrump.IsTrump(attack) && card.Suit != attack.Suit)
        return ValidResult::Error::LazyObject([] { return std::make_exception_ptr(Exception::WrongSuitException()); },
                                              [] { return std::string(Exception::WrongSuitException().what()); });
    // The judge can still throw; current_exception keeps its own error object for the result, and
    // has to be called inside the handler.
    try {
        if (byTrump.Stronger(card, attack) == card) return ValidResult::ok;
    } catch (...) { return ValidResult::Error(std::current_exception()); }
    // The attack card is captured by value, so the message does not depend on the input's field
    // still existing.
    return FailLazy([attack] { return "Enemy card is stronger: " + attack.ToJson(); });
}

} // namespace ZuzezCore::ValidateCanAttack
