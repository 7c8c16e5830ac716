/*
 * Pins down the card values, the full set, the deck that draws from it and the judge that compares
 * cards. The numeric values matter throughout: suits and ranks count from 0, and order, text and
 * rating are built on them. Deck tests use fixed seeds but assert only what holds for any shuffle,
 * such as which cards come out and that the trump card is last. Error texts are compared word for
 * word, so rewording a message breaks a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/TestUtil.h"
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/Cards/CardSet.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezCore/Exception/WrongSuitException.h"

using namespace ZuzezCore;

using namespace ZuzezCoreTests;

TEST(CardData, TextForms) {
    const CardData ace = Card(Suit::hearts, Rank::Ace);
    // The names come first, then the numbers behind them: hearts is 2 and Ace is 8, the same pair
    // the JSON form carries.
    EXPECT_EQ(ace.ToString(), "(hearts Ace, 2 8)");
    EXPECT_EQ(ace.ToJson(), R"({"Suit":2,"Rank":8})");
    // A value with no member prints its number and never indexes a table.
    const CardData odd(static_cast<Suit>(7), static_cast<Rank>(200));
    EXPECT_EQ(odd.ToString(), "(7 200, 7 200)");
}

// A card's index is suit * 9 + rank, so the last is 3 * 9 + 8 = 35. The hash must also tell all 36
// cards apart.
TEST(CardSet, ThirtySixDistinctCardsSuitMajor) {
    const auto& cards = CardSet().Cards();
    ASSERT_EQ(cards.size(), 36u);
    std::set<std::size_t> hashes;
    for (const auto& c : cards)
        hashes.insert(std::hash<CardData>{}(c));
    EXPECT_EQ(hashes.size(), 36u);
    EXPECT_EQ(cards[0], Card(Suit::clubs, Rank::C6));
    EXPECT_EQ(cards[8], Card(Suit::clubs, Rank::Ace));
    EXPECT_EQ(cards[9], Card(Suit::diamonds, Rank::C6));
    EXPECT_EQ(cards[35], Card(Suit::sprades, Rank::Ace));
}

// The open trump card is taken out of the set, not copied: 35 hidden cards and 1 open make the 36
// that remain.
TEST(Deck, NewDeckHasTrumpCardApartFromHiddenCards) {
    Deck::Random random(5);
    const auto data = Deck::Generate(CardSet(), random);
    EXPECT_EQ(data.HiddenCards.size(), 35u);
    ASSERT_TRUE(data.CurrentTrumpCard);
    EXPECT_EQ(std::count(data.HiddenCards.begin(), data.HiddenCards.end(), *data.CurrentTrumpCard), 0);
    EXPECT_EQ(data.Trump, data.CurrentTrumpCard->Suit);
    EXPECT_EQ(data.CardCountRemains(), 36);
}

TEST(Deck, ThirtySixDrawsReturnEveryCardOnceWithTheTrumpCardLast) {
    for (std::uint32_t seed : {0u, 1u, 999u}) {
        Deck::Random trumpRandom(seed);
        const auto data = Deck::Generate(CardSet(), trumpRandom);
        // The deck has its own generator, apart from the one that chose the trump card.
        Deck deck(data, Deck::Random(seed + 17));
        std::vector<CardData> drawn;
        for (int i = 0; i < 36; ++i)
            drawn.push_back(deck.Pop());
        EXPECT_EQ(drawn.back(), *data.CurrentTrumpCard);
        // Sorting both lists by suit and rank removes the random order, so equality means that no
        // card is missing or drawn twice.
        auto sorted = drawn;
        auto all = CardSet().Cards();
        auto less = [](const CardData& a, const CardData& b) {
            return std::pair(a.Suit, a.Rank) < std::pair(b.Suit, b.Rank);
        };
        std::sort(sorted.begin(), sorted.end(), less);
        std::sort(all.begin(), all.end(), less);
        EXPECT_EQ(sorted, all);
        EXPECT_EQ(MessageOfCall([&] { deck.Pop(); }), "Deck is ran out");
        // A second failing draw checks the exception type, and that an empty deck keeps refusing
        // in the same way.
        EXPECT_THROW(deck.Pop(), System::InvalidOperationException);
        EXPECT_FALSE(deck.CurrentData().HasNext());
    }
}

TEST(Deck, CardsInsertedAfterTheTrumpCardWasDrawnAreDrawnAtRandom) {
    Deck deck(Data::DeckData(Suit::hearts, {}, Card(Suit::hearts, Rank::C7)), Deck::Random(3));
    EXPECT_EQ(deck.Pop(), Card(Suit::hearts, Rank::C7));
    const std::vector<CardData> back{Card(Suit::clubs, Rank::C6), Card(Suit::clubs, Rank::C7),
                                     Card(Suit::clubs, Rank::C8)};
    deck.Insert(back);
    EXPECT_EQ(deck.CurrentData().CardCountRemains(), 3);
    // The trump suit outlives the trump card, which has already been drawn.
    EXPECT_EQ(deck.CurrentData().Trump, Suit::hearts);
    auto drawn = deck.Pop(3);
    // None of the three is a trump, so the judge sorts them by rank and gives back the inserted
    // order, whatever order they were drawn in.
    std::sort(drawn.begin(), drawn.end(), CardJudge(Suit::hearts));
    EXPECT_EQ(drawn, back);
    EXPECT_EQ(deck.CurrentData().CardCountRemains(), 0);
    EXPECT_FALSE(deck.CurrentData().CurrentTrumpCard);
}

// Pop is all or nothing: asking 6 of 4 cards throws and leaves the deck equal to what it was.
// PopAsRemains hands over the 4 instead, and then empty lists without throwing.
TEST(Deck, PopAsRemainsTakesWhatIsLeftWhilePopRefusesAndDrawsNothing) {
    const Data::DeckData four(
        Suit::clubs, {Card(Suit::hearts, Rank::C6), Card(Suit::hearts, Rank::C7), Card(Suit::hearts, Rank::C8)},
        Card(Suit::clubs, Rank::Ace));
    Deck refusing(four, Deck::Random(1));
    EXPECT_EQ(MessageOfCall([&] { refusing.Pop(6); }), "Not enough cards");
    EXPECT_EQ(refusing.CurrentData(), four);
    Deck remains(four, Deck::Random(1));
    EXPECT_EQ(remains.PopAsRemains(6).size(), 4u);
    EXPECT_TRUE(remains.PopAsRemains(6).empty());
    EXPECT_TRUE(remains.PopAsRemains(0).empty());
}

// A trump beats any plain card on either side of the call, and within one suit the higher rank
// wins. Two different plain suits cannot be compared and throw, as does a missing card on either
// side.
TEST(CardJudge, StrongerUnderHeartsTrump) {
    const CardJudge judge(Suit::hearts);
    EXPECT_EQ(judge.Stronger(Card(Suit::sprades, Rank::C6), Card(Suit::hearts, Rank::C6)),
              Card(Suit::hearts, Rank::C6));
    EXPECT_EQ(judge.Stronger(Card(Suit::hearts, Rank::C6), Card(Suit::sprades, Rank::Ace)),
              Card(Suit::hearts, Rank::C6));
    EXPECT_EQ(judge.Stronger(Card(Suit::clubs, Rank::Ace), Card(Suit::clubs, Rank::King)),
              Card(Suit::clubs, Rank::Ace));
    EXPECT_EQ(judge.Stronger(Card(Suit::hearts, Rank::C9), Card(Suit::hearts, Rank::C10)),
              Card(Suit::hearts, Rank::C10));
    EXPECT_THROW(judge.Stronger(Card(Suit::clubs, Rank::Ace), Card(Suit::diamonds, Rank::King)),
                 Exception::WrongSuitException);
    EXPECT_EQ(MessageOfCall([&] { judge.Stronger(std::nullopt, Card(Suit::clubs, Rank::Ace)); }),
              "First is None and second is (clubs Ace, 0 8)");
    EXPECT_THROW(judge.Stronger(Card(Suit::clubs, Rank::Ace), std::nullopt), System::NullReferenceException);
    EXPECT_EQ(judge.Tag(), "CardJudge");
}

TEST(CardJudge, EqualRanksGiveTheSecondCard) {
    // Equal ranks in different suits, so the result shows which argument came back.
    const CardData a = Card(Suit::hearts, Rank::Jack);
    const CardData b = Card(Suit::clubs, Rank::Jack);
    EXPECT_EQ(CardJudge::GreaterRank(a, b), b);
    EXPECT_EQ(CardJudge::LessRank(a, b), b);
    EXPECT_EQ(CardJudge::LessRank(Card(Suit::clubs, Rank::C6), b), Card(Suit::clubs, Rank::C6));
}

TEST(CardJudge, RatingAndCompare) {
    const CardJudge judge(Suit::hearts);
    // The values fit rank + 1, multiplied by 100 for a trump: C6 gives 1 * 100 and a plain Ace 8 +
    // 1 = 9. The lowest trump thus rates above the highest plain card.
    EXPECT_EQ(judge.Rating(Card(Suit::hearts, Rank::C6)), 100);
    EXPECT_EQ(judge.Rating(Card(Suit::hearts, Rank::Ace)), 900);
    EXPECT_EQ(judge.Rating(Card(Suit::clubs, Rank::Ace)), 9);
    EXPECT_LT(judge.Compare(Card(Suit::clubs, Rank::Ace), Card(Suit::hearts, Rank::C6)), 0);
    // Unlike Stronger, Compare accepts two different plain suits and calls equal ranks a tie.
    EXPECT_EQ(judge.Compare(Card(Suit::clubs, Rank::Ace), Card(Suit::diamonds, Rank::Ace)), 0);
    EXPECT_GT(judge.Compare(Card(Suit::hearts, Rank::C7), Card(Suit::hearts, Rank::C6)), 0);
}

TEST(CardJudge, UniversalServesEverySuitAndRefusesUnknownOnes) {
    const CardJudge::Universal universal;
    for (Suit s : {Suit::clubs, Suit::diamonds, Suit::hearts, Suit::sprades})
        EXPECT_EQ(universal.ByTrump(s).Trump(), s);
    // 4 is the first number past the last suit.
    EXPECT_EQ(MessageOfCall([&] { universal.ByTrump(static_cast<Suit>(4)); }), "Judge not found");
    EXPECT_THROW(universal.ByTrump(static_cast<Suit>(4)), System::NullReferenceException);
}
