/*
 * Looks for the attempted card in the viewer's own hand, after making sure that the viewer is the
 * actor.
 */
#include "ZuzezCore/ValidateCanAttack/ValidActionPlayerHasSelectedCard.h"

#include <algorithm>

#include <fmt/format.h>

namespace ZuzezCore::ValidateCanAttack {

ValidResult ValidActionPlayerHasSelectedCard::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    // Another player's hand could not answer the question, so a wrong view is an exception and not
    // a failed check.
    if (ViewerOf(view) != attempt.Actor) throw System::InvalidOperationException("Position is not from thrower");
    const auto& cards = view.MeViewData.MyCards;
    if (std::find(cards.begin(), cards.end(), attempt.Card) != cards.end()) return ValidResult::ok;
    return FailLazy([attempt] {
        return fmt::format("Player has not card {0}, {1}", attempt.Card.ToString(), attempt.Actor.ToString());
    });
}

} // namespace ZuzezCore::ValidateCanAttack
