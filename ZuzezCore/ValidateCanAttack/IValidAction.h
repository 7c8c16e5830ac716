#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "ZuzezCore/Valid/Combinators.h"
#include "ZuzezCore/Valid/Inputs.h"

namespace ZuzezCore::ValidateCanAttack {

// A rule over a move: who plays which card, judged on the actor's own view.
class IValidAction {
public:
    class And;
    class Or;
    class Not;
    using Item = std::shared_ptr<const IValidAction>;

    virtual ~IValidAction() = default;
    // The answer with its reason.
    virtual ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                                const ZuzezCore::Valid::PlayerViewData& gameplayData) const = 0;
    // The verdict alone: true exactly when Valid answers Ok, the same failures thrown, no error made.
    bool IsValid(const AttemptThrowCard& attempt, const ZuzezCore::Valid::PlayerViewData& view) const {
        return Verdict(attempt, view, nullptr);
    }
    // The same, keeping the verdicts alike for every card in `same` (one actor, one view).
    bool IsValid(const AttemptThrowCard& attempt, const ZuzezCore::Valid::PlayerViewData& view,
                 ::ZuzezCore::Valid::Combinators::SameView& same) const {
        return Verdict(attempt, view, &same);
    }
    // What IsValid asks; a rule whose refusal costs something to explain answers it without the reason.
    virtual bool Verdict(const AttemptThrowCard& attempt, const ZuzezCore::Valid::PlayerViewData& view,
                         ::ZuzezCore::Valid::Combinators::SameView*) const {
        return Valid(attempt, view).IsOk();
    }
    // Namespace and class name, dotted, for "Inverse valid for ...".
    virtual std::string_view FullName() const = 0;
    // True when, for one actor and one view, the verdict is the same whichever card is tried: then the
    // questions of a whole hand ask it once (Valid::Combinators::SameView).
    virtual bool SameForEveryCard() const { return false; }
};

class IValidAction::And final : public IValidAction {
public:
    static constexpr std::string_view Name = "ZuzezCore.ValidateCanAttack.And";
    explicit And(std::vector<Item> attacks);
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attempt, const ZuzezCore::Valid::PlayerViewData& view,
                 ::ZuzezCore::Valid::Combinators::SameView* same) const override;
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return ::ZuzezCore::Valid::Combinators::SameForEveryCard(runs); }

private:
    std::vector<Item> attacks;
    ::ZuzezCore::Valid::Combinators::Runs runs;
};

class IValidAction::Or final : public IValidAction {
public:
    static constexpr std::string_view Name = "ZuzezCore.ValidateCanAttack.Or";
    explicit Or(std::vector<Item> attacks);
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attempt, const ZuzezCore::Valid::PlayerViewData& view,
                 ::ZuzezCore::Valid::Combinators::SameView* same) const override;
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return ::ZuzezCore::Valid::Combinators::SameForEveryCard(runs); }

private:
    std::vector<Item> attacks;
    ::ZuzezCore::Valid::Combinators::Runs runs;
};

class IValidAction::Not final : public IValidAction {
public:
    static constexpr std::string_view Name = "ZuzezCore.ValidateCanAttack.Not";
    explicit Not(Item action);
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attempt, const ZuzezCore::Valid::PlayerViewData& view,
                 ::ZuzezCore::Valid::Combinators::SameView* same) const override;
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return action->SameForEveryCard(); }

private:
    Item action;
};

} // namespace ZuzezCore::ValidateCanAttack
