/*
 * Checks how a bout moves cards between hands, field and discard pile, and how the next bout's
 * roles follow from the finished one. The first tests build a bout from given hands and call it
 * directly, with no rule tree in front of it. The later ones let a factory deal from a prepared
 * deck: Create opens the first bout, the test plays it, Finish ends it, and CreateFromPrevious
 * refills the hands and makes the next. Bout, factory and test share one player list, so tests
 * read the effects on hands and winners from there.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/FakeClient.h"
#include "TestSupport/ZuzezCore/Positions.h"
#include "TestSupport/ZuzezCore/ScriptedDeck.h"
#include "ZuzezCore/Exception/WrongSuitException.h"
#include "ZuzezCore/Factory/FieldFactory.h"
#include "ZuzezCore/FightField.h"
#include "ZuzezCore/GameTable/Outstacks/OutStack.h"
#include "ZuzezCore/GameTable/Round/Factory/RoundFactory.h"
#include "ZuzezCore/GameTable/Round/Round.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::GameTable::GamePlayers::Players;
using ZuzezCore::GameTable::Round::Round;

namespace {
const CardData c6 = Card(Suit::clubs, Rank::C6), c7 = Card(Suit::clubs, Rank::C7), c8 = Card(Suit::clubs, Rank::C8),
               d7 = Card(Suit::diamonds, Rank::C7), s7 = Card(Suit::sprades, Rank::C7);
// No test here fills it in, so one constant default serves all the moves.
const Data::GameplayData none;

// Seats A, B, ... (ids 1, 2, ...) holding the given hands; the first bout A attacking B.
struct Bout {
    std::vector<std::shared_ptr<FakeClient>> clients;
    std::shared_ptr<Players> players;
    std::shared_ptr<GameTable::Outstacks::OutStack> outStack = std::make_shared<GameTable::Outstacks::OutStack>();
    std::shared_ptr<Round> round;

    // Seat i of hands gets id i + 1, so {{c7}, {d7}, {s7}} makes A, B and C with one card each.
    // The supply list holds ids, not indexes: {3} means C. At least two hands are needed, because
    // seats 1 and 2 are named attacker and defender.
    Bout(std::vector<std::vector<CardData>> hands, std::vector<int> supply = {}) {
        std::vector<Players::ClientPtr> all;
        for (std::size_t i = 0; i < hands.size(); ++i) {
            clients.push_back(MakeClient(static_cast<int>(i) + 1, P(static_cast<int>(i) + 1).Name));
            all.push_back(clients.back());
        }
        players = std::make_shared<Players>(all, 6);
        // Lose is what puts cards into a hand; here it serves as the deal.
        for (std::size_t i = 0; i < hands.size(); ++i)
            players->Lose(P(static_cast<int>(i) + 1), hands[i]);
        std::vector<Data::PlayerIdData> supplyIds;
        for (int s : supply)
            supplyIds.push_back(P(s));
        // Positions go in the order main attacker, supply attackers, defender. The field has six
        // slots and hearts are trumps.
        round = std::make_shared<Round>(0, players, std::make_shared<FightField>(CardJudge(Suit::hearts), 6), outStack,
                                        Round::PlayerPositions{P(1), supplyIds, P(2)});
    }
    // Reads the roles afresh at each call, since transfers and passes change them.
    Data::RoundPlayersData Roles() const { return round->CurrentData().Players; }
};
} // namespace

TEST(Round, TransferPassesTheAttackOn) {
    {
        // B adds d7 to c7 and so becomes the attacker; A drops to supply, and C moves from supply
        // to defender.
        Bout bout({{c7}, {d7}, {s7}}, {3});
        bout.round->Attack(AttemptThrowCard(P(1), c7), none);
        bout.round->Translate(AttemptThrowCard(P(2), d7), none);
        EXPECT_EQ(bout.Roles(), Data::RoundPlayersData(P(2), {P(1)}, P(3), {}));
    }
    {
        // With two seats the one after B is A again, so the roles swap and nobody is left to
        // supply.
        Bout bout({{c7}, {d7}});
        bout.round->Attack(AttemptThrowCard(P(1), c7), none);
        bout.round->Translate(AttemptThrowCard(P(2), d7), none);
        EXPECT_EQ(bout.Roles(), Data::RoundPlayersData(P(2), {}, P(1), {}));
    }
    {
        // C has already won, so the attack skips to D, and C does not turn up among the supply
        // attackers either.
        Bout bout({{c7}, {d7}, {}, {s7}}, {4});
        bout.players->Win(P(3));
        bout.round->Attack(AttemptThrowCard(P(1), c7), none);
        bout.round->Translate(AttemptThrowCard(P(2), d7), none);
        EXPECT_EQ(bout.Roles(), Data::RoundPlayersData(P(2), {P(1)}, P(4), {}));
    }
}

TEST(Round, NewCardsCancelAttackersPassesButNotTheDefenders) {
    Bout bout({{c6, c7}, {c8}, {d7}}, {3});
    // Both attackers pass, then A's c6 voids both passes, the thrower's own included.
    bout.round->Pass(P(1), none);
    bout.round->Pass(P(3), none);
    bout.round->Attack(AttemptThrowCard(P(1), c6), none);
    EXPECT_TRUE(bout.Roles().PassedPlayers.empty());
    // B's pass means taking the cards, so it outlasts A's c7, while C's pass is dropped again.
    bout.round->Pass(P(2), none);
    bout.round->Pass(P(3), none);
    bout.round->Attack(AttemptThrowCard(P(1), c7), none);
    EXPECT_EQ(bout.Roles().PassedPlayers, std::vector<Data::PlayerIdData>{P(2)});
    // The kept pass still counts: a second one by B throws instead of being ignored.
    EXPECT_EQ(MessageOfCall([&] { bout.round->Pass(P(2), none); }), "Player already passed");
}

TEST(Round, FinishSendsTheFieldToTheTakerOrTheDiscardPile) {
    {
        // c6 is covered but c7 is not, so B takes the whole field, the covered pair included. The
        // order is slot by slot, attack card before its cover: c6, c8, then c7. Playing c8 had
        // emptied B's hand, so nothing stands in front of them.
        Bout bout({{c6, c7}, {c8}});
        bout.round->Attack(AttemptThrowCard(P(1), c6), none);
        bout.round->Defend(AttemptThrowCard(P(2), c8), 0, none);
        bout.round->Attack(AttemptThrowCard(P(1), c7), none);
        bout.round->Finish();
        EXPECT_EQ(bout.players->Data(P(2)).Cards, (std::vector<CardData>{c6, c8, c7}));
        EXPECT_TRUE(bout.outStack->Cards().empty());
    }
    {
        // One pair, fully covered: it goes to the discard pile in the same attack-then-cover
        // order.
        Bout bout({{c6}, {c8}});
        bout.round->Attack(AttemptThrowCard(P(1), c6), none);
        bout.round->Defend(AttemptThrowCard(P(2), c8), 0, none);
        bout.round->Finish();
        EXPECT_EQ(bout.outStack->Cards(), (std::vector<CardData>{c6, c8}));
    }
}

// A refused move leaves the hand and the field as they were (the card used to vanish from the hand).
TEST(Round, RefusedMovesChangeNothing) {
    Bout bout({{c6, c8}, {c7, d7}});
    bout.round->Attack(AttemptThrowCard(P(1), c8), none);
    // Both snapshots are taken after A's legal opening, so the refusals below are measured against
    // a field that holds c8.
    const auto before = bout.round->CurrentData();
    const auto hand = bout.players->Data(P(2)).Cards;
    EXPECT_EQ(MessageOfCall([&] { bout.round->Defend(AttemptThrowCard(P(2), c7), 0, none); }),
              "Defender card (clubs C7, 0 1) is not stronger than (clubs C8, 0 2)");
    // d7 is of another suit and no trump, so it fails with a type of its own and not as a weaker
    // card.
    EXPECT_THROW(bout.round->Defend(AttemptThrowCard(P(2), d7), 0, none), Exception::WrongSuitException);
    // c7 is in B's hand, not A's, so A cannot throw it, and B must still have it afterwards.
    EXPECT_THROW(bout.round->Attack(AttemptThrowCard(P(1), c7), none), System::InvalidOperationException);
    EXPECT_EQ(bout.players->Data(P(2)).Cards, hand);
    EXPECT_EQ(bout.round->CurrentData(), before);

    // Six copies of c6 fill the six slots and leave c7 as A's last card; the seventh throw must
    // fail without costing A that card. B holds a single card, yet the round accepts all six:
    // counting the defender's cards is left to the rules.
    Bout full({{c6, c6, c6, c6, c6, c6, c7}, {c8}});
    for (int i = 0; i < 6; ++i)
        full.round->Attack(AttemptThrowCard(P(1), c6), none);
    EXPECT_EQ(MessageOfCall([&] { full.round->Attack(AttemptThrowCard(P(1), c7), none); }), "No free Slots");
    EXPECT_EQ(full.players->Data(P(1)).Cards, std::vector<CardData>{c7});
}

namespace {
struct Dealer {
    std::vector<std::shared_ptr<FakeClient>> clients;
    std::shared_ptr<Players> players;
    std::shared_ptr<ScriptedDeck> deck;
    std::shared_ptr<GameTable::Round::Factory::RoundFactory> factory;
    // Keeps each log line with its parameters so that a test can read them back.
    struct Lines final : Logging::Logger::ILogger {
        std::vector<std::pair<std::string, Logging::Logger::LogParams>> entries;
        void Log(const Logging::Logger::ILogTaggable* source, const std::string& message,
                 const Logging::Logger::LogParams* param) override {
            // Needs both a source and parameters, as both pointers are dereferenced.
            entries.emplace_back(source->Tag() + ": " + message, *param);
        }
        bool Enabled() const override { return enabled; }
        // Read at every Enabled call, so a test can switch logging off after the factory has been
        // built.
        bool enabled = true;
    };
    std::shared_ptr<Lines> log = std::make_shared<Lines>();

    // The deal is handed out from its front, six cards to a seat, when the first bout is created;
    // the trump card stays behind as the last one in the deck. An empty deal without a trump card
    // gives an empty deck.
    Dealer(int seats, std::vector<CardData> deal, std::optional<CardData> trumpCard = Card(Suit::hearts, Rank::Ace)) {
        std::vector<Players::ClientPtr> all;
        for (int i = 1; i <= seats; ++i) {
            clients.push_back(MakeClient(i, P(i).Name));
            all.push_back(clients.back());
        }
        players = std::make_shared<Players>(all, 6);
        deck = std::make_shared<ScriptedDeck>(Data::DeckData(Suit::hearts, std::move(deal), trumpCard));
        // The picker returns index 0 every time, so a choice left to it comes out the same on each
        // run.
        factory = std::make_shared<GameTable::Round::Factory::RoundFactory>(
            std::make_shared<ZuzezCore::Factory::FieldFactory>(CardJudge(Suit::hearts)), deck, players,
            FirstAttackers::FirstAttacker(CardJudge(Suit::hearts), [](std::size_t) { return std::size_t{0}; }),
            std::make_shared<GameTable::Outstacks::OutStack>(), log);
    }
};

// Joins the hands end to end. A seat gets its own row back only if the rows before it hold six
// cards each.
std::vector<CardData> Hands(std::vector<std::vector<CardData>> hands) {
    std::vector<CardData> deal;
    for (auto& h : hands)
        deal.insert(deal.end(), h.begin(), h.end());
    return deal;
}

const CardData h6 = Card(Suit::hearts, Rank::C6), h7 = Card(Suit::hearts, Rank::C7),
               hK = Card(Suit::hearts, Rank::King);
// Six cards of one suit, rank values 0 to 5: a filler hand without trumps as long as the suit is
// not hearts.
std::vector<CardData> Plain(Suit suit) {
    std::vector<CardData> out;
    for (int r = 0; r < 6; ++r)
        out.emplace_back(suit, static_cast<Rank>(r));
    return out;
}
} // namespace

TEST(FirstAttacker, WeakestTrumpOpens) {
    std::vector<CardData> a = {h7, hK, c6, c7, c8, d7}, b = {h6,
                                                             Card(Suit::clubs, Rank::C9),
                                                             Card(Suit::clubs, Rank::C10),
                                                             Card(Suit::clubs, Rank::Jack),
                                                             Card(Suit::clubs, Rank::Queen),
                                                             Card(Suit::clubs, Rank::King)};
    // A holds two trumps, h7 and hK, but B's single h6 is weaker than both. So B opens, C defends
    // and A supplies; the number of trumps plays no part.
    Dealer f(3, Hands({a, b, Plain(Suit::sprades)}));
    const auto bout = f.factory->Create();
    EXPECT_EQ(bout->CurrentData().Players, Data::RoundPlayersData(P(2), {P(1)}, P(3), {}));
    std::optional<CardData> weakest;
    const FirstAttackers::FirstAttacker first{CardJudge(Suit::hearts)};
    // PlayerId returns the seat and writes the trump that decided it into weakest.
    EXPECT_EQ(first.PlayerId(f.players->CurrentData().All, weakest), P(2));
    EXPECT_EQ(weakest, h6);

    const auto noTrump = std::vector<Data::Player::PlayerGameplayData>{
        Data::Player::PlayerGameplayData(P(1), {c6}, PlayerState::InGame),
        Data::Player::PlayerGameplayData(P(2), {c7}, PlayerState::InGame)};
    // No hand has a trump now. The variable still holds h6 from the call above, so the last check
    // shows that it gets cleared. This FirstAttacker was given no picker, hence either seat is
    // accepted.
    const auto chosen = first.PlayerId(noTrump, weakest);
    EXPECT_TRUE(chosen == P(1) || chosen == P(2));
    EXPECT_FALSE(weakest);
}

namespace {
// A first bout of three seats, A attacking B with C supplying, A holding the weakest trump.
const CardData d8 = Card(Suit::diamonds, Rank::C8);
Dealer ThreeSeatFactory() {
    // A's h6 is weaker than B's hK, and C has no trump. B can cover d7 with d8, and s7 only with
    // hK. The rows use up all 18 cards, which leaves just the trump ace in the deck.
    return Dealer(3, Hands({{h6, c6, c7, c8, d7, s7},
                            {Card(Suit::diamonds, Rank::C6), d8, Card(Suit::diamonds, Rank::C9),
                             Card(Suit::diamonds, Rank::C10), Card(Suit::diamonds, Rank::Jack), hK},
                            {Card(Suit::sprades, Rank::C6), Card(Suit::sprades, Rank::C8),
                             Card(Suit::sprades, Rank::C9), Card(Suit::sprades, Rank::C10),
                             Card(Suit::sprades, Rank::Jack), Card(Suit::sprades, Rank::Queen)}}));
}
} // namespace

TEST(RoundFactory, NextRolesAfterCoverTakeWinAndLeave) {
    // Each case starts from a new bout with A attacking B and differs in how it ends. If B covers,
    // B attacks C next. If B takes, wins or leaves, the turn to attack goes past B, so C attacks
    // A.
    struct Case {
        const char* name;
        std::function<void(Dealer&, GameTable::Round::IRound&)> play;
        Data::PlayerIdData attacker, defender;
    } cases[] = {
        {"covered",
         [](Dealer&, GameTable::Round::IRound& r) {
             r.Attack(AttemptThrowCard(P(1), d7), none);
             r.Defend(AttemptThrowCard(P(2), d8), 0, none);
         },
         P(2), P(3)},
        {"took", [](Dealer&, GameTable::Round::IRound& r) { r.Attack(AttemptThrowCard(P(1), d7), none); }, P(3), P(1)},
        {"won", [](Dealer& f, GameTable::Round::IRound&) { f.players->Win(P(2)); }, P(3), P(1)},
        {"left", [](Dealer& f, GameTable::Round::IRound&) { f.players->Disconnect(P(2)); }, P(3), P(1)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = ThreeSeatFactory();
        auto first = f.factory->Create();
        // The expected roles hold only if A opened, so the test stops here otherwise.
        ASSERT_EQ(first->CurrentData().Players.MainAttacker, P(1));
        c.play(f, *first);
        // Finish comes before the factory reads the bout, which must still tell whether B covered
        // or took.
        first->Finish();
        const auto next = f.factory->CreateFromPrevious(*first)->CurrentData();
        EXPECT_EQ(next.Players.MainAttacker, c.attacker);
        EXPECT_EQ(next.Players.Defender, c.defender);
        EXPECT_EQ(next.Index, 1);
        EXPECT_EQ(next.FieldData, Data::FieldData(6));
        EXPECT_TRUE(next.Players.PassedPlayers.empty());
    }
    // The "took" case again, for what the table leaves out: B comes back as supply attacker beside
    // C.
    auto f = ThreeSeatFactory();
    auto first = f.factory->Create();
    first->Attack(AttemptThrowCard(P(1), d7), none);
    first->Finish();
    const auto next = f.factory->CreateFromPrevious(*first)->CurrentData();
    EXPECT_EQ(next.Players.SupplyAttackers, std::vector<Data::PlayerIdData>{P(2)});
    // Create adds no entry; the single one belongs to the choice made in CreateFromPrevious.
    ASSERT_EQ(f.log->entries.size(), 1u);
    EXPECT_EQ(f.log->entries[0].first, "LogChoice: Round switch choice");
    const auto& params = f.log->entries[0].second;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].first, "Input");
    EXPECT_EQ(params[1].first, "Players");
    EXPECT_EQ(params[2], (std::pair<std::string, std::string>{"Output Attacker", "C"}));
    EXPECT_EQ(params[3], (std::pair<std::string, std::string>{"Output Defender", "A"}));

    // A logger that keeps nothing is not asked: the choice is the same.
    auto quiet = ThreeSeatFactory();
    quiet.log->enabled = false;
    auto bout = quiet.factory->Create();
    bout->Attack(AttemptThrowCard(P(1), d7), none);
    bout->Finish();
    EXPECT_EQ(quiet.factory->CreateFromPrevious(*bout)->CurrentData().Players, next.Players);
    EXPECT_TRUE(quiet.log->entries.empty());
}

TEST(RoundFactory, RefillGivesTheLastTwoCardsToTheFirstSeatServed) {
    auto f = ThreeSeatFactory();
    // After the deal the deck holds the ace of sprades and, last, the trump ace.
    f.deck->Insert({Card(Suit::sprades, Rank::Ace)});
    auto first = f.factory->Create();
    first->Attack(AttemptThrowCard(P(1), d7), none);
    first->Defend(AttemptThrowCard(P(2), d8), 0, none);
    // s7 goes into slot 1, where hK covers it as a trump. That brings A and B down to four cards
    // each.
    first->Attack(AttemptThrowCard(P(1), s7), none);
    first->Defend(AttemptThrowCard(P(2), hK), 1, none);
    first->Finish();
    // Called for its refill; the new bout is dropped. A is served first and draws both cards, 4 +
    // 2 = 6, which empties the deck, so B stays at four. C played nothing and needs none.
    f.factory->CreateFromPrevious(*first);
    const auto seats = f.players->CurrentData().All;
    EXPECT_EQ(seats[0].Cards.size(), 6u);
    EXPECT_EQ(seats[0].Cards[4], Card(Suit::sprades, Rank::Ace));
    EXPECT_EQ(seats[0].Cards.back(), Card(Suit::hearts, Rank::Ace));
    EXPECT_EQ(seats[1].Cards.size(), 4u);
    EXPECT_EQ(seats[2].Cards.size(), 6u);
}

// A seat left with no card while the deck is empty could neither play nor pass, and its bout could never
// end: it wins when the next bout is made.
TEST(RoundFactory, EmptyHandsWithAnEmptyDeckWinAtTheNextBout) {
    // Create has nothing to deal from this deck, so the hands are filled beforehand.
    Dealer f(3, {}, std::nullopt);
    f.players->Lose(P(1), {c6});
    f.players->Lose(P(2), {c7});
    f.players->Lose(P(3), {s7});
    auto first = f.factory->Create();
    // c6 and c7 are the last cards of A and B. The pair is covered, so it does not return to B's
    // hand.
    first->Attack(AttemptThrowCard(P(1), c6), none);
    first->Defend(AttemptThrowCard(P(2), c7), 0, none);
    first->Finish();
    const auto next = f.factory->CreateFromPrevious(*first)->CurrentData();
    const auto seats = f.players->CurrentData();
    // A is listed before B, and only C with s7 stays in. The next bout is made all the same, with
    // index 1.
    EXPECT_EQ(seats.OrderedWinners.size(), 2u);
    EXPECT_EQ(seats.OrderedWinners[0].PlayerId, P(1));
    EXPECT_EQ(seats.OrderedWinners[1].PlayerId, P(2));
    EXPECT_EQ(seats.InGame().size(), 1u);
    EXPECT_EQ(next.Index, 1);
}
