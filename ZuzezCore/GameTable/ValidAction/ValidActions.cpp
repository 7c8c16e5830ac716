/*
 * Composes small rules into And, Or and Not trees that decide attacking, covering, transferring
 * and passing, and into a separate tree that decides whether the next bout may start. Default
 * picks one of four sets that Build makes on the first call, while the win tree and the next-round
 * tree are built anew on each call. Leaf rules are held as shared pointers to const, so one object
 * can stand in several trees.
 */
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

#include "ZuzezCore/Valid/Rules/AttackRules.h"
#include "ZuzezCore/Valid/Rules/CoverRules.h"
#include "ZuzezCore/Valid/Rules/GameEndRules.h"
#include "ZuzezCore/Valid/Rules/NextRoundRules.h"
#include "ZuzezCore/Valid/Rules/PassRules.h"

namespace ZuzezCore::GameTable::ValidAction {

using namespace ::ZuzezCore::ValidateCanAttack;
using namespace ::ZuzezCore::GameTable::Valid::ValidPass;
using ::ZuzezCore::GameTable::Valid::ValidDefense::IValidDefense;
using ::ZuzezCore::GameTable::Valid::ValidDefense::ValidDefenseIndexInField;
using ::ZuzezCore::GameTable::Valid::ValidGameFinish::ValidGameNotFinished;
using Cover = ::ZuzezCore::Valid::IValid<::ZuzezCore::Valid::DefenseInput>;
using Viewer = ::ZuzezCore::Valid::IValid<::ZuzezCore::Valid::PlayerViewData>;

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

namespace {
template <class T, class... A>
std::shared_ptr<const T> Make(A&&... args) {
    return std::make_shared<const T>(std::forward<A>(args)...);
}
} // namespace

// The accessors hand these pointers out untested and PlayableCardsOf dereferences them at once, so
// a null tree has to be caught at construction.
ValidActions::ValidActions(Action attack, Defense defend, Action translate, PassRule pass)
    : attack(EnsureNotNull(std::move(attack), "attack")), defend(EnsureNotNull(std::move(defend), "defend")),
      translate(EnsureNotNull(std::move(translate), "translate")), pass(EnsureNotNull(std::move(pass), "pass")) {}

ValidActions ValidActions::Default(const Data::GameConfig& gameConfig) {
    // Rule sets are immutable and hold no state of a game: one per pair of options serves every table.
    static const ValidActions sets[4] = {
        Build(Data::GameConfig(false, false, 0, 0)), Build(Data::GameConfig(false, true, 0, 0)),
        Build(Data::GameConfig(true, false, 0, 0)), Build(Data::GameConfig(true, true, 0, 0))};
    // The sum must match the order of the array: with Transferablility on and AttackOne off it is
    // 2 + 0 = 2, the set built from (true, false, 0, 0). A new option that reaches the rules needs
    // more sets and another term here.
    return sets[(gameConfig.Transferablility ? 2 : 0) + (gameConfig.AttackOne ? 1 : 0)];
}

ValidActions ValidActions::Build(const Data::GameConfig& gameConfig) {
    // Shared by the trees that use them.
    auto gameNotFinished = Make<ValidGameNotFinished>();
    auto defenderInGame = Make<Actions::ValidDefenderInGame>();
    auto freeSlotOnField = Make<ValidActionFreeSlotOnField>();
    auto hasSelectedCard = Make<ValidActionPlayerHasSelectedCard>();
    auto isDefender = Make<ValidIsDefender>();
    auto mainAttackerThrewCard = Make<ValidActionMainAttackerThrewCard>();

    // The closing Or offers two ways in: ValidActionIsMainAttacker together with
    // ValidActionFreeField, or ValidActionSameCardWithRankOnField alone. The items before it hold
    // for both ways.
    auto attackTree = Make<IValidAction::And>(std::vector<IValidAction::Item>{
        gameNotFinished,
        defenderInGame,
        Make<Actions::ValidActionRuleAttackOne>(gameConfig.AttackOne),
        freeSlotOnField,
        hasSelectedCard,
        Make<ValidActionDefenderHasEnoughCardsForOneMore>(),
        Make<IValidAction::Not>(isDefender),
        Make<IValidAction::Or>(std::vector<IValidAction::Item>{
            Make<IValidAction::And>(
                std::vector<IValidAction::Item>{Make<ValidActionIsMainAttacker>(), Make<ValidActionFreeField>()}),
            Make<IValidAction::And>(std::vector<IValidAction::Item>{Make<ValidActionSameCardWithRankOnField>()}),
        }),
    });

    // Wrap turns the And over DefenseInput into the IValidDefense that the constructor takes.
    // ValidDefenseIndexInField has to stay ahead of ValidActionSlotNotCovered: for a place outside
    // the field the And stops there, and the slot is never read.
    auto coverTree = Make<IValidDefense::Wrap>(Make<Cover::And>(std::vector<Cover::Item>{
        gameNotFinished,
        hasSelectedCard,
        isDefender,
        Make<ValidDefenseIndexInField>(),
        mainAttackerThrewCard,
        Make<ValidActionSlotNotCovered>(),
        Make<ValidActionCardsGreaterForCover>(),
    }));

    // Requires the same isDefender object that the attack tree negates, so one attempt on one view
    // cannot pass both trees. The option is tested last: with transfers disabled, an attempt that
    // also breaks an earlier rule is refused with that rule's text.
    auto translateTree = Make<IValidAction::And>(std::vector<IValidAction::Item>{
        gameNotFinished,
        defenderInGame,
        freeSlotOnField,
        hasSelectedCard,
        isDefender,
        mainAttackerThrewCard,
        Make<ValidActionTranslateSameAttackCards>(),
        Make<ValidActionNoCoveredCards>(),
        Make<ValidActionNextPlayerHasEnoughCardsForTranslate>(),
        Make<Actions::ValidActionIsTransferabilityEnabled>(gameConfig),
    });

    // The pass tree has its own main-attacker check and one all-covered check for its three places.
    auto allCovered = Make<ValidAllCardsCovered>();
    auto notAllCovered = Make<Viewer::Not>(allCovered);
    // After the check for an earlier pass there are two branches. The defender's accepts while
    // allCovered fails. The attackers' needs ValidActionMainAttackerThrewCard and then either
    // allCovered, or ValidOnDefenderPass while allCovered fails. So with an uncovered card on the
    // field and no pass by the defender, the defender may pass and an attacker may not.
    auto passTree = Make<IValidPass::Wrap>(Make<Viewer::And>(std::vector<Viewer::Item>{
        Make<ValidPassOnlyDidNotPassBefore>(),
        Make<Viewer::Or>(std::vector<Viewer::Item>{
            Make<Viewer::And>(std::vector<Viewer::Item>{Make<ValidPassIsDefender>(), notAllCovered}),
            Make<Viewer::And>(std::vector<Viewer::Item>{
                Make<ValidPassIsAttacker>(),
                Make<ValidActionMainAttackerThrewCard>(),
                Make<Viewer::Or>(std::vector<Viewer::Item>{
                    Make<Viewer::And>(
                        std::vector<Viewer::Item>{Make<Viewer::Not>(allCovered), Make<ValidOnDefenderPass>()}),
                    allCovered,
                }),
            }),
        }),
    }));

    return ValidActions(attackTree, coverTree, translateTree, passTree);
}

// Not part of a rule set: the caller gets a separate tree in the shape of an action rule, and both
// items must hold.
ValidActions::Action ValidActions::PlayerWin() {
    return Make<IValidAction::And>(
        std::vector<IValidAction::Item>{Make<ValidActionPlayerHasNoCards>(), Make<ValidActionDeckEmpty>()});
}

} // namespace ZuzezCore::GameTable::ValidAction

namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady {

// The players go into the two out-of-cards rules, so this tree belongs to one group of players and
// cannot be shared between tables as the sets of Default are.
std::shared_ptr<const IValidNextRound::Default>
IValidNextRound::Default::Rules(std::shared_ptr<const GamePlayers::Players> players) {
    using Bout = ::ZuzezCore::Valid::IValid<::ZuzezCore::Valid::NextRoundInput>;
    // Converts a pointer to a concrete rule into the tree's item type through the declared return
    // type.
    auto make = [](auto item) -> Bout::Item { return item; };
    // Beside the unfinished game, one of three things must hold: the And of three groups, or
    // either disconnect rule alone. When ValidNextRoundMainAttackerDisconnected accepts, for
    // example, the bout may end with no card on the field and nobody having passed. Inside the And
    // each group needs one accepting rule, so a pass rule alone is not enough.
    auto tree = std::make_shared<const Bout::And>(std::vector<Bout::Item>{
        make(std::make_shared<const ValidGameFinish::ValidGameNotFinished>()),
        std::make_shared<const Bout::Or>(std::vector<Bout::Item>{
            std::make_shared<const Bout::And>(std::vector<Bout::Item>{
                std::make_shared<const Bout::Or>(std::vector<Bout::Item>{
                    make(std::make_shared<const ValidNextRoundAnyCardOnField>()),
                    make(std::make_shared<const ValidNextRoundMainAttackerIsWinner>()),
                }),
                std::make_shared<const Bout::Or>(std::vector<Bout::Item>{
                    make(std::make_shared<const ValidPass::ValidAllCardsCovered>()),
                    make(std::make_shared<const ValidPass::ValidOnDefenderPass>()),
                }),
                std::make_shared<const Bout::Or>(std::vector<Bout::Item>{
                    make(std::make_shared<const ValidNextRoundPassByAttackersOutOfCards>(players)),
                    make(std::make_shared<const ValidNextRoundPassByDefendersOutOfCards>(players)),
                    make(std::make_shared<
                         const ::ZuzezCore::ValidNextRoundReady::ValidNextRoundPassByFullCoveredField>()),
                    make(std::make_shared<const ValidNextRoundPassByAllAttackerPassedInGame>()),
                }),
            }),
            make(std::make_shared<const ValidNextRoundMainAttackerDisconnected>()),
            make(std::make_shared<const ValidNextRoundDefenderDisconnected>()),
        }),
    });
    return std::make_shared<const Default>(tree);
}

} // namespace ZuzezCore::GameTable::Valid::ValidNextRoundReady
