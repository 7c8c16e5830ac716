/*
 * Lets a throw through only while the field in the given view has a free slot. The attempt is
 * ignored, so neither the card nor the actor changes the answer.
 */
#pragma once
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::ValidateCanAttack {

class ValidActionFreeSlotOnField final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionFreeSlotOnField")
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData& gameplayData) const override {
        // The refusal is a fixed text, so it is passed directly.
        return FieldOf(gameplayData).IsAnySlotFree() ? ValidResult::ok : Fail("No free slots");
    }
};

} // namespace ZuzezCore::ValidateCanAttack
