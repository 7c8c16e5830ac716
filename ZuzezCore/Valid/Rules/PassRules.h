/*
 * Declares rules that compare a player with the roles of the bout, and two that look at the state
 * of the bout itself. Those two also implement the next-round interface, so one object can serve
 * both when a pass is judged and when the end of a bout is. The view-based rules override Verdict
 * beside Valid to answer without building a reason. The two must agree for every input, because
 * IsValid callers see only the verdict.
 */
#pragma once
// The pass rules: when the defender may take the cards and when an attacker is done adding.
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidPass {

// A player passes at most once per bout.
class ValidPassOnlyDidNotPassBefore final : public IValidPass,
                                            public ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayerAndRoles> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassOnlyDidNotPassBefore")
    using ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayerAndRoles>::Verdict;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    // Declaring a Verdict here would hide the inherited overloads of that name; the using line
    // above keeps the one for the player and roles pair reachable.
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // Judges any player against any roles, without needing a whole view; the view overload goes
    // through it.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerAndRoles& input) const override;
};

// Accepts the viewer only if he is the bout's defender; whether he has passed already is left to
// the rule above.
class ValidPassIsDefender final : public IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassIsDefender")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// Compares with the single MainAttacker identity, so a supply attacker is refused here.
class ValidPassIsMainAttacker final : public IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassIsMainAttacker")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// Accepts a viewer found in the SupplyAttackers list; the main attacker counts only if he is
// listed there too.
class ValidPassIsSupplyAttacker final : public IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassIsSupplyAttacker")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// The viewer is the main attacker or a supply attacker.
class ValidPassIsAttacker final : public IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidPassIsAttacker")
    ValidPassIsAttacker();
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    // Overridden so that the bare verdict runs through the verdicts of the alternatives and builds
    // none of their reasons.
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;

private:
    // Built once in the constructor and only read afterwards by the const methods.
    ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayerViewData>::Or valid;
};

// Every slot that holds a card is covered; an empty field passes. Every shape reduces to the field.
class ValidAllCardsCovered final : public IValidPass,
                                   public ZuzezCore::Valid::IValid<Data::FieldData>,
                                   public ValidateCanAttack::IValidAction,
                                   public ValidDefense::IValidDefense,
                                   public ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidAllCardsCovered")
    using ZuzezCore::Valid::IValid<Data::FieldData>::Verdict;
    using ValidNextRoundReady::IValidNextRound::Verdict;
    // True because the move overloads never look at the attempted card. If one of them starts to,
    // this must become false, or one card's verdict would be reused for a whole hand.
    bool SameForEveryCard() const override { return true; }
    // The check the other Valid overloads end in, so the refusal text is the same for every shape.
    ZuzezCore::Valid::ValidResult Valid(const Data::FieldData& field) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // Only the view counts here; the move is a parameter because the action interface demands it.
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // Takes the field from the view inside the defence input; the attempted card and the place
    // play no part.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
    // Reads the field from the bout, not from a player's view. No matching Verdict is overridden;
    // the inherited one is made visible by the using line above.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

// The defender is among the passed players: he has given up.
class ValidOnDefenderPass final : public IValidPass, public ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidPass.ValidOnDefenderPass")
    using ValidNextRoundReady::IValidNextRound::Verdict;
    // Not an override but the shared core: the view and the next-round overloads both pass their
    // roles to it.
    ZuzezCore::Valid::ValidResult Valid(const Data::RoundPlayersData& roles) const;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& input) const override;
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidPass
