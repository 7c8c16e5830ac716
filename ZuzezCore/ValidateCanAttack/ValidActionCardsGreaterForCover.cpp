/*
 * Judges whether a card covers the attack card in a given slot, reducing a defence input to card,
 * place, field and trump first. Refusals and judge errors come back as results, but a place
 * outside the field throws.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionCardsGreaterForCover.h"

#include "ZuzezCore/Exception/WrongSuitException.h"

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionCardsGreaterForCover::Valid(const DefenseInput& input) const {
    const auto& view = ViewOf(input);
    return Valid(CoverDetails(AttemptOf(input).Card, PlaceOf(input), FieldOf(view), view.DeckData.Trump));
}

ValidResult ValidActionCardsGreaterForCover::Valid(const CoverDetails& input) const {
    const auto& [card, place, field, trump] = input;
    // Stays outside the try below, so an out-of-range place reaches the caller as an exception.
    const auto& slot = SlotAt(field, place);
    if (!slot.AttackerCard) return Fail("No attacking cards that tries to cover");
    // A copy, since the failure text at the end may be read after the field is gone.
    const CardData attack = slot.AttackerCard->CardData;
    const CardJudge& byTrump = judge.ByTrump(trump);
    // The judge's wrong-suit error, made without a throw: the bot asks this for every card of its hand.
    if (!byTrump.IsTrump(card) && !byTrump.IsTrump(attack) && card.Suit != attack.Suit)
        return ValidResult::Error::LazyObject([] { return std::make_exception_ptr(Exception::WrongSuitException()); },
                                              [] { return std::string(Exception::WrongSuitException().what()); });
    try {
        // The judge returns the winning card, so the cover holds only when that is the card
        // played.
        if (byTrump.Stronger(card, attack) == card) return ValidResult::ok;
    } catch (...) { return ValidResult::Error(std::current_exception()); }
    return FailLazy([attack] { return "Enemy card is stronger: " + attack.ToJson(); });
}

} // namespace ZuzezCore::ValidateCanAttack
