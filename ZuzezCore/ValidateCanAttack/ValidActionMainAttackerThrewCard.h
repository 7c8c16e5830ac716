/*
 * Answers one question about the field through the interfaces for throws, defences and passes. The
 * overloads for throws and defences only pick out the view and hand it to the view-only one, so
 * the three cannot disagree.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

// The main attacker has laid an attack card in this bout.
class ValidActionMainAttackerThrewCard final : public IValidAction,
                                               public GameTable::Valid::ValidDefense::IValidDefense,
                                               public GameTable::Valid::ValidPass::IValidPass {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionMainAttackerThrewCard")
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData& gameplayData) const override {
        return Valid(gameplayData);
    }
    // The defender's attempt is dropped: who defends, and with which card, does not matter here.
    ValidResult Valid(const DefenseInput& input) const override { return Valid(ViewOf(input)); }
    ValidResult Valid(const PlayerViewData& gameplayData) const override;
};

} // namespace ZuzezCore::ValidateCanAttack
