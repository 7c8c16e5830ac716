/*
 * Declares small tests on a player's attempt to lay a card, judged against a PlayerViewData. An
 * attempt rule offers one question in two forms: Valid answers with a ValidResult, Verdict with a
 * bare bool, so a change to one form has to be carried over to the other. Some rules also take a
 * narrower input or implement the defence interface, which lets one object serve several kinds of
 * caller. Nothing here changes after construction: the methods are const, and the fields are
 * settings or an inner rule.
 */
#pragma once
// The attack and transfer rules: who may put which card on the field, and when the attack may be passed on.
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/Valid/IValid.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

namespace ZuzezCore::GameTable::ValidAction::Actions {

// The bout's defender is still in game.
class ValidDefenderInGame final : public ValidateCanAttack::IValidAction,
                                  public ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayersAndRoles> {
public:
    // The name is a literal and not derived from the class, so renaming or moving the class leaves
    // the old text in place until it is edited too.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.Actions.ValidDefenderInGame")
    using ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayersAndRoles>::Verdict;
    // True because the question is about the defender's state and not about the card tried. A rule
    // that starts to read the attempt's card has to drop this override, or one card's answer would
    // be claimed for another.
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    // Declaring a Verdict here hides the inherited overloads of that name, which is why the
    // using-declaration above brings back the one for PlayersAndRoles.
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // By the defender's state in the players; "Player not found" when no player has his id.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayersAndRoles& input) const override;
};

// With the AttackOne option only the main attacker adds cards until he has passed.
class ValidActionRuleAttackOne final : public ValidateCanAttack::IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.Actions.ValidActionRuleAttackOne")
    bool SameForEveryCard() const override { return true; }
    // Explicit, so that a plain bool does not silently turn into a rule. In the initialiser the
    // outer name is the field and the inner one the parameter.
    explicit ValidActionRuleAttackOne(bool attackOne) : attackOne(attackOne) {}
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;

private:
    // Set once by the constructor and without a setter: a game with the other option needs another
    // rule object.
    bool attackOne;
};

// Asks the game's configuration, not the cards, whether the attack may be passed on. It takes the
// whole GameConfig where ValidActionRuleAttackOne takes a single bool, so picking the setting is
// this class's work and not that of the code which builds the rule.
class ValidActionIsTransferabilityEnabled final : public ValidateCanAttack::IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.GameTable.ValidAction.Actions.ValidActionIsTransferabilityEnabled")
    bool SameForEveryCard() const override { return true; }
    explicit ValidActionIsTransferabilityEnabled(Data::GameConfig gameConfig) : gameConfig(gameConfig) {}
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;

private:
    // Held as a value and not as a reference, so the config object given to the constructor need
    // not outlive the rule.
    Data::GameConfig gameConfig;
};

} // namespace ZuzezCore::GameTable::ValidAction::Actions

namespace ZuzezCore::ValidateCanAttack {

// Concerns the slots of the field and not the card, so a refusal for one card of a hand holds for
// the rest of it on the same view.
class ValidActionFreeSlotOnField final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionFreeSlotOnField")
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// The actor holds the card. The view must be the actor's own: "Position is not from thrower" otherwise.
class ValidActionPlayerHasSelectedCard final : public IValidAction,
                                               public GameTable::Valid::ValidDefense::IValidDefense {
public:
    // SameForEveryCard is left to the base here, because whether the actor holds a card turns on
    // which card is tried.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionPlayerHasSelectedCard")
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // DefenseInput carries the attempt and the view together with the place to cover, so the
    // question of holding the card can be put for a cover as well as for an attack.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    // Both inherited Verdict overloads are overridden in this class, so nothing is left hidden and
    // no using-declaration is needed.
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
};

// The player can cover one more card than lies uncovered.
class ValidActionPlayerHasEnoughCardForOneMore final
    : public ZuzezCore::Valid::IValid<ZuzezCore::Valid::FieldAndPlayer> {
public:
    // With no Verdict declared here, the inherited one stays visible without a using-declaration.
    // The class has to stay above the two rules that hold it as a plain member, since such a
    // member needs the complete type.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionPlayerHasEnoughCardForOneMore")
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::FieldAndPlayer& input) const override;
};

// The defender can cover one more card.
class ValidActionDefenderHasEnoughCardsForOneMore final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionDefenderHasEnoughCardsForOneMore")
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;

private:
    // Takes a FieldAndPlayer where the outer rule gets an attempt and a view, so the field and the
    // right player have to be picked out before it can be asked.
    ValidActionPlayerHasEnoughCardForOneMore inner;
};

// The actor is the bout's defender.
class ValidIsDefender final : public IValidAction, public GameTable::Valid::ValidDefense::IValidDefense {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidIsDefender")
    bool SameForEveryCard() const override { return true; }
    // The actor comes from the attempt and the roles from the view; the card is the one part of
    // the attempt that has no bearing, hence the override above.
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::DefenseInput& input) const override;
    bool Verdict(const ZuzezCore::Valid::DefenseInput& input, ZuzezCore::Valid::Combinators::SameView*) const override;
};

// The actor is the bout's main attacker.
class ValidActionIsMainAttacker final : public IValidAction,
                                        public ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayerAndRoles> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionIsMainAttacker")
    using ZuzezCore::Valid::IValid<ZuzezCore::Valid::PlayerAndRoles>::Verdict;
    // The role belongs to the actor, so changing the card cannot change the answer, while changing
    // the actor can.
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // PlayerAndRoles, with one player, is not the PlayersAndRoles of ValidDefenderInGame: a role
    // can be compared without looking up the state of the other players.
    ZuzezCore::Valid::ValidResult Valid(const ZuzezCore::Valid::PlayerAndRoles& input) const override;
};

// No card lies on the field.
class ValidActionFreeField final : public IValidAction, public ZuzezCore::Valid::IValid<Data::FieldData> {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionFreeField")
    using ZuzezCore::Valid::IValid<Data::FieldData>::Verdict;
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
    // The field alone settles the question, so a caller with neither an attempt nor a view can use
    // this overload.
    ZuzezCore::Valid::ValidResult Valid(const Data::FieldData& field) const override;
};

// Some card on the field, attack or cover, has the card's rank.
class ValidActionSameCardWithRankOnField final : public IValidAction {
public:
    // Depends on the card through its rank, so SameForEveryCard is not overridden.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionSameCardWithRankOnField")
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// Every attack card on the field has the card's rank (also when there is none).
class ValidActionTranslateSameAttackCards final : public IValidAction {
public:
    // Stricter than the rule above, as covers do not count. With a seven on the field covered by a
    // nine, a nine matches a rank for ValidActionSameCardWithRankOnField but is refused here,
    // because the attack card is a seven.
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionTranslateSameAttackCards")
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// Looks at the covers on the field and not at the card, so unlike the two rank rules before it, it
// can declare one answer for the whole hand.
class ValidActionNoCoveredCards final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionNoCoveredCards")
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;
};

// The player who would defend after the transfer can cover one more card.
class ValidActionNextPlayerHasEnoughCardsForTranslate final : public IValidAction {
public:
    ZUZEZ_VALIDATOR_NAME("ZuzezCore.ValidateCanAttack.ValidActionNextPlayerHasEnoughCardsForTranslate")
    bool SameForEveryCard() const override { return true; }
    ZuzezCore::Valid::ValidResult Valid(const AttemptThrowCard& attemptThrowCard,
                                        const ZuzezCore::Valid::PlayerViewData& gameplayData) const override;
    bool Verdict(const AttemptThrowCard& attemptThrowCard, const ZuzezCore::Valid::PlayerViewData& gameplayData,
                 ZuzezCore::Valid::Combinators::SameView*) const override;

private:
    // The same inner rule as in ValidActionDefenderHasEnoughCardsForOneMore, applied to another
    // player. Changing it moves the limit both for adding a card and for transferring.
    ValidActionPlayerHasEnoughCardForOneMore inner;
};

} // namespace ZuzezCore::ValidateCanAttack
