/*
 * Implements the And, Or and Not combinators, which make one move rule out of others. Valid
 * collects answers with reasons, while Verdict asks the parts for bare verdicts and hands `same`
 * down to them. The combining itself lives in the shared Combinators helpers; these methods supply
 * the call on each part.
 */
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "ZuzezCore/Valid/Combinators.h"

namespace ZuzezCore::ValidateCanAttack {

namespace Combine = ::ZuzezCore::Valid::Combinators;
using ::ZuzezCore::Valid::PlayerViewData;
using ::ZuzezCore::Valid::ValidResult;

// `this->attacks` is essential: the parameter of the same name has been moved from by then. It
// also relies on `attacks` being declared before `runs`, since members are initialised in that
// order.
IValidAction::And::And(std::vector<Item> attacks)
    : attacks(Combine::Present(std::move(attacks))), runs(Combine::RunsOf(this->attacks)) {}

ValidResult IValidAction::And::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    return Combine::And(attacks, [&](const IValidAction& item) { return item.Valid(attempt, view); });
}

bool IValidAction::And::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                                Combine::SameView* same) const {
    return Combine::AndVerdict(attacks, runs, same,
                               [&](const IValidAction& item) { return item.Verdict(attempt, view, same); });
}

IValidAction::Or::Or(std::vector<Item> attacks)
    : attacks(Combine::Present(std::move(attacks))), runs(Combine::RunsOf(this->attacks)) {}

ValidResult IValidAction::Or::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    return Combine::Or(attacks, [&](const IValidAction& item) { return item.Valid(attempt, view); });
}

bool IValidAction::Or::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                               Combine::SameView* same) const {
    return Combine::OrVerdict(attacks, runs, same,
                              [&](const IValidAction& item) { return item.Verdict(attempt, view, same); });
}

// Checked once at construction, so the methods below use the pointer without a test.
IValidAction::Not::Not(Item action)
    : action(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(action), "action")) {}

ValidResult IValidAction::Not::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    // The inner rule's name goes along because the refusal has to say which rule was inverted.
    return Combine::Not(action->Valid(attempt, view), action->FullName());
}

bool IValidAction::Not::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                                Combine::SameView* same) const {
    // Only the verdict is turned round; an exception from the inner rule passes through and does
    // not count as a refusal.
    return !action->Verdict(attempt, view, same);
}

} // namespace ZuzezCore::ValidateCanAttack
