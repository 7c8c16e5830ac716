#pragma once
// How my seat view hands my moves to my participant. The seat view (MeTablePlayerView) names it as its
// nested IPlayerRepresenter; it lives here so that the participants need not include the seat view.
#include "ZuzezCore/Cards/CardData.h"

namespace Gameplay::TableViewPlayer {

// None of the moves returns anything: the table view learns the outcome from later snapshots only.
class IPlayerRepresenter {
public:
    virtual ~IPlayerRepresenter() = default;
    // The pass/take button.
    virtual void TryPassTurn() = 0;
    // Cover the attack card on field slot `place` with `card`.
    virtual void DefendByCard(const ZuzezCore::CardData& card, int place) = 0;
    virtual void TranslateByCard(const ZuzezCore::CardData& card) = 0;
    // Attack, or add to the attack.
    virtual void AttackByCard(const ZuzezCore::CardData& card) = 0;
};

} // namespace Gameplay::TableViewPlayer
