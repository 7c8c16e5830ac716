/*
 * Checks the per-card answers of PlayableCardsOf: which cards may attack, transfer or cover which
 * slots, and whether the viewer may pass. Fixed positions pin down chosen situations, query tests
 * cover the lookups on an answer, and bot games compare the combined answer with the separate
 * rules. Positions are altered in place between questions, so each view has to be taken after the
 * changes it should show.
 */
#include <gtest/gtest.h>

#include "TestSupport/ZuzezCore/BotGame.h"
#include "TestSupport/ZuzezCore/Positions.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"
#include "ZuzezCore/Valid/Inputs.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::GameTable::ValidAction::PlayableCard;
using ZuzezCore::GameTable::ValidAction::PlayableCardsOf;
using ZuzezCore::GameTable::ValidAction::ValidActions;

namespace {
const CardData c6 = Card(Suit::clubs, Rank::C6), c7 = Card(Suit::clubs, Rank::C7), c8 = Card(Suit::clubs, Rank::C8),
               c9 = Card(Suit::clubs, Rank::C9), c10 = Card(Suit::clubs, Rank::C10);
const CardData d7 = Card(Suit::diamonds, Rank::C7), d8 = Card(Suit::diamonds, Rank::C8),
               d9 = Card(Suit::diamonds, Rank::C9), d10 = Card(Suit::diamonds, Rank::C10);
const CardData h6 = Card(Suit::hearts, Rank::C6);

// A opens against B, C supplies; hearts are trumps.
Position ThreeSeats() {
    // The field is left empty for the caller to fill. Seat 2, the defender, sits at index 1, which
    // is why tests replace its hand through seats[1].
    Position p;
    p.seats = {{1, {c6, c7, h6}}, {2, {c8, c9, c10}}, {3, {d7, d8, d9}}};
    p.supply = {3};
    return p;
}

// One position and its expected answer. Cards are listed in hand order as card, attack, transfer
// and the slots it can cover.
struct Case {
    const char* name;
    // Each entry is the card laid, the seat that threw it and, if covered, the covering card.
    std::vector<Lay> field;
    std::vector<CardData> defenderHand; // empty: keep B's hand
    // A seat id, not an index: 2 is the defender.
    int viewer;
    std::vector<PlayableCard> cards;
    bool pass;
};
} // namespace

TEST(PlayableCards, AnswersOfTheRuleSetPerCard) {
    // In the transfer case d8 matches the rank of c8 but can't beat a club, so it transfers
    // without covering, while c9 does the reverse. In the next case c8 beats c7 and c6 in slots 0
    // and 2, and d10 beats d9 in slot 1. In the supply case d9 may be thrown because the covering
    // c9 put that rank on the field.
    const Case cases[] = {
        {"main attacker opens on a free field",
         {},
         {},
         1,
         {{c6, true, false, {}}, {c7, true, false, {}}, {h6, true, false, {}}},
         false},
        {"defender covers or takes",
         {{c7, 1}},
         {},
         2,
         {{c8, false, false, {0}}, {c9, false, false, {0}}, {c10, false, false, {0}}},
         true},
        {"defender transfers with the rank on the field",
         {{c8, 1}},
         {d8, c9},
         2,
         {{d8, false, true, {}}, {c9, false, false, {0}}},
         true},
        {"one card beats slots 0 and 2",
         {{c7, 1}, {d9, 1}, {c6, 3}},
         {c8, d10},
         2,
         {{c8, false, false, {0, 2}}, {d10, false, false, {1}}},
         true},
        {"supply attacker throws ranks on the field and may pass once all is covered",
         {{c8, 1, c9}},
         {},
         3,
         {{d7, false, false, {}}, {d8, true, false, {}}, {d9, true, false, {}}},
         true},
        {"nobody moves before the main attacker",
         {},
         {},
         3,
         {{d7, false, false, {}}, {d8, false, false, {}}, {d9, false, false, {}}},
         false},
    };
    // The first flag allows transfers, which the transfer case needs.
    const auto rules = ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    for (const auto& c : cases) {
        // A new position for each case keeps a replaced hand or field from leaking into the next.
        auto p = ThreeSeats();
        p.field = c.field;
        // An empty list means no change, so a case can't describe a defender without cards.
        if (!c.defenderHand.empty()) p.seats[1].cards = c.defenderHand;
        const auto answer = PlayableCardsOf(rules, p.View(c.viewer));
        EXPECT_EQ(answer.Cards, c.cards) << c.name;
        EXPECT_EQ(answer.Pass, c.pass) << c.name;
    }
}

// Slot 2 holds c6, which c8 and c9 beat; slot 1 holds d9, which d7 is too low for and clubs can't
// beat.
TEST(PlayableCards, QueriesOverTheAnswer) {
    const auto rules = ValidActions::Default(Data::GameConfig(true, false, 6, 6));
    auto p = ThreeSeats();
    p.field = {{c7, 1}, {d9, 1}, {c6, 3}};
    p.seats[1].cards = {c8, d7, c9};
    const auto answer = PlayableCardsOf(rules, p.View(2));
    EXPECT_EQ(answer.CoverCardsFor(2), (std::vector<CardData>{c8, c9}));
    EXPECT_EQ(answer.CoverCardsFor(1), std::vector<CardData>{});
    // Find returns null for a card not in the hand, so this stops the test before the pointer is
    // used.
    ASSERT_NE(answer.Find(c9), nullptr);
    EXPECT_TRUE(answer.Find(c9)->Playable());
    EXPECT_EQ(answer.Find(d8), nullptr);
    EXPECT_TRUE(answer.AttackCards().empty());

    // Transfer off: the same position answers no transfer.
    const auto off = ValidActions::Default(Data::GameConfig(false, false, 6, 6));
    p.field = {{c8, 1}};
    p.seats[1].cards = {d8, c9};
    EXPECT_TRUE(PlayableCardsOf(off, p.View(2)).TranslateCards().empty());
    EXPECT_EQ(PlayableCardsOf(rules, p.View(2)).TranslateCards(), std::vector<CardData>{d8});

    // Questions not asked answer false.
    using Q = ZuzezCore::GameTable::ValidAction::PlayableQuestions;
    // Asking about passing alone still gives the real answer for it, and no card may then be
    // reported as playable.
    const auto passOnly = PlayableCardsOf(rules, p.View(2), Q::Pass);
    EXPECT_TRUE(passOnly.Pass);
    for (const auto& c : passOnly.Cards)
        EXPECT_FALSE(c.Playable());
}

// The answers for a whole hand ask the rules that do not read the card once: they must agree with every rule
// asked on its own, texts and all, for every seat at every state of real games under each option.
TEST(PlayableCards, AgreeWithEachRuleAskedAloneThroughWholeGames) {
    int compared = 0;
    // The first two expressions run through the four option pairs twice, and the seat count cycles
    // through 2, 3 and 4. Game 5, for example, has no transfers, the second option on and four
    // seats.
    for (std::uint32_t g = 0; g < 8; ++g) {
        const Data::GameConfig config(g % 2 == 0, (g / 2) % 2 == 0, 6, 6);
        const auto rules = ValidActions::Default(config);
        BotGame game(g, 2 + static_cast<int>(g % 3), config);
        auto check = game.autoTable->StateUpdated([&](const Data::GameplayData& data) {
            for (const auto& seat : data.Players.All) {
                const Data::Game::Players::View::PlayerViewData view(seat.PlayerId, data);
                const auto answer = PlayableCardsOf(rules, view);
                // ASSERT leaves the callback alone, not the test, so the game plays on after a
                // failure here.
                ASSERT_EQ(answer.Cards.size(), view.MeViewData.MyCards.size());
                for (const auto& entry : answer.Cards) {
                    const AttemptThrowCard attempt(seat.PlayerId, entry.Card);
                    EXPECT_EQ(entry.Attack, rules.Attack()->Valid(attempt, view).IsOk());
                    EXPECT_EQ(entry.Translate, rules.Translate()->Valid(attempt, view).IsOk());
                    // Slots are tried in rising order, so CoverPlaces must be sorted the same way
                    // to be equal.
                    std::vector<int> covers;
                    const auto& slots = view.RoundData.FieldData.SlotDatas;
                    for (std::size_t i = 0; i < slots.size(); ++i)
                        if (rules.Defend()->Valid(Valid::DefenseInput(attempt, static_cast<int>(i), view)).IsOk())
                            covers.push_back(static_cast<int>(i));
                    EXPECT_EQ(entry.CoverPlaces, covers);
                    ++compared;
                }
                EXPECT_EQ(answer.Pass, rules.Pass()->Valid(view).IsOk());
            }
        });
        ASSERT_TRUE(game.Play());
        game.Finish();
    }
    // The comparisons sit in a callback, so without this the test would pass even if it were never
    // called.
    EXPECT_GT(compared, 1000);
}
