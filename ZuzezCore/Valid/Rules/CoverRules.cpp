#include "ZuzezCore/Valid/Rules/CoverRules.h"

#include <fmt/format.h>

#include "ZuzezCore/Exception/WrongSuitException.h"
#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::Valid::ValidDefense {

using namespace ::ZuzezCore::Valid;

ValidResult ValidDefenseIndexInField::Valid(const DefenseInput& input) const {
    const int place = PlaceOf(input);
    if (place >= 0 && place < static_cast<int>(FieldOf(ViewOf(input)).SlotDatas.size())) return ValidResult::ok;
    return FailLazy([place] { return fmt::format("Index is out of range {0}", place); });
}

} // namespace ZuzezCore::GameTable::Valid::ValidDefense

namespace ZuzezCore::GameTable::ValidAction {

using namespace ::ZuzezCore::Valid;

ValidResult ValidActionSlotNotCovered::Valid(const DefenseInput& input) const {
    return SlotAt(FieldOf(ViewOf(input)), PlaceOf(input)).IsCovered() ? Fail("Slot is covered") : ValidResult::ok;
}

} // namespace ZuzezCore::GameTable::ValidAction

namespace ZuzezCore::ValidateCanAttack {

using namespace ::ZuzezCore::Valid;

ValidResult ValidActionMainAttackerThrewCard::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return Valid(view);
}

ValidResult ValidActionMainAttackerThrewCard::Valid(const DefenseInput& input) const { return Valid(ViewOf(input)); }

ValidResult ValidActionMainAttackerThrewCard::Valid(const PlayerViewData& view) const {
    const int mainAttacker = RolesOf(view).MainAttacker.Id;
    for (const auto& slot : FieldOf(view).SlotDatas)
        if (slot.AttackerCard && slot.AttackerCard->ThrowerId == mainAttacker) return ValidResult::ok;
    return Fail("Main attacker did not throw card");
}

ValidResult ValidActionCardsGreaterForCover::Valid(const DefenseInput& input) const {
    const auto& view = ViewOf(input);
    return Valid(CoverDetails(AttemptOf(input).Card, PlaceOf(input), FieldOf(view), view.DeckData.Trump));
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
    try {
        if (byTrump.Stronger(card, attack) == card) return ValidResult::ok;
    } catch (...) { return ValidResult::Error(std::current_exception()); }
    return FailLazy([attack] { return "Enemy card is stronger: " + attack.ToJson(); });
}

} // namespace ZuzezCore::ValidateCanAttack
