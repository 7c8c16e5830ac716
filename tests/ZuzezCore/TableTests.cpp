/*
 * Tests the table itself, with fake clients whose raised inputs reach it without a rule check in
 * between. Most tests use a scripted deck, so the hands are known, and follow one path:
 * StartNextRound deals and binds, Raise sends a move, and the table either publishes a new
 * snapshot or drops the move. The list of published snapshots is often cleared just before the
 * move under test, so that its size counts that move alone. The remaining tests cover failing
 * subscribers, the log entries they leave and the checks made at construction.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/BotGame.h"
#include "TestSupport/ZuzezCore/FakeClient.h"
#include "TestSupport/ZuzezCore/Positions.h"
#include "TestSupport/ZuzezCore/ScriptedDeck.h"
#include "ZuzezCore/Exception/WrongPlayersCountException.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::GameTable::Table;
using Input = RoundPlayers::IClient::Input;

namespace {
const CardData c6 = Card(Suit::clubs, Rank::C6), c7 = Card(Suit::clubs, Rank::C7), c8 = Card(Suit::clubs, Rank::C8),
               c9 = Card(Suit::clubs, Rank::C9), d6 = Card(Suit::diamonds, Rank::C6),
               d9 = Card(Suit::diamonds, Rank::C9), h6 = Card(Suit::hearts, Rank::C6),
               h8 = Card(Suit::hearts, Rank::C8), s6 = Card(Suit::sprades, Rank::C6);

// Every entry as "tag: message" and its parameters as "key=value" lines.
class RecordingLogger final : public Logging::Logger::ILogger {
public:
    std::vector<std::string> entries;
    // Both pointers are dereferenced without a test, so an entry has to come with a tag source and
    // with parameters, even if there are none to list.
    void Log(const Logging::Logger::ILogTaggable* taggable, const std::string& message,
             const Logging::Logger::LogParams* param) override {
        std::string entry = taggable->Tag() + ": " + message;
        for (const auto& [key, value] : *param)
            entry += "\n" + key + "=" + value;
        entries.push_back(entry);
    }
};

// Seats A, B, ... behind no rule checks, dealt in seat order from a scripted deck with hearts as trump.
struct Game {
    std::vector<std::shared_ptr<FakeClient>> clients;
    std::shared_ptr<ScriptedDeck> deck;
    std::shared_ptr<Table> table;
    std::vector<Data::GameplayData> published;
    // Last member, so it is destroyed before published, which its callback fills.
    System::Subscription subscription;

    // The deal is cut into hands in seat order: with two seats and a hand of 2, {h6, c6, c7, h8}
    // gives h6 c6 to seat 1 and c7 h8 to seat 2. Cards beyond the hands stay in the deck.
    Game(int seats, int hand, std::vector<CardData> deal, std::optional<CardData> trumpCard = std::nullopt,
         std::shared_ptr<Logging::Logger::ILogger> logger = std::make_shared<SilentLogger>()) {
        std::vector<Table::ClientPtr> all;
        for (int i = 1; i <= seats; ++i) {
            clients.push_back(MakeClient(i, P(i).Name));
            // The same client is held twice, here as the interface the table takes and in clients
            // as the fake that tests raise inputs on.
            all.push_back(clients.back());
        }
        deck = std::make_shared<ScriptedDeck>(Data::DeckData(Suit::hearts, std::move(deal), trumpCard));
        // The last argument answers 0 whatever it is asked, so a choice the table makes through it
        // is the same in each run.
        table = std::make_shared<Table>(Data::GameConfig(true, false, hand, 6), all, std::move(logger), deck,
                                        [](std::size_t) { return std::size_t{0}; });
        subscription = table->StateUpdated([this](const Data::GameplayData& d) { published.push_back(d); });
    }
    // Seats count from 1 and the vector from 0, so Raise(2, ...) uses clients[1].
    void Raise(int seat, const Input& input) { clients[static_cast<std::size_t>(seat - 1)]->Raise(input); }
    Data::GameplayData Now() const { return table->GameplayData(); }
};

// Filler cards for tests that look at counts and not at play. The rank goes up after four cards,
// so i = 5 gives suit 1 and rank 1. Suit 2 is replaced by 3, which keeps hearts, the trump in
// Game, out of the list.
std::vector<CardData> Some(int count) {
    std::vector<CardData> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(static_cast<Suit>(i % 4 == 2 ? 3 : i % 4), static_cast<Rank>(i / 4 % 9));
    return out;
}
} // namespace

TEST(Table, NothingHappensBeforeTheFirstBout) {
    Game game(2, 6, Some(20));
    EXPECT_EQ(MessageOfCall([&] { game.table->GameplayData(); }), "Game is not started");
    game.Raise(1, Input::pass);
    // Even a disconnect is dropped before the first bout: both seats are still in the game after
    // StartNextRound.
    game.Raise(1, Input::disconnected);
    EXPECT_TRUE(game.published.empty());
    game.table->StartNextRound();
    EXPECT_EQ(game.Now().Players.InGame().size(), 2u);
}

TEST(Table, FirstBoutDealsBindsAndPublishesOnce) {
    std::vector<Table::ClientPtr> all;
    std::vector<std::shared_ptr<FakeClient>> clients;
    for (int i = 1; i <= 3; ++i) {
        clients.push_back(MakeClient(i, P(i).Name));
        all.push_back(clients.back());
    }
    // Built without the scripted deck, so the real dealing is tested and only counts are compared,
    // not particular cards.
    auto table = std::make_shared<Table>(Data::GameConfig(false, false, 6, 6), all, std::make_shared<SilentLogger>());
    int published = 0;
    auto s = table->StateUpdated([&](const Data::GameplayData&) { ++published; });
    const auto data = table->StartNextRound();
    for (const auto& seat : data.Players.All)
        EXPECT_EQ(seat.Cards.size(), 6u);
    // Three hands of six take 18 of the 36 cards.
    EXPECT_EQ(data.DeckData.CardCountRemains(), 18);
    EXPECT_EQ(data.RoundData.Index, 0);
    // One snapshot for the whole start, not one for each hand dealt or seat bound.
    EXPECT_EQ(published, 1);
    for (const auto& c : clients)
        EXPECT_EQ(c->bindCount, 1);
    EXPECT_EQ(table->Tag(), "Table");
    EXPECT_TRUE(AccountsForAllCards(data));
}

TEST(Table, GameIdsFollowTheTablesBuilt) {
    Game first(2, 6, Some(20));
    Game second(2, 6, Some(20));
    first.table->StartNextRound();
    second.table->StartNextRound();
    // Compared as a difference, so the test holds whatever id the first game happens to get.
    EXPECT_EQ(second.Now().GameId - first.Now().GameId, 1);
}

TEST(Table, RefusedMovesPublishNothingAndChangeNothing) {
    // A: h6 c6 c8; B: c7 d6 d9.
    Game game(2, 3, {h6, c6, c8, c7, d6, d9}, Card(Suit::hearts, Rank::Ace));
    game.table->StartNextRound();
    game.Raise(1, Input::AttemptAttack{c8});
    // Taken after the accepted attack. The four refused moves are measured against a bout that
    // already has c8 on the field.
    const auto before = game.Now();
    game.published.clear();
    game.Raise(1, Input::AttemptAttack{c9});    // not held
    game.Raise(2, Input::AttemptDefend{c7, 0}); // does not beat the eight; the seven stayed in the hand
    game.Raise(2, Input::AttemptDefend{d9, 0}); // another plain suit
    game.Raise(2, Input::AttemptDefend{d9, 6}); // no such slot
    EXPECT_TRUE(game.published.empty());
    // Compares the whole snapshot, so a card that left a hand during a refused move would show up
    // here.
    EXPECT_EQ(game.Now(), before);
}

TEST(Table, DefenderCoveringWithHisLastCardWinsInThatSnapshot) {
    // Hands of two, no card left to draw: A h6 c6, B c7 h8, C d6 d9.
    Game game(3, 2, {h6, c6, c7, h8, d6, d9});
    game.table->StartNextRound();
    game.Raise(1, Input::AttemptAttack{c6});
    game.Raise(2, Input::AttemptDefend{c7, 0});
    // The six is allowed because c6 is on the field. It lands in slot 1, and only the trump h8 in
    // seat 2's hand can beat it.
    game.Raise(3, Input::AttemptAttack{d6});
    game.published.clear();
    game.Raise(2, Input::AttemptDefend{h8, 1});
    // The snapshot that shows the cover must already show the winner. A second one would mean the
    // two were published apart.
    ASSERT_EQ(game.published.size(), 1u);
    const auto& data = game.published[0];
    EXPECT_EQ(data.Players.WithId(2).PlayerState, PlayerState::Winner);
    ASSERT_EQ(data.Players.OrderedWinners.size(), 1u);
    EXPECT_EQ(data.Players.OrderedWinners[0].PlayerId, P(2));
}

// A leaving helper doesn't end the bout: the index stays 0, one snapshot goes out, and the two
// cards he held turn up among the hidden cards.
TEST(Table, SupplyAttackerLeavingMidBout) {
    Game game(3, 2, {h6, c6, c7, h8, d6, d9}, Card(Suit::hearts, Rank::Ace));
    game.table->StartNextRound();
    game.Raise(1, Input::AttemptAttack{c6});
    game.published.clear();
    game.Raise(3, Input::disconnected);
    ASSERT_EQ(game.published.size(), 1u);
    const auto& data = game.published[0];
    EXPECT_EQ(data.RoundData.Index, 0);
    EXPECT_EQ(data.Players.WithId(3).PlayerState, PlayerState::Disconnected);
    EXPECT_EQ(data.DeckData.HiddenCards, (std::vector<CardData>{d6, d9}));
}

TEST(Table, DefenderLeavingAThreeSeatGameStartsTheNextBout) {
    Game game(3, 2, {h6, c6, c7, h8, d6, d9}, Card(Suit::hearts, Rank::Ace));
    game.table->StartNextRound();
    game.Raise(1, Input::AttemptAttack{c6});
    game.published.clear();
    game.Raise(2, Input::disconnected);
    // The table moves on by itself, without a call to StartNextRound. Both snapshots already carry
    // index 1, so subscribers see no state in which the old bout lacks its defender.
    ASSERT_EQ(game.published.size(), 2u);
    EXPECT_EQ(game.published[0].RoundData.Index, 1);
    EXPECT_EQ(game.published[1].RoundData.Index, 1);
    const auto roles = game.published[1].RoundData.Players;
    EXPECT_NE(roles.MainAttacker, P(2));
    EXPECT_NE(roles.Defender, P(2));
}

// With one seat left there is nobody to play against. The remaining seat wins, the index stays 0,
// and asking for another bout is an error.
TEST(Table, DefenderLeavingATwoSeatGameEndsIt) {
    Game game(2, 2, {h6, c6, c7, h8}, Card(Suit::hearts, Rank::Ace));
    game.table->StartNextRound();
    game.published.clear();
    game.Raise(2, Input::disconnected);
    ASSERT_EQ(game.published.size(), 1u);
    const auto& data = game.published[0];
    EXPECT_TRUE(data.IsGameEnded);
    EXPECT_FALSE(data.NextRoundReady);
    EXPECT_EQ(data.RoundData.Index, 0);
    EXPECT_EQ(data.Players.WithId(1).PlayerState, PlayerState::Winner);
    EXPECT_EQ(MessageOfCall([&] { game.table->StartNextRound(); }), "Game is finished");
}

TEST(Table, ABoutIsReadyOnceEveryAttackerPassedAndStartsTheNext) {
    // Four cards are dealt and three more follow in the deck, so both seats can draw back up to
    // two after playing one card each.
    Game game(2, 2, {h6, c6, c7, h8, d6, d9, s6}, Card(Suit::hearts, Rank::Ace));
    game.table->StartNextRound();
    game.Raise(1, Input::AttemptAttack{c6});
    EXPECT_FALSE(game.Now().NextRoundReady);
    // c6 is still uncovered, so the bout can't be closed. Only the fact of an error is checked,
    // not its text.
    EXPECT_NE(MessageOfCall([&] { game.table->StartNextRound(); }), "<no error>");
    game.Raise(2, Input::AttemptDefend{c7, 0});
    game.Raise(1, Input::pass);
    EXPECT_TRUE(game.Now().NextRoundReady);
    const auto next = game.table->StartNextRound();
    EXPECT_EQ(next.RoundData.Index, 1);
    // Having beaten the attack, seat 2 opens the next bout, and the pair c6 and c7 leaves play.
    EXPECT_EQ(next.RoundData.Players.MainAttacker, P(2));
    EXPECT_EQ(next.OutStackedCards, (std::vector<CardData>{c6, c7}));
}

TEST(Table, AFailingSubscriberDoesNotBreakTheTable) {
    Game game(2, 2, {h6, c6, c7, h8, d6, d9}, Card(Suit::hearts, Rank::Ace));
    auto failing = game.table->StateUpdated([](const Data::GameplayData&) { throw System::Exception("view failed"); });
    // The subscriber's error reaches the caller of StartNextRound, but the bout has begun by then,
    // as the next line shows.
    EXPECT_EQ(MessageOfCall([&] { game.table->StartNextRound(); }), "view failed");
    EXPECT_EQ(game.Now().RoundData.Index, 0);
    // The failing subscriber is still attached and throws again. This time the error doesn't come
    // out through the client's input, and the attack stands.
    game.Raise(1, Input::AttemptAttack{c6});
    EXPECT_EQ(game.Now().RoundData.FieldData.UncoveredCardCount(), 1);
}

TEST(Table, EveryDroppedMoveAndFailedSubscriberLeavesOneLogEntry) {
    // A: h6 c6 c8; B: c7 d6 d9.
    auto logger = std::make_shared<RecordingLogger>();
    Game game(2, 3, {h6, c6, c8, c7, d6, d9}, Card(Suit::hearts, Rank::Ace), logger);
    game.table->StartNextRound();
    game.Raise(1, Input::AttemptAttack{c9});
    game.Raise(2, Input::AttemptDefend{d9, 6});
    {
        // Subscribed in an inner scope, so it is gone before the last move and can't add an entry
        // of its own there.
        auto failing =
            game.table->StateUpdated([](const Data::GameplayData&) { throw System::Exception("view failed"); });
        game.Raise(1, Input::AttemptAttack{c8});
    }
    game.Raise(2, Input::AttemptDefend{c7, 0}); // refused by the bout, after the subscriber went
    const std::string a = R"(actor={"Id":1,"Name":"A"})", b = R"(actor={"Id":2,"Name":"B"})";
    // Holds the first three entries in full. In the first, the hand is printed as suit and rank
    // numbers: h6 is 2 and 0, c6 is 0 and 0, c8 is 0 and 2.
    const std::vector<std::string> expected{
        "Table: Move dropped\n" + a + "\ninput=AttemptAttack { Card = (clubs C9, 0 3) }\nerror=" +
            "System.InvalidOperationException: Player doesn't have card (clubs C9, 0 3) instead has "
            R"({"PlayerId":{"Id":1,"Name":"A"},"Cards":[{"Suit":2,"Rank":0},{"Suit":0,"Rank":0},)"
            R"({"Suit":0,"Rank":2}],"PlayerState":0})",
        "Table: Move dropped\n" + b + "\ninput=AttemptDefend { Card = (diamonds C9, 1 3), Place = 6 }\nerror=" +
            "System.ArgumentOutOfRangeException: Specified argument was out of the range of valid values. "
            "(Parameter 'place')",
        "Table: Subscriber failed\n" + a + "\ninput=AttemptAttack { Card = (clubs C8, 0 2) }\n" +
            "error=System.Exception: view failed",
    };
    // Four drops or failures, four entries. The accepted attack on c8 leaves one because its
    // subscriber failed, not because of the move.
    ASSERT_EQ(logger->entries.size(), 4u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(logger->entries[i], expected[i]) << i;
    // rfind with position 0 tests for a beginning. The fourth entry is compared up to the kind of
    // move, and its card and error text are left open.
    EXPECT_EQ(logger->entries[3].rfind("Table: Move dropped\n" + b + "\ninput=AttemptDefend", 0), 0u);
    EXPECT_EQ(game.Now().RoundData.FieldData.UncoveredCardCount(), 1) << "the move under the failed view stands";
}

TEST(Table, ConstructionChecksTheClients) {
    auto make = [](std::vector<int> ids) {
        std::vector<Table::ClientPtr> clients;
        for (int id : ids)
            clients.push_back(MakeClient(id, "p" + std::to_string(id % 10)));
        return std::make_shared<Table>(Data::GameConfig(true, false, 6, 6), clients, std::make_shared<SilentLogger>());
    };
    EXPECT_THROW(make({1}), Exception::WrongPlayersCountException);
    EXPECT_THROW(make({1, 2, 3, 4, 5}), Exception::WrongPlayersCountException);
    EXPECT_EQ(MessageOfCall([&] { make({7, 17}); }), "<no error>");
    EXPECT_EQ(MessageOfCall([&] { make({7, 7}); }), R"(Player with same id exits: {"Id":7,"Name":"p7"})");
    // Construct hands back what the factory makes and also stores it in out. A null factory is
    // reported as an argument error.
    std::optional<int> out;
    EXPECT_EQ(Table::Construct<int>([] { return 4; }, out), 4);
    EXPECT_EQ(out, 4);
    EXPECT_THROW(Table::Construct<int>(nullptr, out), System::ArgumentNullException);
}
