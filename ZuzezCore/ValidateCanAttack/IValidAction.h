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
    virtual ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                                const ZuzezCore::Valid::PlayerViewData& gameplayData) const = 0;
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
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return action->SameForEveryCard(); }

private:
    Item action;
};

} // namespace ZuzezCore::ValidateCanAttack
