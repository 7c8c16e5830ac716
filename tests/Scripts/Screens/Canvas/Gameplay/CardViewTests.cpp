/*
 * Drives single card views through their states, placement moves, drags, timed flights and changes
 * of holder. A test gets its views from the fixture's NewCard, the pool or the registry, acts on
 * them, and then steps frames, because moves and pointer input take effect only as frames run.
 * Card states are shared objects compared by address, and the registry records which holder owns a
 * card's view. The drag in progress is static state of Dragable, shared by the cards on the table,
 * so a pointer pressed in a test has to be released again.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "Platform/Log/Debug.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "TableTestSupport.h"

namespace TableTests {
namespace {

using Gameplay::Dragable;
using Gameplay::ViewLogic::GameplayViews::DataBased::ICardHolderView;
using State = ViewCard::State;

// Equal cards must give the same state object, because the other tests compare CurrentState() by
// address. The text ends with the numeric values of suit and rank, so hearts Ace reads "2 8".
TEST(ViewCardStateTest, ShownStatesAreInternedPerCard) {
    auto& a = State::Shown::From(C(Suit::hearts, Rank::Ace));
    EXPECT_EQ(&a, &State::Shown::From(C(Suit::hearts, Rank::Ace)));
    EXPECT_NE(&a, &State::Shown::From(C(Suit::hearts, Rank::King)));
    EXPECT_EQ(a.ToString(), "(hearts Ace, 2 8)");
    EXPECT_EQ(&State::hidden(), &State::Hidden::instance());
    EXPECT_EQ(State::hidden().ToString(), "(hidden)");
}

using CardViewTest = TableFixture;

TEST_F(CardViewTest, TurningFollowsTheStateInNameBackAndPicture) {
    auto& view = NewCard(C(Suit::clubs, Rank::C7));
    // The sprite is remembered before the card is turned, so that the last part can check that
    // turning it down and up again brings back the very same picture.
    auto picture = view.cardImage->sprite;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(view.GameObject().Name(), "(clubs C7, 0 1)");
    EXPECT_FALSE(view.sheet->Enabled());
    EXPECT_TRUE(view.cardImage->Enabled());

    // Face down only the back is drawn.
    view.SetCurrentState(State::hidden());
    EXPECT_EQ(view.GameObject().Name(), "hidden");
    EXPECT_TRUE(view.sheet->Enabled());
    EXPECT_FALSE(view.cardImage->Enabled());
    EXPECT_EQ(view.CurrentState(), &State::hidden());

    view.SetCurrentState(State::Shown::From(C(Suit::clubs, Rank::C7)));
    EXPECT_TRUE(view.cardImage->Enabled());
    EXPECT_EQ(view.cardImage->sprite, picture);
    EXPECT_EQ(view.GameObject().Name(), "(clubs C7, 0 1)");
}

// Suits run from 0 to 3 and ranks from 0 to 8, so suit 7 and rank 9 both lie outside the tables; 9
// is the first bad rank. A null state is rejected before anything changes, which is why the card
// still shows its old state.
TEST_F(CardViewTest, AnAbsentStateOrAnUnknownCardIsAnOutOfRangeError) {
    auto& view = NewCard(C(Suit::clubs, Rank::C7));
    EXPECT_THROW(view.SetCurrentState(nullptr), System::ArgumentOutOfRangeException);
    EXPECT_EQ(view.CurrentState(), &State::Shown::From(C(Suit::clubs, Rank::C7)));
    EXPECT_THROW(images->Get(CardData(static_cast<Suit>(7), Rank::C6)), System::ArgumentOutOfRangeException);
    EXPECT_THROW(images->Get(CardData(Suit::clubs, static_cast<Rank>(9))), System::ArgumentOutOfRangeException);
}

TEST_F(CardViewTest, GenerateMakesActiveFaceUpViewsAndTheStackInactiveFaceDownOnes) {
    auto& view = pool->Generate(C(Suit::diamonds, Rank::Queen));
    EXPECT_TRUE(view.Active());
    EXPECT_EQ(view.CurrentState(), &State::Shown::From(C(Suit::diamonds, Rank::Queen)));
    auto stack = pool->GenerateStack();
    // One view for each card of the pack: 4 suits times 9 ranks.
    ASSERT_EQ(stack.size(), 36u);
    for (; !stack.empty(); stack.pop()) {
        EXPECT_FALSE(stack.top()->Active());
        EXPECT_EQ(stack.top()->CurrentState(), &State::hidden());
    }
}

TEST_F(CardViewTest, PlaceStopsARunningMoveWhereItIsAndFliesFromThere) {
    auto& view = NewCard(C(Suit::clubs, Rank::C7), {100, 100});
    auto& a = Platform::UI::DefaultControls::CreateRect(*canvas, "A", {}, {10, 10});
    auto& b = Platform::UI::DefaultControls::CreateRect(*canvas, "B", {}, {10, 10});
    a.SetWorldPosition({1100, 100});
    b.SetWorldPosition({100, 900});
    b.SetWorldRotation(30);
    // The second argument is the length of the move in seconds and the third the scale reached at
    // its end. This move covers x from 100 to 1100 in one second, and the bounds of 150 and 1050
    // below prove that the card is caught in flight.
    view.Place(a, 1.0f, 1.0f, 0.2f);
    StepFrames(30);
    auto midway = view.GameObject().WorldPosition();
    EXPECT_GT(midway.x, 150);
    EXPECT_LT(midway.x, 1050);
    // The new move has to start where the old one was cut off, so one frame later x is still close
    // to midway. By 0.6 s the 0.5 s move is over, and position, rotation and scale are those of b.
    view.Place(b, 0.5f, 0.8f, 0.2f);
    StepFrames(1);
    EXPECT_NEAR(view.GameObject().WorldPosition().x, midway.x, 60);
    StepSeconds(0.6);
    EXPECT_NEAR(view.GameObject().WorldPosition().x, 100, 0.01);
    EXPECT_NEAR(view.GameObject().WorldPosition().y, 900, 0.01);
    EXPECT_NEAR(view.GameObject().WorldRotation(), 30, 0.01);
    EXPECT_NEAR(view.GameObject().LocalScale().x, 0.8f, 1e-4);
}

// The hand lays its cards out every 0.2 s: a card already heading for its place keeps its move, lands exactly
// at its end, and from then on stays put, so the picture stops changing.
TEST_F(CardViewTest, PlacingAgainOntoTheSamePlaceKeepsTheMoveAndTheCardComesToRest) {
    auto& view = NewCard(C(Suit::clubs, Rank::C7), {100, 100});
    auto& anchor = Platform::UI::DefaultControls::CreateRect(*canvas, "A", {}, {10, 10});
    anchor.SetWorldPosition({1100, 500});
    anchor.SetWorldRotation(-6);
    view.Place(anchor, 0.5f, 0.9f, 0.2f);
    // The same place is requested at 0.2, 0.4 and 0.6 s. If each call restarted the 0.5 s move,
    // the card would still be under way at 0.6 s; it has landed only because the calls leave the
    // first move running.
    for (int i = 0; i < 3; ++i) {
        StepSeconds(0.2);
        view.Place(anchor, 0.5f, 0.9f, 0.2f);
    }
    auto& object = view.GameObject();
    EXPECT_NEAR(object.WorldPosition().x, 1100, 1e-3);
    EXPECT_NEAR(object.WorldPosition().y, 500, 1e-3);
    EXPECT_NEAR(object.WorldRotation(), -6, 1e-3);
    EXPECT_NEAR(object.LocalScale().x, 0.9f, 1e-5);
    const auto rest = object.WorldPosition();
    // Placing a card that already rests there must create no tween at all: the position stays
    // equal to the last bit, and Kill finds nothing to stop.
    view.Place(anchor, 0.5f, 0.9f, 0.2f);
    StepFrames(3);
    EXPECT_EQ(object.WorldPosition(), rest);
    EXPECT_EQ(Platform::Tweening::Kill(object), 0);

    // A new place is flown to as before.
    anchor.SetWorldPosition({300, 200});
    view.Place(anchor, 0.5f, 0.9f, 0.2f);
    StepSeconds(0.55);
    EXPECT_NEAR(object.WorldPosition().x, 300, 1e-3);
}

TEST_F(CardViewTest, ADraggedCardFollowsThePointerMinusItsGrabOffsetAndPlaceLeavesItAlone) {
    auto& view = NewCard(C(Suit::hearts, Rank::C9), {600, 400});
    view.Dragable().SetActive(true);
    std::vector<std::string> seen;
    // Both handlers note whether a current drag is set. The expected list holds the plain words,
    // so Begun is raised before the current drag is set and Ended after it is cleared.
    auto begun = Dragable::Begun().Subscribe([&](Platform::Vector2, Dragable& d) {
        seen.push_back(Dragable::CurrentDragging().Value().Get() ? "begun while dragging" : "begun");
        EXPECT_EQ(&d, &view.Dragable());
    });
    auto ended = Dragable::Ended().Subscribe([&](Platform::Vector2 p, Dragable&) {
        seen.push_back(Dragable::CurrentDragging().Value().Get() ? "ended while dragging" : "ended");
        EXPECT_EQ(p, Platform::Vector2(1000, 700));
    });
    backend->PointerDown({620, 380});
    StepFrames(1);
    // The grab offset is taken where the drag begins, not where the pointer went down. Measured
    // from the press at (620, 380) it would be (20, -20), and the card would end at (980, 720)
    // instead of (900, 650).
    backend->PointerMove({700, 450});
    StepFrames(1);
    EXPECT_TRUE(view.Dragable().IsDragging());
    backend->PointerMove({1000, 700});
    StepFrames(1);
    // The drag began at (700, 450), 100 right of and 50 above the centre: the centre stays that far away.
    EXPECT_EQ(view.GameObject().WorldPosition(), Platform::Vector2(900, 650));
    auto& anchor = Platform::UI::DefaultControls::CreateRect(*canvas, "Anchor", {}, {10, 10});
    // The card is still held here, so this placement must not start a move that would pull it away
    // from the pointer.
    view.Place(anchor, 0.5f, 1, 0.2f);
    StepFrames(10);
    EXPECT_EQ(view.GameObject().WorldPosition(), Platform::Vector2(900, 650));
    backend->PointerUp({1000, 700});
    StepFrames(1);
    EXPECT_FALSE(view.Dragable().IsDragging());
    EXPECT_EQ(seen, (std::vector<std::string>{"begun", "ended"}));
}

TEST_F(CardViewTest, OneDragAtATimeAndAnInactiveCardOnlyLogsButStillClicks) {
    auto& first = NewCard(C(Suit::hearts, Rank::C9), {400, 400});
    auto& second = NewCard(C(Suit::hearts, Rank::C10), {1400, 400});
    auto& idle = NewCard(C(Suit::hearts, Rank::Jack), {900, 800});
    first.Dragable().SetActive(true);
    second.Dragable().SetActive(true);
    int begun = 0, clicks = 0;
    auto b = Dragable::Begun().Subscribe([&](Platform::Vector2, Dragable&) { ++begun; });
    // Adds 1 only when the clicked card is the idle one; the comparison's bool is used as a
    // number.
    auto c = Dragable::Clicked().Subscribe([&](Dragable& d) { clicks += &d == &idle.Dragable(); });

    backend->PointerDown({400, 400}, 1);
    StepFrames(1);
    backend->PointerMove({450, 450}, 1);
    StepFrames(1);
    // The second pointer grabs another active card while the first is still dragging. No Begun is
    // raised for it and the card stays put.
    backend->PointerDown({1400, 400}, 2);
    StepFrames(1);
    backend->PointerMove({1450, 450}, 2);
    StepFrames(1);
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(first.Dragable().IsDragging());
    EXPECT_EQ(second.GameObject().WorldPosition(), Platform::Vector2(1400, 400));
    backend->PointerUp({1450, 450}, 2);
    backend->PointerUp({450, 450}, 1);
    StepFrames(1);

    // Earlier lines are cleared, so the log comparison covers only the attempt to drag the idle
    // card.
    log.Sink().Clear();
    Drag({900, 800}, {1000, 700});
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(idle.GameObject().WorldPosition(), Platform::Vector2(900, 800));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Try begin drag"});
    Click({900, 800});
    EXPECT_EQ(clicks, 1);

    // With both pointers released the second card can be dragged after all, so its earlier refusal
    // came from the other drag and not from the card.
    Drag({1400, 400}, {1300, 300});
    EXPECT_EQ(begun, 2);
}

TEST_F(CardViewTest, AFlightEndsWithinOneCheckAfterItsMoveEnds) {
    auto& view = NewCard(C(Suit::sprades, Rank::Ace), {100, 100});
    auto flight = mover->Transfer(view, Platform::Vector2{900, 500});
    // StepUntil gives up after 2 s, so a flight that never ends fails the next check instead of
    // hanging the test.
    double took = StepUntil([&] { return flight.IsCompleted(); }, 2);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_EQ(view.GameObject().WorldPosition(), Platform::Vector2(900, 500));
    // Started at the first drain, lasted 0.3 s, seen within the next 50 ms check.
    EXPECT_GE(took, 0.3);
    EXPECT_LE(took, 0.3 + 0.05 + 3 * Frame);
}

TEST_F(CardViewTest, AFlightStoppedByAPlacementEndsAtTheNextCheckAndTheNewerFlightWins) {
    auto& view = NewCard(C(Suit::sprades, Rank::Ace), {100, 100});
    auto first = mover->Transfer(view, Platform::Vector2{900, 500}, 1.0f);
    StepFrames(5);
    auto second = mover->Transfer(view, Platform::Vector2{300, 800}, 0.2f);
    StepUntil([&] { return second.IsCompleted(); }, 1);
    EXPECT_TRUE(second.IsCompleted());
    // The card has already landed at the second target, yet the first flight is still pending.
    // Only the placement below ends it.
    EXPECT_FALSE(first.IsCompleted());
    auto& anchor = Platform::UI::DefaultControls::CreateRect(*canvas, "Anchor", {}, {10, 10});
    view.Place(anchor, 0.1f, 1, 0.1f);
    double took = StepUntil([&] { return first.IsCompleted(); }, 1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_LE(took, 0.05 + 2 * Frame);
}

TEST_F(CardViewTest, AFlightWhoseCardIsGoneBeforeItStartsStillEnds) {
    auto& view = NewCard(C(Suit::sprades, Rank::Ace), {100, 100});
    auto flight = mover->Transfer(view, Platform::Vector2{900, 500});
    // No frame has run since Transfer, so the card vanishes before its move starts. The flight
    // must still complete, or whoever awaits it would wait forever, and it must leave no timed
    // wait behind.
    Engine().GetScene().Destroy(view.GameObject());
    StepUntil([&] { return flight.IsCompleted(); }, 1);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_EQ(Engine().PendingWaits(), 0u);
}

TEST_F(CardViewTest, FlightChecksRunFiveTimesFasterUnderTheFastForward) {
    Engine().SetTimeScale(5);
    auto& view = NewCard(C(Suit::sprades, Rank::Ace), {100, 100});
    auto flight = mover->Transfer(view, Platform::Vector2{900, 500});
    double took = StepUntil([&] { return flight.IsCompleted(); }, 2);
    // Move and check both shrink with the time scale: 0.35 / 5 = 0.07 s. The three frames of slack
    // are not scaled.
    EXPECT_LE(took, (0.3 + 0.05) / 5 + 3 * Frame);
}

TEST_F(CardViewTest, TheRegistryMakesAViewOnceAndThenMovesItBetweenHolders) {
    FakeHolder deck, hand;
    auto card = C(Suit::diamonds, Rank::C8);
    EXPECT_FALSE(registry->IsOwner(card, deck));
    auto& view = registry->Pop(card, deck);
    EXPECT_EQ(view.CurrentState(), &State::Shown::From(card));
    EXPECT_TRUE(registry->IsOwner(card, deck));
    // Pop only records the new owner and returns the view; storing it is the holder's job. Without
    // this line the deck could not give the view up in the next Pop.
    deck.held[card] = &view;
    EXPECT_EQ(&registry->Pop(card, hand), &view);
    EXPECT_TRUE(registry->IsOwner(card, hand));
    EXPECT_FALSE(registry->IsOwner(card, deck));
    // The hand never stored it: its failure passes through and the owner stays.
    EXPECT_THROW(registry->Pop(card, deck), System::InvalidOperationException);
    EXPECT_TRUE(registry->IsOwner(card, hand));
    // The pool has a single child after all these pops: the view was made once and then handed on.
    EXPECT_EQ(pool->GameObject().Children().size(), 1u);

    // A registry whose factory returns null. The card is new to it, so Pop has to call the factory
    // and reports the null instead of passing it on.
    Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards broken([](const CardData&) { return nullptr; });
    EXPECT_THROW(broken.Pop(card, deck), System::NullReferenceException);
}

} // namespace
} // namespace TableTests
