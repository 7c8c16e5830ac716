#pragma once
#include <memory>

#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::ValidAction {

// The rule set of a game: the attack, cover, transfer and pass trees. The order of the items in each tree is
// part of the rules: And stops at the first failing item, and items that would throw on a broken precondition
// stand after the items that test it.
class ValidActions {
public:
    using Action = std::shared_ptr<const ValidateCanAttack::IValidAction>;
    using Defense = std::shared_ptr<const Valid::ValidDefense::IValidDefense>;
    using PassRule = std::shared_ptr<const Valid::ValidPass::IValidPass>;

    ValidActions(Action attack, Defense defend, Action translate, PassRule pass);

    const Action& Attack() const { return attack; }
    const Defense& Defend() const { return defend; }
    const Action& Translate() const { return translate; }
    const PassRule& Pass() const { return pass; }

    // The rule set of the config; of the config only AttackOne and Transferablility reach the rules. Every
    // table with the same two options shares one.
    static ValidActions Default(const Data::GameConfig& gameConfig);
    // A player wins when his hand is empty and nothing is left to draw.
    static Action PlayerWin();

private:
    static ValidActions Build(const Data::GameConfig& gameConfig);

    Action attack;
    Defense defend;
    Action translate;
    PassRule pass;
};

} // namespace ZuzezCore::GameTable::ValidAction
