// Drags and drops of my cards on the whole table, with scripted pointer input, a scripted read-only table
// and a recording participant.
#include <gtest/gtest.h>

#include "FullTableSupport.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"

namespace TableTests {
namespace {

CardData C(Suit s, Rank r) { return {s, r}; }
const CardData SevenH = C(Suit::hearts, Rank::C7), NineD = C(Suit::diamonds, Rank::C9),
               SixS = C(Suit::sprades, Rank::C6), AceC = C(Suit::clubs, Rank::Ace),
               SevenD = C(Suit::diamonds, Rank::C7), EightD = C(Suit::diamonds, Rank::C8),
               KingC = C(Suit::clubs, Rank::King);

class DropTest : public FullTableFixture {
protected:
    void SetUp() override {
        FullTableFixture::SetUp();
        // The distance is a fraction of the screen height: 0.25 of 1080 gives a limit of 270.
        me->minDistanceToFightTable = 0.25f;
    }
    // Hearts are trumps, so SevenH is the only trump in seat 1's hand. Attacker and defender are
    // left at the snapshot's defaults, with which seat 1 defends; tests that need it to attack set
    // both.
    Snapshot Base() {
        Snapshot s;
        s.trump = Suit::hearts;
        s.hands[1] = {SevenH, NineD, SixS, AceC, KingC};
        s.hands[2] = {C(Suit::clubs, Rank::C6), C(Suit::clubs, Rank::C7), C(Suit::clubs, Rank::C8)};
        s.hands[3] = {C(Suit::sprades, Rank::C7), C(Suit::sprades, Rank::C8), C(Suit::sprades, Rank::C9)};
        s.hands[4] = {C(Suit::sprades, Rank::C10), C(Suit::sprades, Rank::Jack), C(Suit::sprades, Rank::Queen)};
        s.deck = {C(Suit::hearts, Rank::C6), C(Suit::hearts, Rank::C8)};
        s.trumpCard = C(Suit::hearts, Rank::Ace);
        return s;
    }
    // Renders the snapshot every 0.08 s of game time for `seconds` of real time.
    void Play(const Snapshot& s, double seconds) {
        // Two clocks are in use: the end is counted in real time and the renders in game time. At
        // time scale 5 the 0.08 s between renders pass in 0.016 real seconds. The first render
        // comes at once, because next starts at the current time.
        double end = Engine().RealTime() + seconds;
        double next = Engine().Time();
        while (Engine().RealTime() < end) {
            if (Engine().Time() >= next) {
                Render(s);
                next = Engine().Time() + 0.08;
            }
            StepFrames(1);
        }
    }
    Platform::Vector2 Slot(int i) { return content->FightTableView().GetSlot(i).Position(); }
    bool InHand(CardData c) { return MyCard(c) != nullptr; }
    // After a move is sent, the card's view belongs to the suspend emulator instead of the hand
    // until the table's answer is known. The emulator pointer can be null, hence the check.
    bool Flying(CardData c) {
        auto* flying = me->SuspendMoveEmulator();
        return flying && registry->IsOwner(c, *flying);
    }
    void ClickButton(Platform::UI::Button* button) { Click(button->GameObject().WorldPosition()); }
};

TEST_F(DropTest, TheDropDistanceIsMeasuredFromThePointerAndTheLimitItselfIsOutside) {
    auto s = Base();
    s.attacker = 1;
    s.defender = 2;
    Play(s, 1.5);
    // Exactly 270 below the slot is already too far, while 269 further down is near enough.
    DropAt(SixS, Slot(0) + Platform::Vector2{0, -270});
    EXPECT_TRUE(representer.moves.empty());
    EXPECT_TRUE(InHand(SixS));
    Play(s, 1);

    DropAt(SixS, Slot(0) + Platform::Vector2{0, -269});
    EXPECT_EQ(representer.moves, std::vector<std::string>{"attack " + SixS.ToString()});
    EXPECT_TRUE(Flying(SixS));
    EXPECT_FALSE(InHand(SixS));
}

TEST_F(DropTest, ARefusedCardComesBackOnTheFirstRenderAfterTheDebounce) {
    for (float scale : {1.f, 5.f}) {
        Engine().SetTimeScale(scale);
        auto s = Base();
        s.attacker = 1;
        s.defender = 2;
        Play(s, 1.5);
        DropAt(AceC, Slot(2));
        double dropped = Engine().Time();
        ASSERT_TRUE(Flying(AceC));
        // The rules refuse: the snapshots keep the card in my hand.
        while (Engine().Time() - dropped < 0.78) {
            // Each of these snapshots still lists the card in the hand, but the view must not be
            // pulled back before the debounce has run out.
            Render(s);
            StepFrames(1);
            ASSERT_TRUE(Flying(AceC)) << Engine().Time() - dropped;
        }
        // Play counts real seconds, so dividing by the scale gives 0.2 s of game time in both
        // rounds. The card therefore comes home between 0.78 and about 0.98 s after the drop,
        // whatever the time scale.
        Play(s, 0.2 / scale);
        EXPECT_TRUE(registry->IsOwner(AceC, *me));
        StepFrames(2);
        ASSERT_TRUE(InHand(AceC));
        EXPECT_TRUE(MyCard(AceC)->Dragable().Active());
        representer.moves.clear();
    }
}

TEST_F(DropTest, ASupportingAttackerNeedsACardOnTheFieldAndTakesTheFirstFreeSlot) {
    auto s = Base();
    // With seat 3 attacking and seat 2 defending, seat 1 can only support. On an empty field its
    // drop sends nothing.
    s.attacker = 3;
    s.defender = 2;
    Play(s, 1.5);
    DropAt(SixS, Slot(0));
    EXPECT_TRUE(representer.moves.empty());
    Play(s, 1.0);
    s.field = {{C(Suit::sprades, Rank::C8), {}}, {}};
    // Takes the 8 of spades out of seat 3's hand, since it now lies on the field and one card must
    // not appear in two places.
    s.hands[3].erase(s.hands[3].begin() + 1);
    Play(s, 1.0);
    // Dropped right onto the taken slot 0: it flies to slot 1.
    auto* view = MyCard(SixS);
    // The view was fetched before the drop because MyCard finds a card only while it is in the
    // hand.
    DropAt(SixS, Slot(0));
    EXPECT_EQ(representer.moves, std::vector<std::string>{"attack " + SixS.ToString()});
    StepSeconds(0.5);
    EXPECT_LT(Platform::Vector2::Distance(view->GameObject().WorldPosition(), Slot(1)), 1);
}

TEST_F(DropTest, AFullFieldSendsTheCardBackWithAToast) {
    auto s = Base();
    s.attacker = 1;
    s.defender = 2;
    s.hands[2] = {};
    // Fills all six slots: diamonds 6 to Jack, each covered by the heart one rank higher, which is
    // 7 to Queen.
    for (int i = 0; i < 6; ++i) {
        s.field.push_back({C(Suit::diamonds, static_cast<Rank>(i)), C(Suit::hearts, static_cast<Rank>(i + 1))});
        s.hands[2].push_back(C(Suit::clubs, static_cast<Rank>(i)));
    }
    // The base deck holds the 8 of hearts, which now lies on the field as a cover. The base hand
    // is replaced for the same reason: it holds the 7 of hearts and the 9 of diamonds.
    s.deck.clear();
    s.hands[1] = {SixS, AceC};
    Play(s, 1.5);
    DropAt(SixS, Slot(3));
    EXPECT_TRUE(representer.moves.empty());
    EXPECT_EQ(toasts.messages, std::vector<std::string>{"Максимальное количество карт"});
    EXPECT_TRUE(InHand(SixS));
}

TEST_F(DropTest, ADefenderWithOneCoverThatCannotTransferCoversAtOnce) {
    auto s = Base();
    s.field = {{EightD, {}}, {}};
    Play(s, 1.5);
    // 9♦ covers 8♦ only, and cannot transfer.
    DropAt(NineD, Slot(3));
    // The number at the end is the slot of the covered card. The drop was at slot 3, but the only
    // card that can be beaten lies in slot 0.
    EXPECT_EQ(representer.moves, std::vector<std::string>{"defend " + NineD.ToString() + " 0"});
    EXPECT_FALSE(content->DialogCoverMultiply().Show());
}

TEST_F(DropTest, ADefenderWithTwoCoversIsAskedWhichOne) {
    // Two attack cards, both beaten by the trump 7♥: the cover dialog lists them.
    auto t = Base();
    t.field = {{C(Suit::clubs, Rank::C9), {}}, {C(Suit::clubs, Rank::C10), {}}};
    Play(t, 1.5);
    DropAt(SevenH, Slot(1));
    auto& dialog = content->DialogCoverMultiply();
    ASSERT_TRUE(dialog.Show());
    EXPECT_TRUE(dialog.viewCards[0]->Active());
    EXPECT_TRUE(dialog.viewCards[1]->Active());
    // Views without a candidate are switched off; here two of them are in use.
    EXPECT_FALSE(dialog.viewCards[2]->Active());
    EXPECT_EQ(dialog.viewCards[1]->ShownCard(), C(Suit::clubs, Rank::C10));
    EXPECT_TRUE(content->DialogBackplate()._backplate->Enabled());
    Click(dialog.viewCards[1]->GameObject().WorldPosition());
    EXPECT_FALSE(dialog.Show());
    EXPECT_FALSE(content->DialogBackplate()._backplate->Enabled());
    EXPECT_EQ(representer.moves, std::vector<std::string>{"defend " + SevenH.ToString() + " 1"});
}

TEST_F(DropTest, DefendOrTransferAsksAndEachAnswerDoesItsPart) {
    auto s = Base();
    // The 7 of hearts is both a trump that beats this card and a card of the same rank that can
    // transfer the attack, so the player has to choose.
    s.field = {{SevenD, {}}, {}};
    Play(s, 1.5);
    auto& choice = content->DialogDefendOrTranslate();
    auto& cover = content->DialogCoverMultiply();

    // Cancel: back home, nothing sent.
    DropAt(SevenH, Slot(2));
    ASSERT_TRUE(choice.Show());
    ClickButton(choice.cancel);
    EXPECT_FALSE(choice.Show());
    EXPECT_TRUE(representer.moves.empty());
    // Cancelling sends nothing, but the card needs further renders before it is back in the hand
    // for the next drop.
    Play(s, 1.0);
    EXPECT_TRUE(InHand(SevenH));

    // Defend: the cover dialog follows with the one candidate; the backplate stays on between the two.
    DropAt(SevenH, Slot(2));
    ClickButton(choice.defend);
    EXPECT_FALSE(choice.Show());
    ASSERT_TRUE(cover.Show());
    EXPECT_TRUE(content->DialogBackplate()._backplate->Enabled());
    // A second drop meanwhile goes home and leaves the question open.
    DropAt(KingC, Slot(4));
    EXPECT_TRUE(cover.Show());
    EXPECT_TRUE(InHand(KingC));
    Click(cover.viewCards[0]->GameObject().WorldPosition());
    EXPECT_EQ(representer.moves, std::vector<std::string>{"defend " + SevenH.ToString() + " 0"});

    // Transfer: to the first free slot.
    representer.moves.clear();
    auto t = Base();
    t.field = {{SevenD, {}}, {}};
    t.hands[1] = {C(Suit::hearts, Rank::C7), SixS, AceC};
    // This snapshot lists the 7 of hearts in the hand again. The 1.5 s outlast the debounce, so
    // the card just sent as a cover is home and can be dropped once more.
    Play(t, 1.5);
    auto* view = MyCard(SevenH);
    DropAt(SevenH, Slot(0));
    ClickButton(choice.translate);
    EXPECT_EQ(representer.moves, std::vector<std::string>{"translate " + SevenH.ToString()});
    StepSeconds(0.5);
    EXPECT_LT(Platform::Vector2::Distance(view->GameObject().WorldPosition(), Slot(1)), 1);
}

TEST_F(DropTest, ACoverAnswerForAnAttackCardThatLeftTheFieldSendsTheCardHome) {
    auto s = Base();
    s.field = {{C(Suit::clubs, Rank::C9), {}}, {C(Suit::clubs, Rank::C10), {}}};
    Play(s, 1.5);
    DropAt(SevenH, Slot(1));
    auto& dialog = content->DialogCoverMultiply();
    ASSERT_TRUE(dialog.Show());
    // Meanwhile the bout ends: the field's cards go to the discard pile.
    auto t = s;
    t.field.clear();
    t.discarded = {C(Suit::clubs, Rank::C9), C(Suit::clubs, Rank::C10)};
    // The dialog stays open across this render and still offers cards that have left the field.
    // The answer is checked against the field as it is now, so no defence is sent.
    Render(t);
    Click(dialog.viewCards[1]->GameObject().WorldPosition());
    EXPECT_TRUE(representer.moves.empty());
    Play(t, 1.0);
    EXPECT_TRUE(InHand(SevenH));
}

TEST_F(DropTest, AnAnswerThatComesAfterTheSeatStartedAnotherGameIsDropped) {
    auto s = Base();
    s.field = {{C(Suit::clubs, Rank::C9), {}}, {C(Suit::clubs, Rank::C10), {}}};
    Play(s, 1.5);
    DropAt(SevenH, Slot(1));
    auto& dialog = content->DialogCoverMultiply();
    ASSERT_TRUE(dialog.Show());
    // The seat's drop handling of the question's game is gone; its answer reaches nothing.
    me->Init(representer, *registry, roles, Suit::hearts, judge);
    Click(dialog.viewCards[1]->GameObject().WorldPosition());
    EXPECT_FALSE(dialog.Show());
    EXPECT_TRUE(representer.moves.empty());
}

TEST_F(DropTest, ADefenderWithNothingToPlayAndADropFarAwayGetTheCardBack) {
    auto s = Base();
    s.field = {{EightD, {}}, {}};
    Play(s, 1.5);
    // The 6 of spades neither beats the 8 of diamonds nor shares its rank. The ace is dropped too
    // far from the slots to count as a move.
    DropAt(SixS, Slot(1));
    DropAt(AceC, {960, 1000});
    EXPECT_TRUE(representer.moves.empty());
    Play(s, 1.0);
    EXPECT_TRUE(InHand(SixS));
    EXPECT_TRUE(InHand(AceC));
}

} // namespace
} // namespace TableTests
