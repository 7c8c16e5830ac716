/*
 * Declares the tests for a running game and for a mover who is out of cards while the deck is
 * empty. ValidGameNotFinished serves four kinds of input through one object; the other two judge
 * an attempt on a view. A win needs both an empty hand and an empty deck, and neither rule looks
 * at the other's half.
 */
#pragma once
// The end-of-game rules: is the game still running, and has the player who just moved won.
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"
#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::Valid::ValidGameFinish {

// More than one player is still in game.
class ValidGameNotFinished final : public ZuzezCore::Valid::IValid<Data::Players::PlayersData>,
                                   public ValidateCanAttack::IValidAction,
                                   public ValidDefense::IValidDefense,
                                   public ValidNextRoundReady::IValidNextRound {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.Valid.ValidGameFinish.ValidGameNotFinished")
    using ZuzezCore::Valid::IValid<Data::Players::PlayersData>::Verdict;
    using ValidNextRoundReady::IValidNextRound::Verdict;
    // Holds because the answer rests on the number of players still in game; neither the attempt's
    // card nor its actor is read.
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const Data::Players::PlayersData& players) const override;
    // Reduces to the PlayersData overload; the round in the input plays no part.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::NextRoundInput& input) const override;
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    // This overload and the one for DefenseInput hide the inherited Verdicts, so the two
    // using-declarations are needed to keep PlayersData and NextRoundInput callable.
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
};

} // namespace ZuzezCore::GameTable::Valid::ValidGameFinish

namespace ZuzezCore::ValidateCanAttack {

// The mover, judged on his own view, has played out his hand.
class ValidActionPlayerHasNoCards final : public IValidAction {
public:
    // Needs the actor's own view, since a view shows only its viewer's hand as MyCards. With any
    // other view the answer is a refusal, even if the actor's hand is empty.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionPlayerHasNoCards")
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// Nothing is left to draw: no hidden card and no trump card.
class ValidActionDeckEmpty final : public IValidAction {
public:
    // Reads only the deck in the view, so it does not matter whose view is given.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionDeckEmpty")
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

} // namespace ZuzezCore::ValidateCanAttack
