/*
 * A rule whose verdict depends on a single config option: it ignores the attempt and the view, so
 * one instance gives the same answer for every card and player.
 */
#pragma once
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/Valid/ValidHelpers.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::ValidAction::Actions {

class ValidActionIsTransferabilityEnabled final : public ValidateCanAttack::IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.Actions.ValidActionIsTransferabilityEnabled")
    explicit ValidActionIsTransferabilityEnabled(Data::GameConfig gameConfig) : gameConfig(gameConfig) {}
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData&) const override {
        if (gameConfig.Transferablility) return ValidResult(ValidResult::Ok{});
        return Fail("Transferability is disabled");
    }

private:
    // Held by value, which lets the rule live on in a shared set after the temporary config it was
    // built from is gone.
    Data::GameConfig gameConfig;
};

} // namespace ZuzezCore::GameTable::ValidAction::Actions
