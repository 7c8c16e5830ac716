/*
 * Decides the pass rules by comparing the viewer of a view with the roles of the bout, and by
 * asking the field whether its cards are covered. Valid gives the answer with a reason, while the
 * Verdict overloads read the same facts and return a bare bool, so both must change together.
 * Rules that accept several input shapes first reduce them to the roles or the field and then
 * share one check. Costly failure texts are put off until read and therefore work on copies.
 */
#include "ZuzezCore/Valid/Rules/PassRules.h"

#include <fmt/format.h>

#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

using namespace ::ZuzezCore::Valid;

// Pairs the viewer with the roles and hands over to the pair overload, which holds the check and
// its text.
ValidResult ValidPassOnlyDidNotPassBefore::Valid(const PlayerViewData& input) const {
    return Valid(PlayerAndRoles(ViewerOf(input), RolesOf(input)));
}

// With A and B in PassedPlayers, viewer B gets false and viewer C gets true; no pair is built for
// this.
bool ValidPassOnlyDidNotPassBefore::Verdict(const PlayerViewData& input, SameView*) const {
    return !Contains(RolesOf(input).PassedPlayers, ViewerOf(input));
}

ValidResult ValidPassOnlyDidNotPassBefore::Valid(const PlayerAndRoles& input) const {
    return Contains(std::get<1>(input).PassedPlayers, std::get<0>(input)) ? Fail("Player already passed")
                                                                          : ValidResult::ok;
}

bool ValidPassIsDefender::Verdict(const PlayerViewData& input, SameView*) const {
    return ViewerOf(input) == RolesOf(input).Defender;
}

ValidResult ValidPassIsDefender::Valid(const PlayerViewData& input) const {
    if (Verdict(input, nullptr)) return ValidResult::ok;
    // The lambda may run after the view is gone, so it owns a copy of the identity instead of a
    // reference.
    return FailLazy([viewer = IdCopy(ViewerOf(input))] {
        return fmt::format("Player is not defender, pass is not allowed: {0}", viewer.ToString());
    });
}

bool ValidPassIsMainAttacker::Verdict(const PlayerViewData& input, SameView*) const {
    return ViewerOf(input) == RolesOf(input).MainAttacker;
}

ValidResult ValidPassIsMainAttacker::Valid(const PlayerViewData& input) const {
    if (Verdict(input, nullptr)) return ValidResult::ok;
    return FailLazy([viewer = IdCopy(ViewerOf(input))] {
        return fmt::format("Player is not main attacker, pass is not allowed: {0}", viewer.ToString());
    });
}

// Supply attackers are a list, so this is a search where the two rules above compare one identity;
// an empty list refuses everyone.
bool ValidPassIsSupplyAttacker::Verdict(const PlayerViewData& input, SameView*) const {
    return Contains(RolesOf(input).SupplyAttackers, ViewerOf(input));
}

ValidResult ValidPassIsSupplyAttacker::Valid(const PlayerViewData& input) const {
    if (Verdict(input, nullptr)) return ValidResult::ok;
    return FailLazy([viewer = IdCopy(ViewerOf(input))] {
        return "Player is not supply attacker, pass is not allowed: " + viewer.ToJson();
    });
}

// The alternatives are fixed here: first the main attacker, then the supply attackers.
ValidPassIsAttacker::ValidPassIsAttacker()
    : valid(std::vector<Item>{std::make_shared<ValidPassIsMainAttacker>(),
                              std::make_shared<ValidPassIsSupplyAttacker>()}) {}

ValidResult ValidPassIsAttacker::Valid(const PlayerViewData& input) const { return valid.Valid(input); }

// Hands `same` on, so that the alternatives work with the caller's store of verdicts.
bool ValidPassIsAttacker::Verdict(const PlayerViewData& input, SameView* same) const {
    return valid.Verdict(input, same);
}

ValidResult ValidAllCardsCovered::Valid(const FieldData& field) const {
    // FieldCopy is made only on refusal and keeps the field for a text that may be read after the
    // input has gone.
    return field.IsAllCardsCovered()
               ? ValidResult::ok
               : FailLazy([field = FieldCopy(field)] { return "Not all cards covered " + field.ToJson(); });
}

ValidResult ValidAllCardsCovered::Valid(const PlayerViewData& input) const { return Valid(FieldOf(input)); }

bool ValidAllCardsCovered::Verdict(const PlayerViewData& input, SameView*) const {
    return FieldOf(input).IsAllCardsCovered();
}

// The attempted card is ignored: the question is about the cards already lying on the field.
ValidResult ValidAllCardsCovered::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return Valid(FieldOf(view));
}

bool ValidAllCardsCovered::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    return FieldOf(view).IsAllCardsCovered();
}

ValidResult ValidAllCardsCovered::Valid(const DefenseInput& input) const { return Valid(FieldOf(ViewOf(input))); }

bool ValidAllCardsCovered::Verdict(const DefenseInput& input, SameView*) const {
    return FieldOf(ViewOf(input)).IsAllCardsCovered();
}

ValidResult ValidAllCardsCovered::Valid(const NextRoundInput& input) const { return Valid(RoundOf(input).FieldData); }

// Looks for the defender's identity in the passed list; passes by attackers alone leave this
// refused.
ValidResult ValidOnDefenderPass::Valid(const RoundPlayersData& roles) const {
    return Contains(roles.PassedPlayers, roles.Defender) ? ValidResult::ok : Fail("Defender has not passed");
}

ValidResult ValidOnDefenderPass::Valid(const PlayerViewData& input) const { return Valid(RolesOf(input)); }

bool ValidOnDefenderPass::Verdict(const PlayerViewData& input, SameView*) const {
    return Contains(RolesOf(input).PassedPlayers, RolesOf(input).Defender);
}

ValidResult ValidOnDefenderPass::Valid(const NextRoundInput& input) const { return Valid(RoundOf(input).Players); }

} // namespace ZuzezCore::GameTable::Valid::ValidPass
