/*
 * Checks the rules of play one at a time, then the combined trees for attack, transfer, cover and
 * pass. A test writes a table position by hand: seats with their cards, slots on the field, roles
 * and passes. Small helpers turn it into one seat's view or a snapshot, give that to a rule and
 * reduce the answer to "ok" or the error message. Comparing messages and not mere success shows
 * which rule refused, which matters in the trees, where several could. A shared three-seat table
 * is the usual start, with only the fields under test changed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/Positions.h"
#include "ZuzezCore/Exception/WrongSuitException.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
#include "ZuzezCore/Valid/Rules/AttackRules.h"
#include "ZuzezCore/Valid/Rules/CoverRules.h"
#include "ZuzezCore/Valid/Rules/GameEndRules.h"
#include "ZuzezCore/Valid/Rules/NextRoundRules.h"
#include "ZuzezCore/Valid/Rules/PassRules.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::GameTable::Valid::ValidResult;
using ZuzezCore::GameTable::ValidAction::ValidActions;
using ZuzezCore::Valid::DefenseInput;
using ZuzezCore::Valid::NextRoundInput;

namespace {
const CardData c6 = Card(Suit::clubs, Rank::C6), c7 = Card(Suit::clubs, Rank::C7), c8 = Card(Suit::clubs, Rank::C8),
               c9 = Card(Suit::clubs, Rank::C9), c10 = Card(Suit::clubs, Rank::C10);
const CardData d7 = Card(Suit::diamonds, Rank::C7), d8 = Card(Suit::diamonds, Rank::C8),
               d9 = Card(Suit::diamonds, Rank::C9);
const CardData h6 = Card(Suit::hearts, Rank::C6);

// The error is read only when the result is not ok.
std::string Text(const ValidResult& result) { return result.IsOk() ? "ok" : result.AsError()->Message(); }

// Thrower and viewer are the same seat here; a test that needs them to differ calls the rule
// itself.
std::string Move(const ValidateCanAttack::IValidAction& rule, const Position& position, int actor, CardData card) {
    return Text(rule.Valid(AttemptThrowCard(P(actor), card), position.View(actor)));
}

// The place is a slot index counted from 0. It is passed on unchecked so that tests can try -1 or
// 6.
std::string Cover(const Valid::IValid<DefenseInput>& rule, const Position& position, int actor, CardData card,
                  int place) {
    const auto view = position.View(actor);
    return Text(rule.Valid(DefenseInput(AttemptThrowCard(P(actor), card), place, view)));
}

// Next-bout rules judge the whole table, so they get a snapshot and not one seat's view.
std::string Bout(const Valid::IValid<NextRoundInput>& rule, const Position& position) {
    const auto snapshot = position.Snapshot();
    return Text(rule.Valid(NextRoundInput(snapshot.Players, snapshot.RoundData)));
}

// A opens against B, C supplies; everyone holds cards.
Position ThreeSeats() {
    // Three cards in each hand make 3 the limit in the tests on card counts. Slots that tests add
    // to the field are written as attack card, thrower's id and, if covered, the cover, as in {d7,
    // 3, d9}.
    Position p;
    p.seats = {{1, {c6, c7, h6}}, {2, {c8, c9, c10}}, {3, {d7, d8, d9}}};
    p.mainAttacker = 1;
    p.supply = {3};
    p.defender = 2;
    return p;
}
} // namespace

TEST(AttackRules, AttackOneAndCardCounts) {
    auto p = ThreeSeats();
    p.field = {{c7, 1}};
    // With the option on, supply attacker C has to wait until A has passed, while A is not held
    // up. With it off, C need not wait.
    const GameTable::ValidAction::Actions::ValidActionRuleAttackOne on(true), off(false);
    EXPECT_EQ(Move(on, p, 3, d7), "Main attacker did not pass");
    EXPECT_EQ(Move(on, p, 1, c6), "ok");
    EXPECT_EQ(Move(off, p, 3, d7), "ok");
    p.passed = {1};
    EXPECT_EQ(Move(on, p, 3, d7), "ok");

    // The new card counts too: 2 uncovered + 1 = 3 fits B's three cards, 3 + 1 = 4 does not. The
    // error names B, the defender, and not A, who throws.
    const ValidateCanAttack::ValidActionDefenderHasEnoughCardsForOneMore enough;
    p.field = {{c7, 1}, {d7, 3}};
    EXPECT_EQ(Move(enough, p, 1, c6), "ok"); // 2 uncovered against 3 cards
    p.field = {{c7, 1}, {d7, 3}, {d8, 3}};
    EXPECT_EQ(Move(enough, p, 1, c6), R"(Player have not enough cards {"Id":2,"Name":"B"})");
}

TEST(AttackRules, CardRanksOnTheField) {
    auto p = ThreeSeats();
    const ValidateCanAttack::ValidActionSameCardWithRankOnField sameRank;
    p.field = {{c8, 1, d9}};
    EXPECT_EQ(Move(sameRank, p, 3, d9), "ok"); // matches only the cover
    EXPECT_EQ(Move(sameRank, p, 1, c7), "Has no card with rank C7");

    // A transfer needs the attack cards to share the new card's rank; an empty field has none to
    // disagree. Of c7 and d8 only the eight differs from sprades C7, so the message lists C8
    // alone.
    const ValidateCanAttack::ValidActionTranslateSameAttackCards translate;
    p.field = {};
    EXPECT_EQ(Move(translate, p, 2, c9), "ok");
    p.field = {{c7, 1}, {d7, 3}};
    EXPECT_EQ(Move(translate, p, 2, Card(Suit::sprades, Rank::C7)), "ok");
    p.field = {{c7, 1}, {d8, 3}};
    EXPECT_EQ(Move(translate, p, 2, Card(Suit::sprades, Rank::C7)),
              "Has not same cards on field: C8, when try (sprades C7, 3 1)");

    // c9 is in B's hand, not A's. A view that belongs to another seat than the thrower is a wrong
    // call and not a refused move, so it throws instead of returning an error.
    const ValidateCanAttack::ValidActionPlayerHasSelectedCard selected;
    EXPECT_EQ(Move(selected, p, 1, c9), R"(Player has not card (clubs C9, 0 3), {"Id":1,"Name":"A"})");
    EXPECT_EQ(MessageOfCall([&] { selected.Valid(AttemptThrowCard(P(1), c6), p.View(2)); }),
              "Position is not from thrower");
}

TEST(AttackRules, TransferabilityOption) {
    // Only the first argument differs between the two configurations, and it is the one that
    // switches transfers.
    const GameTable::ValidAction::Actions::ValidActionIsTransferabilityEnabled off(
        Data::GameConfig(false, false, 6, 6));
    const GameTable::ValidAction::Actions::ValidActionIsTransferabilityEnabled on(Data::GameConfig(true, false, 6, 6));
    EXPECT_EQ(Move(off, ThreeSeats(), 2, c8), "Transferability is disabled");
    EXPECT_EQ(Move(on, ThreeSeats(), 2, c8), "ok");
}

TEST(DefenceRules, PlacesSlotsAndStrength) {
    auto p = ThreeSeats();
    p.field = {{c7, 1}, {d7, 3, d9}};
    const GameTable::Valid::ValidDefense::ValidDefenseIndexInField index;
    // Six slots give the valid indexes 0 to 5, even though only two of them hold cards.
    EXPECT_EQ(Cover(index, p, 2, c8, 6), "Index is out of range 6");
    EXPECT_EQ(Cover(index, p, 2, c8, -1), "Index is out of range -1");
    // An empty slot is not covered either, so this rule lets index 2 through; the strength rule
    // below is the one that refuses it.
    const GameTable::ValidAction::ValidActionSlotNotCovered notCovered;
    EXPECT_EQ(Cover(notCovered, p, 2, c8, 1), "Slot is covered");
    EXPECT_EQ(Cover(notCovered, p, 2, c8, 2), "ok");

    const ValidateCanAttack::ValidActionCardsGreaterForCover greater;
    EXPECT_EQ(Cover(greater, p, 2, c8, 0), "ok");
    EXPECT_EQ(Cover(greater, p, 2, h6, 0), "ok"); // any trump covers a plain card
    // The message shows the card to beat: suit 0, rank 1 is c7.
    EXPECT_EQ(Cover(greater, p, 2, c6, 0), R"(Enemy card is stronger: {"Suit":0,"Rank":1})");
    EXPECT_EQ(Cover(greater, p, 2, c8, 2), "No attacking cards that tries to cover");
    // d8 outranks c7 but is neither a club nor a trump. The exception travels inside the result
    // without being thrown, and the message is its own text.
    const auto view = p.View(2);
    const auto wrongSuit = greater.Valid(DefenseInput(AttemptThrowCard(P(2), d8), 0, view));
    ASSERT_TRUE(wrongSuit.IsError());
    EXPECT_TRUE(System::Holds<Exception::WrongSuitException>(wrongSuit.AsError()->Exception()));
    EXPECT_EQ(wrongSuit.AsError()->Message(), Exception::WrongSuitException().what());
    // Even the ace of clubs loses to the lowest trump, and this is reported as a stronger enemy
    // card, not as a wrong suit.
    p.field = {{h6, 1}};
    EXPECT_EQ(Cover(greater, p, 2, Card(Suit::clubs, Rank::Ace), 0), R"(Enemy card is stronger: {"Suit":2,"Rank":0})");
    // Without a range test of their own, out of the field they fail as the list does.
    EXPECT_THROW(Cover(notCovered, p, 2, c8, 6), System::ArgumentOutOfRangeException);
}

TEST(DefenceRules, MainAttackerMustHavePlayed) {
    auto p = ThreeSeats();
    p.field = {{d7, 3}};
    // What counts is that A has a card on the field, not whose card is being covered: slot 0 stays
    // C's d7 and passes once A's c7 lies in slot 1. The rule also accepts a plain view, with no
    // card involved.
    const ValidateCanAttack::ValidActionMainAttackerThrewCard threw;
    EXPECT_EQ(Cover(threw, p, 2, d8, 0), "Main attacker did not throw card");
    EXPECT_EQ(Text(threw.Valid(p.View(3))), "Main attacker did not throw card");
    p.field = {{d7, 3}, {c7, 1}};
    EXPECT_EQ(Cover(threw, p, 2, d8, 0), "ok");
}

TEST(PassRules, AttackerAndCoverage) {
    auto p = ThreeSeats();
    // Being main or supply attacker is enough, so a refusal lists both failures. C satisfies the
    // second.
    const GameTable::Valid::ValidPass::ValidPassIsAttacker attacker;
    EXPECT_EQ(Text(attacker.Valid(p.View(2))),
              R"(One or more errors occurred. (Player is not main attacker, pass is not allowed: {"Id":2,"Name":"B"}))"
              R"( (Player is not supply attacker, pass is not allowed: {"Id":2,"Name":"B"}))");
    EXPECT_EQ(Text(attacker.Valid(p.View(3))), "ok");

    // An empty field passes, as no card on it lies uncovered.
    const GameTable::Valid::ValidPass::ValidAllCardsCovered covered;
    EXPECT_EQ(Text(covered.Valid(p.View(1))), "ok");
    p.field = {{c7, 1, c9}};
    EXPECT_EQ(Text(covered.Valid(p.View(1))), "ok");
    p.field = {{c7, 1, c9}, {c6, 1}};
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test; the slot dump that follows is not compared.
    EXPECT_EQ(Text(covered.Valid(p.View(1))).rfind("Not all cards covered {\"SlotDatas\":[", 0), 0u);
}

TEST(BoutRules, EndOfGameAndBout) {
    const GameTable::Valid::ValidGameFinish::ValidGameNotFinished notFinished;
    auto p = ThreeSeats();
    EXPECT_EQ(Text(notFinished.Valid(p.Snapshot().Players)), "ok");
    // Two winners out of three leave only B in the game, which ends it.
    p.seats[0].state = PlayerState::Winner;
    p.seats[2].state = PlayerState::Winner;
    EXPECT_EQ(Text(notFinished.Valid(p.Snapshot().Players)), "Game is finished");

    using namespace GameTable::Valid::ValidNextRoundReady;
    // For these rules ok means that the named condition holds: A, the main attacker, has won. The
    // second one fails because no card has been played.
    auto won = ThreeSeats();
    won.seats[0].state = PlayerState::Winner;
    EXPECT_EQ(Bout(ValidNextRoundMainAttackerIsWinner(), won), "ok");
    EXPECT_EQ(Bout(ValidNextRoundAnyCardOnField(), won), "Whole field is free");

    // Needs all six slots filled and covered. Five covered pairs fail for the free slot, and a
    // bare c6 in the sixth fails for its missing cover.
    const ZuzezCore::ValidNextRoundReady::ValidNextRoundPassByFullCoveredField full;
    auto f = ThreeSeats();
    f.field = {{c6, 1, c7}, {c6, 1, c7}, {c6, 1, c7}, {c6, 1, c7}, {c6, 1, c7}, {c6, 1, c7}};
    EXPECT_EQ(Bout(full, f), "ok");
    f.field.pop_back();
    EXPECT_EQ(Bout(full, f), "Some slots are free");
    f.field.push_back({c6, 1});
    EXPECT_EQ(Bout(full, f), "Cards on field are not covered");
}

TEST(BoutRules, AllAttackersPassed) {
    const GameTable::Valid::ValidNextRoundReady::ValidNextRoundPassByAllAttackerPassedInGame rule;
    Position p;
    // D has won but is still listed as supply below. The rule has to skip such a seat, or the bout
    // would wait for D's pass.
    p.seats = {{1, {c6}}, {2, {c7}}, {3, {c8}}, {4, {}, PlayerState::Winner}};
    p.mainAttacker = 1;
    p.defender = 2;
    p.supply = {3, 4};
    // Neither A nor C has passed, and C is named: supply attackers are reported ahead of the main
    // one.
    EXPECT_EQ(Bout(rule, p), R"(Supply attacker {"Id":3,"Name":"C"} not passed)");
    p.passed = {3};
    EXPECT_EQ(Bout(rule, p), R"(Main attacker {"Id":1,"Name":"A"} not passed)");
    // A still has not passed, but a disconnected seat no longer holds up the bout.
    p.seats[0].state = PlayerState::Disconnected;
    EXPECT_EQ(Bout(rule, p), "ok");
}

TEST(WinRules, EmptyHandAndDeck) {
    const ValidateCanAttack::ValidActionPlayerHasNoCards noCards;
    const ValidateCanAttack::ValidActionDeckEmpty deckEmpty;
    auto p = ThreeSeats();
    // With A's hand empty, the c6 in the attempts only fills the argument: these rules ask about
    // the hand and the deck.
    p.seats[0].cards = {};
    // A trump card left in the deck is enough to make it not empty, so A cannot win yet.
    p.trumpCard = true;
    EXPECT_EQ(Move(deckEmpty, p, 1, c6), "Deck is not empty");
    EXPECT_EQ(Move(noCards, p, 1, c6), "ok");
    EXPECT_EQ(Move(*ValidActions::PlayerWin(), p, 1, c6), "Deck is not empty");
    p.trumpCard = false;
    EXPECT_EQ(Move(*ValidActions::PlayerWin(), p, 1, c6), "ok");
    // Unlike the rule on the selected card, this one returns an error when thrower and view
    // differ; it does not throw.
    EXPECT_EQ(Text(noCards.Valid(AttemptThrowCard(P(1), c6), p.View(2))), R"(Actor is not {"Id":1,"Name":"A"})");
    EXPECT_EQ(Move(noCards, p, 2, c8), R"(Player has cards, {"Id":2,"Name":"B"})");
}

// The rule trees with their first failing item.
TEST(RuleSets, AttackTree) {
    const auto rules = ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    const auto& attack = *rules.Attack();
    auto p = ThreeSeats();
    EXPECT_EQ(Move(attack, p, 1, c6), "ok");
    // C is not the main attacker, and the empty field offers no rank to match. Either would do, so
    // the message carries both failures.
    EXPECT_EQ(Move(attack, p, 3, d7),
              R"(One or more errors occurred. (Actor is not main attacker: {"Id":3,"Name":"C"} : real main attacker )"
              R"({"Id":1,"Name":"A"}) (Has no card with rank C7))");
    // B holds the thrown c8, its rank is on the field and B has cards enough, so being the
    // defender is all that stands in the way.
    p.field = {{c8, 1}};
    p.seats[1].cards = {c8, c9, c10, Card(Suit::sprades, Rank::C8)};
    EXPECT_EQ(Move(attack, p, 2, c8), "Inverse valid for ZuzezCore.ValidateCanAttack.ValidIsDefender");
    // B has one card against one uncovered, so a further throw is too many. c9 is not in A's hand,
    // and that is reported first; d8 is in C's hand and gets as far as the count.
    p.seats[1].cards = {c8};
    EXPECT_EQ(Move(attack, p, 1, c9), R"(Player has not card (clubs C9, 0 3), {"Id":1,"Name":"A"})");
    EXPECT_EQ(Move(attack, p, 3, d8), R"(Player have not enough cards {"Id":2,"Name":"B"})");
    // Two cards are enough for c8 and d8, and under this configuration C may add d8 before A has
    // passed.
    p.seats[1].cards = {c8, c9};
    EXPECT_EQ(Move(attack, p, 3, d8), "ok");
    p.seats[1].state = PlayerState::Winner;
    EXPECT_EQ(Move(attack, p, 3, d8), R"(Defender not in game: {"Id":2,"Name":"B"})");
}

TEST(RuleSets, TransferTree) {
    auto p = ThreeSeats();
    p.field = {{c8, 1}};
    p.seats[1].cards = {d8, c9};
    const auto off = ValidActions::Default(Data::GameConfig(false, false, 6, 6));
    const auto on = ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    EXPECT_EQ(Move(*off.Translate(), p, 2, d8), "Transferability is disabled");
    EXPECT_EQ(Move(*on.Translate(), p, 2, d8), "ok");
    // Both attack cards are eights like the thrown d8, so the rank rule has no objection; the
    // cover on c8 is what forbids the transfer.
    p.field = {{c8, 1, c9}, {d8, 3}};
    EXPECT_EQ(Move(*on.Translate(), p, 2, d8), "Has covered cards");
}

TEST(RuleSets, CoverTree) {
    const auto rules = ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    auto p = ThreeSeats();
    p.field = {{c7, 1}};
    EXPECT_EQ(Cover(*rules.Defend(), p, 2, c8, 0), "ok");
    // d8 on c7 would fail on its suit as well, but the role is reported first.
    EXPECT_EQ(Cover(*rules.Defend(), p, 3, d8, 0), R"(Player is not defender: {"Id":3,"Name":"C"})");
    EXPECT_EQ(Cover(*rules.Defend(), p, 2, c8, 6), "Index is out of range 6");
    EXPECT_EQ(Cover(*rules.Defend(), p, 2, c8, 1), "No attacking cards that tries to cover");
    // c8 on c7 was accepted above; with A and C out the game is over, and that alone stops it.
    p.seats[0].state = PlayerState::Winner;
    p.seats[2].state = PlayerState::Winner;
    EXPECT_EQ(Cover(*rules.Defend(), p, 2, c8, 0), "Game is finished");
}

TEST(RuleSets, PassTree) {
    const auto rules = ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    const auto& pass = *rules.Pass();
    auto p = ThreeSeats();
    p.field = {{c7, 1}};
    EXPECT_EQ(Text(pass.Valid(p.View(2))), "ok"); // the defender takes
    EXPECT_NE(Text(pass.Valid(p.View(1))).find("Not all cards covered"), std::string::npos);
    // Once everything is covered the two sides change places: A may pass, while B has nothing left
    // to take and is refused by the inverse of the all-covered rule.
    p.field = {{c7, 1, c8}};
    EXPECT_EQ(Text(pass.Valid(p.View(1))), "ok");
    const std::string defender = Text(pass.Valid(p.View(2)));
    EXPECT_NE(defender.find("(Inverse valid for ZuzezCore.GameTable.Valid.ValidPass.ValidAllCardsCovered)"),
              std::string::npos);
    // The field would allow A's pass, so the repeat is the only reason for the refusal.
    p.passed = {1};
    EXPECT_EQ(Text(pass.Valid(p.View(1))), "Player already passed");
    // An attacker may pass while the defender has given up.
    p.field = {{c7, 1}};
    // An uncovered c7 stopped A earlier; with B among the passed, it no longer stops C.
    p.passed = {2};
    EXPECT_EQ(Text(pass.Valid(p.View(3))), "ok");
}
