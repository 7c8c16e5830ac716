#pragma once
// The cover rules: where and with which card the defender may cover.
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidDefense {

// The place is a slot of the field.
class ValidDefenseIndexInField final : public IValidDefense {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidDefense.ValidDefenseIndexInField")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidDefense

namespace ZuzezCore::GameTable::ValidAction {

// The slot to cover is not covered yet. Reads the slot without a range test of its own.
class ValidActionSlotNotCovered final : public GameTable::Valid::ValidDefense::IValidDefense {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.ValidActionSlotNotCovered")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
};

} // namespace ZuzezCore::GameTable::ValidAction

namespace ZuzezCore::ValidateCanAttack {

// The main attacker has laid an attack card in this bout.
class ValidActionMainAttackerThrewCard final : public IValidAction,
                                               public GameTable::Valid::ValidDefense::IValidDefense,
                                               public GameTable::Valid::ValidPass::IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionMainAttackerThrewCard")
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const ZuzezCore::Valid::PlayerViewData& input,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// The card beats the slot's attack card under the view's trump. An error of the judge becomes the Error's
// own error object.
class ValidActionCardsGreaterForCover final : public GameTable::Valid::ValidDefense::IValidDefense,
                                              public ZuzezCore::Valid::IValid<ZuzezCore::Valid::CoverDetails> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionCardsGreaterForCover")
    using ZuzezCore::Valid::IValid<ZuzezCore::Valid::CoverDetails>::Verdict;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::CoverDetails& input) const override;

private:
    CardJudge::Universal judge;
};

} // namespace ZuzezCore::ValidateCanAttack
