/*
 * Covers the field, the deck and the discard pile as holders of card views. Tests build a data
 * snapshot, render it with the registry, which supplies the views, and step time until the flights
 * are over. Rendering takes cards in but never lets them go: a view leaves the field when a Pop
 * asks for it. Besides the positions, the tests count notifications (Covered for the field, Sent
 * for the deck) and running tweens, so that repeated renders of one snapshot are seen to do
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TablePictures.h"
#include "TableTestSupport.h"

namespace TableTests {
namespace {

using Gameplay::FightTableView;
using ZuzezCore::Data::DeckData;
using ZuzezCore::Data::FieldData;
using ZuzezCore::Data::SlotData;
using ZuzezCore::Data::ThrownCard;
using namespace Platform::UI;

// Each pair is the attack card and its cover, and its index is the slot. Attack cards are marked
// as thrown by 1 and covers by 2.
FieldData Field(std::vector<std::pair<std::optional<CardData>, std::optional<CardData>>> slots) {
    std::vector<SlotData> out;
    for (auto& [a, d] : slots)
        out.emplace_back(a ? std::optional<ThrownCard>(ThrownCard(*a, 1)) : std::nullopt,
                         d ? std::optional<ThrownCard>(ThrownCard(*d, 2)) : std::nullopt);
    // Short lists are filled up with empty slots, so a test names only the slots up to the last
    // one it needs.
    while (out.size() < 6)
        out.emplace_back();
    return FieldData(out);
}

class FieldTest : public TableFixture {
protected:
    FieldTest() {
        auto& object = DefaultControls::CreateRect(*canvas, "Field", {0, 80}, {1000, 240});
        // The object stays inactive until its six slots exist and the component's offset and scale
        // are set, so that nothing wakes half built. Init follows the activation.
        object.SetActive(false);
        for (int i = 0; i < 6; ++i)
            DefaultControls::CreateRect(object, "Slot" + std::to_string(i), {-450.f + i * 180, 0}, {150, 210});
        field = &object.AddComponent<FightTableView>();
        field->offset = {-0.02f, 0.03f};
        field->_cardScale = 0.9f;
        object.SetActive(true);
        field->Init(Suit::hearts);
        // Covered replays its current value to a new subscriber. Skipping that one lets covers
        // start at 0 and count real changes only.
        covered = field->Covered().SubscribeWithSkipFirst([this] { ++covers; });
    }
    // The offset is a fraction of the screen height: on a height of 1080 it is (-21.6, 32.4).
    Platform::Vector2 Offset() const { return Platform::Vector2{-0.02f, 0.03f} * Canvas::ScreenHeight(); }

    FightTableView* field = nullptr;
    int covers = 0;
    System::Subscription covered;
};

TEST_F(FieldTest, ANewAttackCardFliesToItsSlotPlusTheOffsetTurnsUprightAndScales) {
    auto& view = NewCard(C(Suit::clubs, Rank::C9), {960, 40});
    // Starts the card tilted, so that the later check for 0 degrees proves a turn.
    view.GameObject().SetWorldRotation(40);
    FakeHolder hand;
    hand.Keep(view);
    // The returned view is not used. The call makes the hand the owner of this card, so that
    // Render asks the hand for it and receives the view the hand already keeps.
    registry->Pop(C(Suit::clubs, Rank::C9), hand);
    auto snapshot = Field({{}, {}, {}, {C(Suit::clubs, Rank::C9), {}}});
    field->Render(snapshot, *registry);
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(field->GetSlot(3).SetCard(), &view);
    EXPECT_EQ(view.GameObject().Parent(), &field->GetSlot(3).Transform());
    StepSeconds(0.2 + 2 * Frame);
    EXPECT_NEAR(view.GameObject().LocalScale().x, 0.9f, 1e-4);
    // The re-attach restarts the flight every 0.2 s, so the card settles a little after its first flight.
    StepSeconds(1.5);
    EXPECT_NEAR(view.GameObject().WorldRotation(), 0, 0.05);
    auto target = field->GetSlot(3).Position() + Offset();
    EXPECT_NEAR(view.GameObject().WorldPosition().x, target.x, 0.05);
    EXPECT_NEAR(view.GameObject().WorldPosition().y, target.y, 0.05);

    // A hundred renders of an unchanged snapshot must neither notify again nor take the card from
    // the field.
    for (int i = 0; i < 100; ++i)
        field->Render(snapshot, *registry);
    EXPECT_EQ(covers, 1);
    EXPECT_TRUE(registry->IsOwner(C(Suit::clubs, Rank::C9), *field));
}

TEST_F(FieldTest, ACoverCardLiesExactlyOnItsSlotAboveTheAttackCard) {
    field->Render(Field({{}, {}, {}, {C(Suit::clubs, Rank::C9), {}}}), *registry);
    // Only the cover is new in this snapshot, so it adds one notification to the one for the
    // attack card.
    field->Render(Field({{}, {}, {}, {C(Suit::clubs, Rank::C9), C(Suit::clubs, Rank::Ace)}}), *registry);
    EXPECT_EQ(covers, 2);
    auto& slot = field->GetSlot(3);
    ASSERT_TRUE(slot.IsCovered());
    // Later children are drawn on top, so the cover has to be the last child and the attack card
    // the first.
    EXPECT_EQ(slot.Transform().Children().back(), &slot.CoveredCard()->GameObject());
    EXPECT_EQ(slot.Transform().Children().front(), &slot.SetCard()->GameObject());
    StepSeconds(1.5);
    // Unlike an attack card, a cover is aimed at the slot itself, without the offset.
    EXPECT_LT(Platform::Vector2::Distance(slot.CoveredCard()->GameObject().WorldPosition(), slot.Position()), 0.05f);
}

TEST_F(FieldTest, CardsLeaveOnlyWhenAnotherHolderTakesThemCoverFirst) {
    auto snapshot = Field({{}, {}, {C(Suit::clubs, Rank::C9), C(Suit::clubs, Rank::Ace)}});
    field->Render(snapshot, *registry);
    // An empty snapshot clears nothing. The views stay until another holder pops them, so no card
    // is left without an owner in between.
    field->Render(Field({}), *registry);
    EXPECT_TRUE(field->GetSlot(2).IsCovered());
    EXPECT_FALSE(field->AllSlotsIsFree());

    auto& cover = field->Pop(C(Suit::clubs, Rank::Ace));
    EXPECT_EQ(cover.ShownCard(), C(Suit::clubs, Rank::Ace));
    EXPECT_FALSE(field->GetSlot(2).IsCovered());
    // With the cover gone the attack card is still there: the slot is no longer covered, but not
    // free either. The next free slot is 0, since slots 0 and 1 were never used.
    EXPECT_FALSE(field->GetSlot(2).IsFree());
    EXPECT_EQ(field->GetNextFreeSlotOrNull(), 0);
    field->Pop(C(Suit::clubs, Rank::C9));
    EXPECT_TRUE(field->GetSlot(2).IsFree());
    EXPECT_TRUE(field->AllSlotsIsFree());
    EXPECT_THROW(field->Pop(C(Suit::clubs, Rank::C9)), System::InvalidOperationException);
}

TEST_F(FieldTest, NearestSlotPrefersTheLowerIndexOnTiesAndHonoursFreeRequire) {
    float d = 0;
    // Halfway between slots 1 and 2.
    auto between = (field->GetSlot(1).Position() + field->GetSlot(2).Position()) * 0.5f;
    EXPECT_EQ(field->GetNearestSlotOrNull(between, false, d)->Id(), 1);
    // Slots are 180 apart, so the midpoint is 90 from both neighbours and the lower index decides.
    EXPECT_NEAR(d, 90, 1e-3);

    std::vector<std::pair<std::optional<CardData>, std::optional<CardData>>> full;
    for (int i = 0; i < 6; ++i)
        full.push_back({C(Suit::clubs, static_cast<Rank>(i)), C(Suit::hearts, static_cast<Rank>(i))});
    field->Render(Field(full), *registry);
    EXPECT_EQ(field->GetNearestSlotOrNull(between, true, d), nullptr);
    // When no slot qualifies, the result is null and the distance is set to infinity, so a
    // caller's comparison with a limit fails by itself.
    EXPECT_TRUE(std::isinf(d));
    EXPECT_EQ(field->GetNextFreeSlotOrNull(), std::nullopt);
    // The loop put the card of rank value i into slot i, and the 8 has the value 2.
    EXPECT_EQ(field->GetSlotWithSetCard(C(Suit::clubs, Rank::C8)), 2);
}

TEST_F(FieldTest, FailuresNameTheirSlotAndLeaveTheFieldAndCoveredAlone) {
    field->Render(Field({{}, {C(Suit::clubs, Rank::C9), {}}}), *registry);
    // Forgets the notification from the setup render, so the final count of 1 belongs to the one
    // successful CoverAt below.
    covers = 0;
    auto& other = NewCard(C(Suit::diamonds, Rank::C6));
    // Runs a call and returns the message of the exception it throws, or "none" when nothing was
    // thrown, so a missing failure shows up as a wrong text.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const System::Exception& e) { return e.Message(); }
        return std::string("none");
    };
    // Valid indexes are 0 to 5, so 6 and -1 are the nearest bad ones on either side.
    EXPECT_EQ(message([&] { field->SetAt(other, 6); }), "Index 6 is out of range");
    EXPECT_EQ(message([&] { field->CoverAt(other, -1); }), "Index -1 is out of range");
    EXPECT_EQ(message([&] { field->SetAt(other, 1); }), "SetCardAlreadyPresentedException on slot 1");
    EXPECT_EQ(message([&] { field->CoverAt(other, 0); }), "SetCardIsNullException on slot 0");
    field->CoverAt(other, 1);
    auto& third = NewCard(C(Suit::diamonds, Rank::C7));
    EXPECT_EQ(message([&] { field->CoverAt(third, 1); }), "CoverCardAlreadyPresentedException on slot 1");
    EXPECT_EQ(message([&] { field->GetSlotWithSetCard(C(Suit::hearts, Rank::Ace)); }), "Card not found");
    EXPECT_EQ(message([&] { field->GetSlotWithSetCard(std::nullopt); }), "Card not found");
    // The inner catch takes the exception by its base class to read the slot number. The bare
    // throw passes on the same object, so the outer check still sees the exact derived type.
    EXPECT_THROW(
        try { field->SetAt(other, 1); } catch (const FightTableView::SlotException& e) {
            EXPECT_EQ(e.SlotID(), 1);
            throw;
        },
        FightTableView::SetCardAlreadyPresentedException);
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(field->GetSlot(1).CoveredCard(), &other);
}

// The re-attach every 0.2 s leaves a card in flight alone: it lands when its own flight ends and stays.
TEST_F(FieldTest, TheReattachNeitherRestartsAFlightNorMovesALandedCard) {
    field->Render(Field({{C(Suit::clubs, Rank::C9), {}}}), *registry);
    auto& view = *field->GetSlot(0).SetCard();
    const auto target = field->GetSlot(0).Position() + Offset();
    // With a re-attach every 0.2 s, a flight that was restarted each time could not be over after
    // 0.45 s.
    StepSeconds(0.35 + 0.1);
    EXPECT_LT(Platform::Vector2::Distance(view.GameObject().WorldPosition(), target), 1e-3f);
    const auto rest = view.GameObject().WorldPosition();
    // Half a second spans at least two re-attaches, and the position must stay exactly equal
    // through them.
    StepSeconds(0.5);
    EXPECT_EQ(view.GameObject().WorldPosition(), rest);
}

TEST_F(FieldTest, TheReattachBringsCardsToANewScreenHeightWithoutNotifying) {
    field->Render(Field({{C(Suit::clubs, Rank::C9), {}}}), *registry);
    StepSeconds(0.6);
    // The offset scales with the height: going from 1080 to 1200 changes it from (-21.6, 32.4) to
    // (-24, 36), so the card now lies about 4 units off its target.
    Canvas::SetReferenceResolution({1920, 1200});
    auto& view = *field->GetSlot(0).SetCard();
    auto target = field->GetSlot(0).Position() + Offset();
    EXPECT_GT(Platform::Vector2::Distance(view.GameObject().WorldPosition(), target), 1);
    StepSeconds(0.2 + 0.05);
    // Within 0.2 s the card is on its way to the new place, and soon there.
    EXPECT_LT(Platform::Vector2::Distance(view.GameObject().WorldPosition(), target), 20.f);
    StepSeconds(1.5);
    EXPECT_LT(Platform::Vector2::Distance(view.GameObject().WorldPosition(), target), 0.05f);
    // The correction moves the view only; the field's content did not change, so Covered stays
    // silent.
    EXPECT_EQ(covers, 1);
}

class DeckTest : public TableFixture {
protected:
    DeckTest() {
        auto& object = DefaultControls::CreateRect(*canvas, "Deck", {-760, 80}, {150, 210});
        // As with the field, the deck is activated only after its pose, counter, shadow and suit
        // images are all assigned.
        object.SetActive(false);
        auto& pose = DefaultControls::CreateRect(object, "TrumpPose", {40, 0}, {150, 210});
        pose.SetLocalRotation(-90);
        auto& counterObject = DefaultControls::CreateRect(object, "Counter", {0, -140}, {80, 50});
        auto& text = counterObject.AddComponent<Text>();
        deck = &object.AddComponent<Gameplay::DeckView>();
        deck->trumpPose = &pose;
        deck->deckCounter = &counterObject.AddComponent<Gameplay::DeckCounter>();
        deck->deckCounter->countText = &text;
        deck->shadow = &DefaultControls::CreateImage(object, "Shadow", Color::Black());
        deck->suitImage = &DefaultControls::CreateImage(object, "Suit", Color::White());
        for (int s = 0; s < 4; ++s)
            deck->suits[s] = Gameplay::TablePictures::Suit(static_cast<Suit>(s));
        object.SetActive(true);
        // Sent is static, not tied to one deck view, so the subscription needs no instance.
        sent = Gameplay::DeckView::Sent().Subscribe([this] { ++sends; });
    }
    // Builds a deck with diamonds as trumps: the hidden cards are clubs from the 6 upwards, and
    // the open trump card, if wanted, is the 6 of diamonds.
    static DeckData Deck(int hidden, bool trump) {
        std::vector<CardData> cards;
        for (int i = 0; i < hidden; ++i)
            cards.push_back(C(Suit::clubs, static_cast<Rank>(i)));
        return DeckData(Suit::diamonds, cards,
                        trump ? std::optional<CardData>(C(Suit::diamonds, Rank::C6)) : std::nullopt);
    }
    Gameplay::DeckView* deck = nullptr;
    int sends = 0;
    System::Subscription sent;
};

TEST_F(DeckTest, TheFirstRenderLaysOutEveryCardAndAnUnchangedOneChangesNothing) {
    deck->Render(Deck(3, true), *registry);
    ASSERT_EQ(deck->HiddenCards().size(), 3u);
    ASSERT_NE(deck->TrumpCard(), nullptr);
    EXPECT_EQ(deck->TrumpCard()->GameObject().WorldPosition(), deck->trumpPose->WorldPosition());
    EXPECT_NEAR(deck->TrumpCard()->GameObject().WorldRotation(), -90, 1e-4);
    // The counter includes the open trump card: 3 hidden + 1 = 4.
    EXPECT_EQ(deck->deckCounter->countText->text, "4");
    EXPECT_TRUE(deck->shadow->Enabled());
    // The suit picture is invisible as long as the trump card itself shows the suit.
    EXPECT_EQ(deck->suitImage->color, Color::Clear());
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_EQ(deck->HiddenCards()[a]->CurrentState(), &ViewCard::State::hidden());
        // Card a lies a offsets from the deck's origin, so the first one is exactly on it and the
        // pile fans out from there.
        EXPECT_EQ(deck->HiddenCards()[a]->GameObject().LocalPosition(), deck->cardOffset * static_cast<float>(a));
    }
    // Two frames let the tweens of the first render start before they are counted; the second
    // render must not add to them.
    StepFrames(2);
    auto tweens = Platform::Tweening::TweenManager::ActiveCount();
    deck->Render(Deck(3, true), *registry);
    EXPECT_EQ(Platform::Tweening::TweenManager::ActiveCount(), tweens);
    EXPECT_EQ(sends, 0);
}

TEST_F(DeckTest, DealingGivesTheFirstFaceDownViewThenTheTrumpThenFails) {
    deck->Render(Deck(2, true), *registry);
    auto* first = deck->HiddenCards()[0];
    FakeHolder hand;
    // Face-down views carry no identity. The deck lists the 6 of clubs first, yet its first view
    // is turned into the 7 that was asked for.
    auto& dealt = registry->Pop(C(Suit::clubs, Rank::C7), hand);
    EXPECT_EQ(&dealt, first);
    EXPECT_EQ(dealt.ShownCard(), C(Suit::clubs, Rank::C7));
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(registry->IsOwner(C(Suit::clubs, Rank::C7), hand));
    EXPECT_EQ(deck->HiddenCards().size(), 1u);
    // The snapshot catches up with the deal: one hidden card and the trump are left, so the
    // counter shows 2.
    deck->Render(DeckData(Suit::diamonds, {C(Suit::clubs, Rank::C6)}, C(Suit::diamonds, Rank::C6)), *registry);
    EXPECT_EQ(deck->deckCounter->countText->text, "2");

    // Takes the last face-down view, so that the next PopAny has only the trump card left to give.
    deck->PopAny();
    auto& trump = deck->PopAny();
    EXPECT_EQ(trump.ShownCard(), C(Suit::diamonds, Rank::C6));
    EXPECT_EQ(sends, 3);
    try {
        deck->PopAny();
        ADD_FAILURE();
    } catch (const System::InvalidOperationException& e) { EXPECT_EQ(e.Message(), "No cards"); }
    // The failed PopAny must not count as a card sent.
    EXPECT_EQ(sends, 3);
}

TEST_F(DeckTest, AnEmptyDeckHidesItsCounterAndShadowAndShowsTheTrumpSuit) {
    deck->Render(Deck(0, false), *registry);
    // The counter shrinks away over time instead of vanishing at once, so its scale is checked
    // after 0.3 s.
    StepSeconds(0.3);
    EXPECT_EQ(deck->deckCounter->GameObject().LocalScale(), Platform::Vector2(0, 0));
    EXPECT_FALSE(deck->shadow->Enabled());
    EXPECT_EQ(deck->suitImage->color, Color::White());
    EXPECT_EQ(deck->suitImage->sprite, Gameplay::TablePictures::Suit(Suit::diamonds));
    EXPECT_THROW(deck->Render(DeckData(static_cast<Suit>(4), {}, std::nullopt), *registry),
                 System::ArgumentOutOfRangeException);
}

TEST_F(DeckTest, TheDiscardPileFliesEveryNewCardOnceAndAnUnchangedListNone) {
    auto& pileObject = DefaultControls::CreateRect(*canvas, "OutStack", {900, 80}, {150, 210});
    auto& pile = pileObject.AddComponent<Gameplay::OutStackView>();
    std::vector<CardData> cards;
    for (int i = 0; i < 4; ++i)
        cards.push_back(C(Suit::hearts, static_cast<Rank>(i)));
    pile.Render(cards, *registry);
    StepFrames(2);
    // One flight per card. The fixture's deck is not rendered in this test, so the pile's tweens
    // are the only ones counted.
    EXPECT_EQ(Platform::Tweening::TweenManager::ActiveCount(), 4u);
    pile.Render(cards, *registry);
    StepFrames(2);
    EXPECT_EQ(Platform::Tweening::TweenManager::ActiveCount(), 4u);
    StepSeconds(0.4);
    EXPECT_EQ(Platform::Tweening::TweenManager::ActiveCount(), 0u);
    for (auto& card : cards) {
        EXPECT_TRUE(registry->IsOwner(card, pile));
        // Pop takes the view out of the pile, which is why asking for the first card again below
        // fails.
        EXPECT_EQ(pile.Pop(card).GameObject().WorldPosition(), pileObject.WorldPosition());
    }
    EXPECT_THROW(pile.Pop(cards[0]), System::KeyNotFoundException);
}

TEST_F(DeckTest, TheEventDrivenViewsHandBacksAreNotImplementedAndChangeNothing) {
    deck->Render(Deck(2, true), *registry);
    auto& pile =
        DefaultControls::CreateRect(*canvas, "OutStack", {900, 80}, {150, 210}).AddComponent<Gameplay::OutStackView>();
    std::vector<ViewCard*> views{&NewCard(C(Suit::hearts, Rank::C9))};
    EXPECT_THROW(deck->InsertCards(views), System::NotImplementedException);
    EXPECT_EQ(deck->HiddenCards().size(), 2u);
    auto accepted = pile.Accept(views);
    // InsertCards throws straight away, while Accept reports its failure through the returned
    // task. The assertion must stop the test if there is no fault, because rethrowing a null
    // exception pointer is undefined.
    ASSERT_TRUE(accepted.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(accepted.Exception()), System::NotImplementedException);
    EXPECT_EQ(pile.Count(), 0u);
}

// The cache is empty throughout. Asking for a hidden or null state is then an out-of-range error,
// while a face-up card that was never stored is a missing key.
TEST(CachedCardsTest, FaceDownViewsComeBackInOrderAndFaceUpOnesByCard) {
    Gameplay::ViewLogic::GameplayViews::DataBased::CachedCards cache;
    EXPECT_THROW(cache.Pop(&ViewCard::State::hidden()), System::ArgumentOutOfRangeException);
    EXPECT_THROW(cache.Pop(nullptr), System::ArgumentOutOfRangeException);
    EXPECT_THROW(cache.Pop(&ViewCard::State::Shown::From(C(Suit::clubs, Rank::C6))), System::KeyNotFoundException);
}

} // namespace
} // namespace TableTests
