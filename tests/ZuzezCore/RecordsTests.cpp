/*
 * Tests the game's data records as plain values: equality, hashing, derived queries, error
 * messages and JSON. Most tests start from a small fixed table of four seats or a snapshot built
 * on it, and read the expected results off those values. A player's view is built from a snapshot,
 * keeping the viewer's own hand but reducing other hands and the deck to counts. Operations such
 * as Set, Attack and Cover return new values, so calls can be chained from constants.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/TestUtil.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/Data/GameplayData.h"
#include "ZuzezCore/Data/PrivateDeckData.h"
#include "ZuzezCore/Extension.h"

using namespace ZuzezCore;
using namespace ZuzezCore::Data;
using namespace ZuzezCoreTests;
using ZuzezCore::Data::Game::Players::View::PlayerViewData;
using ZuzezCore::Data::Player::PlayerGameplayData;
using ZuzezCore::Data::Players::PlayersData;
using ZuzezCore::Data::Players::PlayerState;

namespace {
const CardData aceHearts = Card(Suit::hearts, Rank::Ace);
const CardData sixClubs = Card(Suit::clubs, Rank::C6);

// The state is given separately from the cards and is not worked out from them.
PlayerGameplayData Seat(int id, std::string name, PlayerState state, std::vector<CardData> cards = {}) {
    return PlayerGameplayData(PlayerIdData(id, std::move(name)), std::move(cards), state);
}

// Seats A, B, C, D with B a winner.
PlayersData Abcd() {
    // D is in play with an empty hand, which shows that the queries go by state and not by card
    // count. The second list holds the winners in order.
    return PlayersData({Seat(1, "A", PlayerState::InGame, {sixClubs}), Seat(2, "B", PlayerState::Winner),
                        Seat(3, "C", PlayerState::InGame, {aceHearts, sixClubs}), Seat(4, "D", PlayerState::InGame)},
                       {Seat(2, "B", PlayerState::Winner)});
}

// Builds a new value on each call, so comparing two snapshots tests their contents and not one
// shared object.
GameplayData Snapshot() {
    RoundData round(3, RoundPlayersData(PlayerIdData(1, "A"), {PlayerIdData(4, "D")}, PlayerIdData(3, "C"), {}),
                    FieldData(6).Set(SlotData(ThrownCard(sixClubs, 1), std::nullopt), 0), {aceHearts});
    return GameplayData(7, DeckData(Suit::hearts, {Card(Suit::clubs, Rank::C9)}, aceHearts), round, Abcd(), false,
                        false, {aceHearts});
}
} // namespace

// Every record: equal values are equal and hash alike, and one changed field makes them differ.
TEST(Records, EqualityAndHashing) {
    // The record type is deduced from the first argument, and one set of checks serves them all.
    // Differing hashes are not promised for unequal values in general; they are expected for the
    // pairs chosen here.
    auto check = [](const char* name, auto a, auto same, auto other) {
        using T = decltype(a);
        // Adds the record's name to any failure below, since every record fails at the same source
        // lines.
        SCOPED_TRACE(name);
        EXPECT_TRUE(a == same);
        EXPECT_FALSE(a != same);
        EXPECT_EQ(std::hash<T>{}(a), std::hash<T>{}(same));
        EXPECT_FALSE(a == other);
        EXPECT_NE(std::hash<T>{}(a), std::hash<T>{}(other));
    };
    check("CardData", aceHearts, Card(Suit::hearts, Rank::Ace), Card(Suit::hearts, Rank::King));
    check("PlayerIdData", PlayerIdData(1, "a"), PlayerIdData(1, "a"), PlayerIdData(1, "b"));
    check("PlayerIdData id", PlayerIdData(1, "a"), PlayerIdData(1, "a"), PlayerIdData(2, "a"));
    // A thrown card keeps just the thrower's id, so building it from an identity named x gives the
    // same value as building it from 1.
    check("ThrownCard", ThrownCard(aceHearts, 1), ThrownCard(aceHearts, PlayerIdData(1, "x")),
          ThrownCard(aceHearts, 2));
    // Attacking an empty slot must give the same value as constructing the slot with that card.
    check("SlotData", SlotData(ThrownCard(sixClubs, 1), std::nullopt), SlotData().Attack(ThrownCard(sixClubs, 1)),
          SlotData(ThrownCard(sixClubs, 1), ThrownCard(aceHearts, 2)));
    // A field made from a count equals one made from that many empty slots, and the number of
    // slots is part of its value.
    check("FieldData", FieldData(6), FieldData(std::vector<SlotData>(6)), FieldData(5));
    check("DeckData", DeckData(Suit::clubs, {sixClubs}, aceHearts), DeckData(Suit::clubs, {sixClubs}, aceHearts),
          DeckData(Suit::clubs, {sixClubs}, std::nullopt));
    // The private form replaces the hidden cards by their number, so one six of clubs becomes a
    // count of 1.
    check("PrivateDeckData", PrivateDeckData(DeckData(Suit::clubs, {sixClubs}, aceHearts)),
          PrivateDeckData(Suit::clubs, aceHearts, 1), PrivateDeckData(Suit::clubs, aceHearts, 2));
    check("RoundPlayersData", Snapshot().RoundData.Players, Snapshot().RoundData.Players,
          RoundPlayersData(PlayerIdData(1, "A"), {}, PlayerIdData(3, "C"), {}));
    check("RoundData", Snapshot().RoundData, Snapshot().RoundData,
          RoundData(4, Snapshot().RoundData.Players, Snapshot().RoundData.FieldData, {aceHearts}));
    check("PlayerGameplayData", Seat(1, "A", PlayerState::InGame), Seat(1, "A", PlayerState::InGame),
          Seat(1, "A", PlayerState::Winner));
    // The seats are the same; the missing winners' list alone makes the difference.
    check("PlayersData", Abcd(), Abcd(), PlayersData(Abcd().All, {}));
    check("GameplayData", Snapshot(), Snapshot(),
          GameplayData(7, Snapshot().DeckData, Snapshot().RoundData, Abcd(), false, true, {aceHearts}));
    check("GameConfig", GameConfig(true, false, 6, 6), GameConfig(true, false, 6, 6), GameConfig(false, false, 6, 6));
    check("MeViewData", Players::MeViewData(Seat(1, "A", PlayerState::InGame, {sixClubs})),
          Players::MeViewData(PlayerIdData(1, "A"), {sixClubs}, PlayerState::InGame),
          Players::MeViewData(PlayerIdData(1, "A"), {}, PlayerState::InGame));
    // Another player's hand becomes a count, so a hand of one card equals the value built with 1.
    check("PrivatePlayerData", Players::PrivatePlayerData(Seat(1, "A", PlayerState::InGame, {sixClubs})),
          Players::PrivatePlayerData(PlayerIdData(1, "A"), 1, PlayerState::InGame),
          Players::PrivatePlayerData(PlayerIdData(1, "A"), 2, PlayerState::InGame));
    // One snapshot seen by two seats gives two different views.
    check("PlayerViewData", PlayerViewData(PlayerIdData(1, "A"), Snapshot()),
          PlayerViewData(PlayerIdData(1, "A"), Snapshot()), PlayerViewData(PlayerIdData(3, "C"), Snapshot()));
}

// The constructors take the discarded cards at different positions, before the two flags or after
// them. The flags are neighbours of the same type, so swapping them would compile; the differing
// values in c catch that.
TEST(Records, GameplayDataConstructorsAgreeOnTheFields) {
    const auto a = Snapshot();
    const GameplayData b(a.GameId, a.DeckData, a.RoundData, a.Players, a.OutStackedCards, a.NextRoundReady,
                         a.IsGameEnded);
    EXPECT_EQ(a, b);
    const GameplayData c(1, {}, {}, {}, true, false, {});
    EXPECT_TRUE(c.NextRoundReady);
    EXPECT_FALSE(c.IsGameEnded);
}

TEST(Records, FreeFieldQueries) {
    const FieldData field(6);
    EXPECT_EQ(field.SlotDatas.size(), 6u);
    EXPECT_TRUE(field.IsAllFree());
    // True because there is no card left uncovered, not because anything has been covered; the
    // check two lines below is false for the same field.
    EXPECT_TRUE(field.IsAllCardsCovered());
    EXPECT_TRUE(field.IsAnySlotFree());
    EXPECT_FALSE(field.IsAnyCardCovered());
    EXPECT_EQ(field.UncoveredCardCount(), 0);
    EXPECT_TRUE(field.AllCards().empty());
}

TEST(Records, FieldWithOneUncoveredAndOneCoveredSlot) {
    const CardData jack = Card(Suit::clubs, Rank::Jack);
    const CardData queen = Card(Suit::clubs, Rank::Queen);
    const FieldData field = FieldData(6)
                                .Set(SlotData(ThrownCard(sixClubs, 1), std::nullopt), 0)
                                .Set(SlotData(ThrownCard(jack, 1), ThrownCard(queen, 2)), 1);
    EXPECT_FALSE(field.IsAllCardsCovered());
    EXPECT_TRUE(field.IsAnyCardCovered());
    EXPECT_FALSE(field.IsAllFree());
    EXPECT_EQ(field.UncoveredCardCount(), 1);
    // Cards are listed slot by slot, the attacking card before the covering one.
    EXPECT_EQ(field.AllCards(), (std::vector<CardData>{sixClubs, jack, queen}));
    EXPECT_TRUE(field.IsAnySlot([](const SlotData& s) { return s.IsCovered(); }));
    EXPECT_FALSE(FieldData(6).IsAnySlot([](const SlotData& s) { return s.IsCovered(); }));
}

// A slot moves from free to attacked to covered, and each step is refused from the wrong state. A
// slot with a defending card but no attacking card can't be constructed.
TEST(Records, SlotAndFieldErrors) {
    const ThrownCard thrown(sixClubs, 1);
    // The missing attack card prints as nothing, which leaves two spaces in a row.
    EXPECT_EQ(MessageOfCall([&] { SlotData(std::nullopt, thrown); }), "attack  defend " + thrown.ToJson());
    EXPECT_THROW(SlotData(std::nullopt, thrown), System::InvalidOperationException);
    const SlotData attacked = SlotData().Attack(thrown);
    EXPECT_EQ(MessageOfCall([&] { attacked.Attack(thrown); }), "Slot is not free");
    EXPECT_EQ(MessageOfCall([&] { SlotData().Cover(thrown); }), "Slot is free, nothing to cover");
    // The first Cover returns a covered slot and leaves attacked unchanged; the second is refused.
    EXPECT_EQ(MessageOfCall([&] { attacked.Cover(thrown).Cover(thrown); }), "Slot is already covered");
    const FieldData field(6);
    // Valid places run from 0 to 5, so these are the nearest values outside on either side.
    for (int place : {6, -1}) {
        EXPECT_THROW(field.Slot(place), System::ArgumentOutOfRangeException);
        EXPECT_THROW(field.Set(SlotData(), place), System::ArgumentOutOfRangeException);
        EXPECT_NE(MessageOfCall([&] { field.Slot(place); }).find("'place'"), std::string::npos);
    }
}

// The trump card counts as one remaining card on top of the hidden ones: 0 + 1 = 1, 3 + 0 = 3 and,
// in the private form, 2 + 1 = 3.
TEST(Records, DeckCounts) {
    EXPECT_EQ(DeckData(Suit::clubs, {}, aceHearts).CardCountRemains(), 1);
    EXPECT_EQ(DeckData(Suit::clubs, {sixClubs, sixClubs, sixClubs}, std::nullopt).CardCountRemains(), 3);
    EXPECT_FALSE(DeckData().HasNext());
    const PrivateDeckData seen(DeckData(Suit::clubs, {sixClubs, sixClubs}, aceHearts));
    EXPECT_EQ(seen.HiddenCardCount, 2);
    EXPECT_EQ(seen.TotalRemains(), 3);
    EXPECT_TRUE(seen.HasNext());
    // Replacing the hidden cards keeps the trump suit and the trump card.
    const auto other = DeckData(Suit::clubs, {}, aceHearts).SetNewHiddenCards({sixClubs});
    EXPECT_EQ(other, DeckData(Suit::clubs, {sixClubs}, aceHearts));
}

// The search starts after the given seat, skips those not in game and wraps at the end: A goes
// past the winner B to C, and D goes back to A. A winner may be the starting point too.
TEST(Records, PlayersDataNextInGameWalksSeatsCyclically) {
    const PlayersData players = Abcd();
    EXPECT_EQ(players.NextInGame(PlayerIdData(1, "A")), PlayerIdData(3, "C"));
    EXPECT_EQ(players.NextInGame(PlayerIdData(4, "D")), PlayerIdData(1, "A"));
    EXPECT_EQ(players.NextInGame(PlayerIdData(2, "B")), PlayerIdData(3, "C"));
    // The name is not compared; an unseated id is a null-reference error.
    EXPECT_EQ(players.NextInGame(PlayerIdData(1, "other")), PlayerIdData(3, "C"));
    EXPECT_THROW(players.NextInGame(PlayerIdData(9, "A")), System::NullReferenceException);
    // With one seat in game the search would come back to its start, which is reported as an
    // error.
    const PlayersData single({Seat(1, "A", PlayerState::InGame), Seat(2, "B", PlayerState::Winner)}, {});
    EXPECT_EQ(MessageOfCall([&] { single.NextInGame(PlayerIdData(1, "A")); }),
              R"(Player is single, no next: {"Id":1,"Name":"A"})");
}

TEST(Records, PlayersDataQueriesAndWithIdBeside) {
    const PlayersData players = Abcd();
    ASSERT_EQ(players.InGame().size(), 3u);
    // B has dropped out of the filtered list, so index 1 is C, unlike in the full list of seats.
    EXPECT_EQ(players.InGame()[1].PlayerId, PlayerIdData(3, "C"));
    ASSERT_EQ(players.Winners().size(), 1u);
    EXPECT_EQ(players.Winners()[0].PlayerId, PlayerIdData(2, "B"));
    // WithId finds by id alone, where equality of identities compares the name too.
    EXPECT_EQ(players.WithId(PlayerIdData(3, "renamed")).PlayerId, PlayerIdData(3, "C"));
    EXPECT_EQ(players.WithId(3).Cards.size(), 2u);
    EXPECT_NE(players.WithId(3).PlayerId, PlayerIdData(3, "renamed"));
    EXPECT_EQ(MessageOfCall([&] { players.WithId(9); }), "Player not found");
    // An unknown id is an invalid operation here, while NextInGame reports the same situation as a
    // null reference.
    EXPECT_THROW(players.WithId(9), System::InvalidOperationException);
}

// C sees its own cards, and for the others just their number and state. The enemies are A, B and D
// in seat order, so index 1 is the winner B.
TEST(Records, PlayerViewDataOfAnInGameSeat) {
    const PlayerViewData view(PlayerIdData(3, "C"), Snapshot());
    EXPECT_EQ(view.MeViewData.MyCards, (std::vector<CardData>{aceHearts, sixClubs}));
    ASSERT_EQ(view.EnemiesViewData.size(), 3u);
    EXPECT_EQ(view.EnemiesViewData[0].PlayerIdData, PlayerIdData(1, "A"));
    EXPECT_EQ(view.EnemiesViewData[1].State, PlayerState::Winner);
    ASSERT_EQ(view.AllPlayersInGame.size(), 3u);
    // The in-game list includes the viewer: A, C, D, with C holding two cards.
    EXPECT_EQ(view.AllPlayersInGame[1].CardCount, 2);
    EXPECT_EQ(view.DeckData, PrivateDeckData(Suit::hearts, aceHearts, 1));
    EXPECT_EQ(view.RoundData, Snapshot().RoundData);
    EXPECT_EQ(view.NextInGame(PlayerIdData(3, "C")).PlayerIdData, PlayerIdData(4, "D"));
    EXPECT_EQ(view.NextInGame(PlayerIdData(4, "D")).PlayerIdData, PlayerIdData(1, "A"));
    // Stricter than the same query on PlayersData: a winner can't be the starting point, and the
    // name is compared, so "c" does not find "C".
    EXPECT_EQ(MessageOfCall([&] { view.NextInGame(PlayerIdData(2, "B")); }),
              R"(Player not in game: {"Id":2,"Name":"B"})");
    EXPECT_EQ(MessageOfCall([&] { view.NextInGame(PlayerIdData(3, "c")); }),
              R"(Player not in game: {"Id":3,"Name":"c"})");
}

// The viewer's own seat is looked up by id, but enemies are the seats whose full identity differs.
// With the wrong name seat 1 therefore appears in both places, making four enemies instead of
// three.
TEST(Records, PlayerViewDataWithAnotherNameListsTheSeatAmongEnemies) {
    const PlayerViewData view(PlayerIdData(1, "not A"), Snapshot());
    EXPECT_EQ(view.MeViewData.PlayerIdData, PlayerIdData(1, "A"));
    EXPECT_EQ(view.EnemiesViewData.size(), 4u);
    EXPECT_EQ(MessageOfCall([&] { PlayerViewData(PlayerIdData(9, "X"), Snapshot()); }), "Player not found");
}

TEST(Records, PlayerViewDataOfAWinner) {
    const PlayerViewData view(PlayerIdData(2, "B"), Snapshot());
    EXPECT_EQ(view.MeViewData.State, PlayerState::Winner);
    // The loop would also pass on an empty list; it shows that the winner is left out, not who is
    // in.
    for (const auto& p : view.AllPlayersInGame)
        EXPECT_NE(p.PlayerIdData, PlayerIdData(2, "B"));
    ASSERT_EQ(view.OrderedWinners.size(), 1u);
    EXPECT_EQ(view.OrderedWinners[0].PlayerIdData, PlayerIdData(2, "B"));
    // The second flag marks the game as ended, and the view reports it as GameOver.
    const PlayerViewData single(
        PlayerIdData(1, "A"),
        GameplayData(1, {}, {}, PlayersData({Seat(1, "A", PlayerState::InGame)}, {}), false, true, {}));
    EXPECT_TRUE(single.GameOver);
    EXPECT_EQ(MessageOfCall([&] { single.NextInGame(PlayerIdData(1, "A")); }),
              R"(Player is single, no next: {"Id":1,"Name":"A"})");
}

// Enums are written as numbers, missing cards as null, and derived values such as IsFree or
// CardCountRemains appear beside the stored fields. Key order and spelling are part of the
// expected text.
TEST(Records, JsonTexts) {
    EXPECT_EQ(PlayerIdData(-2, "Bot").ToString(), R"({"Id":-2,"Name":"Bot"})");
    EXPECT_EQ(ThrownCard(aceHearts, 3).ToJson(), R"({"CardData":{"Suit":2,"Rank":8},"ThrowerId":3})");
    EXPECT_EQ(SlotData().ToJson(), R"({"AttackerCard":null,"DefenderCard":null,"IsFree":true,"IsCovered":false})");
    EXPECT_EQ(FieldData(std::vector<SlotData>{SlotData().Attack(ThrownCard(sixClubs, 1))}).ToJson(),
              R"({"SlotDatas":[{"AttackerCard":{"CardData":{"Suit":0,"Rank":0},"ThrowerId":1},"DefenderCard":null,)"
              R"("IsFree":false,"IsCovered":false}],"UncoveredCardCount":1,"AllCards":[{"Suit":0,"Rank":0}]})");
    EXPECT_EQ(DeckData(Suit::hearts, {sixClubs}, std::nullopt).ToJson(),
              R"({"Trump":2,"HiddenCards":[{"Suit":0,"Rank":0}],"CurrentTrumpCard":null,"CardCountRemains":1})");
    EXPECT_EQ(Seat(1, "A", PlayerState::Winner).ToJson(),
              R"({"PlayerId":{"Id":1,"Name":"A"},"Cards":[],"PlayerState":1})");
    EXPECT_EQ(
        GameConfig(true, false, 6, 6).ToJson(),
        R"({"Transferablility":true,"AttackOne":false,"MaxCardsCountPlayerShouldHave":6,"FightFieldSlotsCount":6})");
    const std::string snapshot = Snapshot().ToString();
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(snapshot.rfind(R"({"GameId":7,"DeckData":{"Trump":2,)", 0), 0u);
    EXPECT_NE(snapshot.find(R"("OutStackedCards":[{"Suit":2,"Rank":8}],"NextRoundReady":false,"IsGameEnded":false})"),
              std::string::npos);
    EXPECT_NE(snapshot.find(R"("InGame":[)"), std::string::npos);
    // A name that is not UTF-8 is replaced, never thrown.
    EXPECT_EQ(PlayerIdData(1, std::string("a\xff", 2)).ToJson(), "{\"Id\":1,\"Name\":\"a\xEF\xBF\xBD\"}");
}

// Cache stores its first argument in the second and returns it, so it can sit inside a larger
// expression: 5 + 1 gives 6 while 5 is what is kept.
TEST(Records, CacheKeepsTheValue) {
    int cached = 0;
    EXPECT_EQ(Extension::Cache(5, cached) + 1, 6);
    EXPECT_EQ(cached, 5);
}
