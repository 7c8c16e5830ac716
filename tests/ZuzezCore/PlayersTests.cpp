/*
 * Tests the checks on a list of clients and the bookkeeping of Players: dealing, hands, winners,
 * leavers and turn order. Clients go through the count check and then the id check, or straight
 * into Players when that check is not the subject. Cards move between the deck, the hands and the
 * field, and the tests follow them by counts or exact lists. Seats are addressed by id and name
 * together, so the identities used must match the clients made.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/FakeClient.h"
#include "TestSupport/ZuzezCore/TestUtil.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezCore/Config/IPlayersParam.h"
#include "ZuzezCore/Exception/WrongPlayersCountException.h"
#include "ZuzezCore/GameTable/GamePlayers/Players.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::Data::PlayerIdData;
using ZuzezCore::Data::Players::PlayerState;
using ZuzezCore::GameTable::GamePlayers::Players;

namespace {
// Names are p followed by the id, so tests can write the matching identity by hand, such as 5 with
// "p5".
std::vector<Players::ClientPtr> Clients(std::initializer_list<int> ids) {
    std::vector<Players::ClientPtr> clients;
    for (int id : ids)
        clients.push_back(MakeClient(id, fmt::format("p{0}", id)));
    return clients;
}

// The id check wraps the count check, which wraps the source. Players on the outermost layer pulls
// the list through both, and a failure surfaces as an exception from that call.
std::vector<Players::ClientPtr> Checked(const std::vector<Players::ClientPtr>& clients) {
    using namespace ZuzezCore::Config;
    return ValidNotSamePlayers(std::make_shared<ValidPlayersCount>(std::make_shared<PlayersSource>(clients))).Players();
}

// Default deck data holds no cards, so what a test later finds in this deck came from the test
// itself.
Deck FreshDeck() { return Deck(Data::DeckData(), Deck::Random(1)); }
} // namespace

// Two to four clients are accepted. The list of five sevens breaks both rules and must report the
// count, which fixes the order of the checks.
TEST(PlayersCheck, CountComesBeforeIds) {
    EXPECT_THROW(Checked(Clients({1})), Exception::WrongPlayersCountException);
    EXPECT_THROW(Checked(Clients({7, 7, 7, 7, 7})), Exception::WrongPlayersCountException);
    for (auto ids : {Clients({1, 2}), Clients({1, 2, 3}), Clients({1, 2, 3, 4})})
        EXPECT_EQ(Checked(ids).size(), ids.size());
}

TEST(PlayersCheck, SameIdIsRefusedNamingTheSecondClient) {
    auto clients = std::vector<Players::ClientPtr>{MakeClient(7, "first"), MakeClient(7, "second")};
    EXPECT_EQ(MessageOfCall([&] { Checked(clients); }), R"(Player with same id exits: {"Id":7,"Name":"second"})");
    // Ids are compared as signed values, so 7 and -7 are two players.
    EXPECT_EQ(Checked(Clients({7, -7})).size(), 2u);
}

TEST(Players, DealingFromAFreshDeck) {
    // The card set has 36 cards and each seat receives 6, which leaves 36 - 24 = 12 for four seats
    // and 36 - 12 = 24 for two.
    for (auto [seats, left] : {std::pair{4, 12}, std::pair{2, 24}}) {
        Deck deck(Deck::Generate(CardSet(), *std::make_unique<Deck::Random>(3)), Deck::Random(4));
        std::vector<Players::ClientPtr> clients = seats == 4 ? Clients({1, 2, 3, 4}) : Clients({1, 2});
        Players players(clients, 6);
        players.FillCardsAtDesirePlayersInGame(deck);
        EXPECT_EQ(deck.CurrentData().CardCountRemains(), left);
        // One of the remaining cards is the trump card, which is stored apart from the hidden
        // ones.
        EXPECT_EQ(deck.CurrentData().HiddenCards.size(), static_cast<std::size_t>(left - 1));
        for (const auto& seat : players.CurrentData().All)
            EXPECT_EQ(seat.Cards.size(), 6u);
    }
}

// Three cards are left for two seats that each want four. The first seat is filled before the
// second is served, so it takes all three, the trump card last, and the second gets none.
TEST(Players, RefillFromAShortDeckServesSeatsInOrder) {
    Deck deck(Data::DeckData(Suit::clubs, {Card(Suit::hearts, Rank::C6), Card(Suit::hearts, Rank::C7)},
                             Card(Suit::clubs, Rank::Ace)),
              Deck::Random(1));
    Players players(Clients({1, 2}), 4);
    players.FillCardsAtDesirePlayersInGame(deck);
    const auto data = players.CurrentData();
    EXPECT_EQ(data.All[0].Cards.size(), 3u);
    EXPECT_EQ(data.All[0].Cards.back(), Card(Suit::clubs, Rank::Ace));
    EXPECT_TRUE(data.All[1].Cards.empty());
}

TEST(Players, PopTakesAHeldCardAndRefusesOthersLeavingTheHand) {
    auto clients = Clients({5, 6});
    Players players(clients, 6);
    // The trump card is the whole deck, so the first seat ends up with exactly one known card and
    // the second with none.
    Deck deck(Data::DeckData(Suit::clubs, {}, Card(Suit::hearts, Rank::King)), Deck::Random(1));
    players.FillCardsAtDesirePlayersInGame(deck);
    const PlayerIdData five(5, "p5");
    EXPECT_EQ(MessageOfCall([&] { players.Pop(AttemptThrowCard(five, Card(Suit::clubs, Rank::C6))); }),
              R"(Player doesn't have card (clubs C6, 0 0) instead has )"
              R"({"PlayerId":{"Id":5,"Name":"p5"},"Cards":[{"Suit":2,"Rank":7}],"PlayerState":0})");
    // The refused Pop must leave the hand as it was; the successful one below relies on that card
    // still being there.
    EXPECT_EQ(players.Data(five).Cards.size(), 1u);
    const auto thrown = players.Pop(AttemptThrowCard(five, Card(Suit::hearts, Rank::King)));
    EXPECT_EQ(thrown, Data::ThrownCard(Card(Suit::hearts, Rank::King), 5));
    EXPECT_TRUE(players.Data(five).Cards.empty());
    // Seats are selected by id and name.
    EXPECT_EQ(MessageOfCall([&] { players.Data(PlayerIdData(5, "other")); }),
              R"(Player not found: {"Id":5,"Name":"other"})");
    EXPECT_EQ(players.Select(PlayerIdData(6, "p6")), clients[1]);
}

// The order of calls matters: a player who has won keeps that state on disconnecting, while one
// who has disconnected can no longer win.
TEST(Players, StatesWinnersAndLeavers) {
    auto clients = Clients({1, 2, 3});
    Players players(clients, 6);
    const PlayerIdData one(1, "p1"), two(2, "p2"), three(3, "p3");
    players.Win(two);
    players.Disconnect(two);
    EXPECT_EQ(players.Data(two).PlayerState, PlayerState::Winner);
    players.Disconnect(three);
    EXPECT_EQ(MessageOfCall([&] { players.Win(three); }),
              R"(Player not in game: {"PlayerId":{"Id":3,"Name":"p3"},"Cards":[],"PlayerState":2})");
    EXPECT_EQ(players.WithStatus(PlayerState::InGame).size(), 1u);
    players.Win(one);
    const auto data = players.CurrentData();
    ASSERT_EQ(data.OrderedWinners.size(), 2u);
    // Winners are kept in the order they won, so seat 2 comes before seat 1.
    EXPECT_EQ(data.OrderedWinners[0].PlayerId, two);
    EXPECT_EQ(data.OrderedWinners[1].PlayerId, one);
    EXPECT_EQ(players.All(), clients);
}

// Lose puts the field's cards into the loser's hand, and DrawAllCards then moves the hand into the
// deck. The deck began empty, so its hidden cards must equal the field, order included.
TEST(Players, LoseAndDrawAllCardsMoveHands) {
    Players players(Clients({1, 2}), 6);
    const PlayerIdData one(1, "p1");
    const std::vector<CardData> field{Card(Suit::clubs, Rank::C6), Card(Suit::clubs, Rank::C9)};
    players.Lose(one, field);
    EXPECT_EQ(players.Data(one).Cards, field);
    Deck deck = FreshDeck();
    players.DrawAllCards(deck, one);
    EXPECT_TRUE(players.Data(one).Cards.empty());
    EXPECT_EQ(deck.CurrentData().HiddenCards, field);
}

// The clients are held here as well, so their counters can still be read after Players has
// disposed them.
TEST(Players, DisposeEndsEveryClient) {
    auto a = MakeClient(1, "a");
    auto b = MakeClient(2, "b");
    Players players({a, b}, 6);
    players.Dispose();
    EXPECT_EQ(a->disposeCount, 1);
    EXPECT_EQ(b->disposeCount, 1);
}

// Seat 2 has won and is skipped, so 1 leads to 3, and the search wraps from the last seat back to
// 1.
TEST(Players, NextInGameFollowsSeatOrder) {
    Players players(Clients({1, 2, 3}), 6);
    players.Win(PlayerIdData(2, "p2"));
    EXPECT_EQ(players.NextInGame(PlayerIdData(1, "p1")), PlayerIdData(3, "p3"));
    EXPECT_EQ(players.NextInGame(PlayerIdData(3, "p3")), PlayerIdData(1, "p1"));
}
