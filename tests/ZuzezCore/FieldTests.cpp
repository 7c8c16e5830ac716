/*
 * Checks which moves the fight field accepts and the exact error for those it refuses. An attack
 * needs a free slot; a cover needs an attacked, uncovered slot and a card that beats the attack
 * under the trump suit. Several cases depend on which check comes first, so reordering the checks
 * in the field changes the messages expected here. The last test covers the pile of cards out of
 * play.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/TestUtil.h"
#include "ZuzezCore/Exception/WrongSuitException.h"
#include "ZuzezCore/Factory/FieldFactory.h"
#include "ZuzezCore/GameTable/Outstacks/OutStack.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::Data::ThrownCard;

TEST(FightField, FactoryFieldHasSixSlotsAndFillsThemInOrder) {
    const Factory::FieldFactory factory{CardJudge(Suit::hearts)};
    auto field = factory.Create();
    EXPECT_EQ(field->CurrentData(), Data::FieldData(6));
    for (int i = 0; i < 6; ++i) {
        const int place = field->NextFreeSlot();
        EXPECT_EQ(place, i);
        // The loop counter doubles as the rank, so the six attacks are the clubs from C6 (0) to
        // Jack (5).
        field->Attack(ThrownCard(Card(Suit::clubs, static_cast<Rank>(i)), 1), place);
    }
    EXPECT_EQ(MessageOfCall([&] { field->NextFreeSlot(); }), "No free Slots");
    // Slot 0 exists but is taken, while 6 and -1 lie just outside the range 0 to 5 and raise a
    // different kind of error.
    EXPECT_EQ(MessageOfCall([&] { field->Attack(ThrownCard(Card(Suit::clubs, Rank::Ace), 1), 0); }),
              "Slot is not free");
    EXPECT_THROW(field->Attack(ThrownCard(Card(Suit::clubs, Rank::Ace), 1), 6), System::ArgumentOutOfRangeException);
    EXPECT_THROW(field->Cover(ThrownCard(Card(Suit::clubs, Rank::Ace), 1), -1), System::ArgumentOutOfRangeException);
}

TEST(FightField, CoverUnderHeartsTrump) {
    const CardData jack = Card(Suit::clubs, Rank::Jack);
    struct Case {
        CardData cover;
        std::string error; // empty: accepted
    } cases[] = {
        {Card(Suit::clubs, Rank::Queen), ""},
        {Card(Suit::clubs, Rank::C10), "Defender card (clubs C10, 0 4) is not stronger than (clubs Jack, 0 5)"},
        {Card(Suit::hearts, Rank::C6), ""},
        {Card(Suit::diamonds, Rank::Ace), "Exception of type 'ZuzezCore.Exception.WrongSuitException' was thrown."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cover.ToString());
        FightField field(CardJudge(Suit::hearts), 6);
        field.Attack(ThrownCard(jack, 1), 0);
        // Kept to show that a refused cover leaves the field exactly as it was.
        const auto before = field.CurrentData();
        const std::string error = MessageOfCall([&] { field.Cover(ThrownCard(c.cover, 2), 0); });
        if (c.error.empty()) {
            EXPECT_EQ(error, "<no error>");
            EXPECT_TRUE(field.CurrentData().Slot(0).IsCovered());
        } else {
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(field.CurrentData(), before);
        }
    }
    // The table compares only message texts, so the wrong-suit case is repeated to check the
    // exception type.
    FightField field(CardJudge(Suit::hearts), 6);
    field.Attack(ThrownCard(jack, 1), 0);
    EXPECT_THROW(field.Cover(ThrownCard(Card(Suit::diamonds, Rank::Ace), 2), 0), Exception::WrongSuitException);
}

TEST(FightField, CoverOfAFreeOrCoveredSlot) {
    FightField field(CardJudge(Suit::hearts), 6);
    field.Attack(ThrownCard(Card(Suit::clubs, Rank::C8), 1), 0);
    EXPECT_EQ(MessageOfCall([&] { field.Cover(ThrownCard(Card(Suit::clubs, Rank::Ace), 2), 3); }),
              "Slot is free, nothing to cover");
    // With C9 on C8, the C7 below is still measured against the attacking C8, as its message
    // shows. The Ace beats C8 and so gets as far as the check for a covered slot.
    field.Cover(ThrownCard(Card(Suit::clubs, Rank::C9), 2), 0);
    // A weaker card is judged first; a stronger one meets the covered slot.
    EXPECT_EQ(MessageOfCall([&] { field.Cover(ThrownCard(Card(Suit::clubs, Rank::C7), 2), 0); }),
              "Defender card (clubs C7, 0 1) is not stronger than (clubs C8, 0 2)");
    EXPECT_EQ(MessageOfCall([&] { field.Cover(ThrownCard(Card(Suit::clubs, Rank::Ace), 2), 0); }),
              "Slot is already covered");
}

// Uses both forms of Add, a list and a single card; later cards go behind earlier ones, with no
// sorting by suit or rank.
TEST(OutStack, KeepsCardsInTheOrderAdded) {
    GameTable::Outstacks::OutStack pile;
    pile.Add({Card(Suit::clubs, Rank::C6), Card(Suit::clubs, Rank::C7)});
    pile.Add({Card(Suit::hearts, Rank::C6), Card(Suit::hearts, Rank::C7), Card(Suit::hearts, Rank::C8)});
    pile.Add(Card(Suit::sprades, Rank::Ace));
    EXPECT_EQ(pile.Cards(), (std::vector<CardData>{Card(Suit::clubs, Rank::C6), Card(Suit::clubs, Rank::C7),
                                                   Card(Suit::hearts, Rank::C6), Card(Suit::hearts, Rank::C7),
                                                   Card(Suit::hearts, Rank::C8), Card(Suit::sprades, Rank::Ace)}));
}
