/*
 * Checks the path from snapshot text to game data: the JSON reader fills a
 * GameplayDataJsonResponse, and its ToData builds the GameplayData that is compared. Most tests
 * start from one four-seat fixture, change a single place in it by JSON pointer, and look at the
 * outcome. Accepted variants must map to a stated value and rejected ones must raise a stated
 * exception type, which differs for malformed text or types, numbers out of range, absent required
 * parts, and a slot beaten without an attack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Common/System/Exception.h"
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"
#include "TestSupport/Net/SnapshotFixture.h"

using namespace ZuzezCore;
using namespace ZuzezCore::Data;
using Services::Net::Parsing::GameplayDataJsonResponse;
using JsonValue = nlohmann::ordered_json;
using ZuzezCore::Data::Player::PlayerGameplayData;
using ZuzezCore::Data::Players::PlayersData;
using ZuzezCore::Data::Players::PlayerState;

namespace {

GameplayData Snapshot(const std::string& json) {
    return Services::Net::Parsing::JsonReader::Deserialize<GameplayDataJsonResponse>(json).ToData();
}

// The fixture with one change at a JSON pointer: a new value, or the key removed.
std::string Edited(const std::string& pointer, std::optional<JsonValue> value) {
    // The ordered type keeps the keys in the fixture's order. For the argument, nullptr and
    // std::nullopt differ: the first writes a JSON null, the second erases the key.
    auto json = JsonValue::parse(ParsingTests::fourSeatSnapshot);
    const JsonValue::json_pointer at(pointer);
    // Assigning through the pointer also creates a missing key, which is how the unknown /Extra
    // gets in. Erasing by name works on objects only, so a removal must not point at an array
    // element.
    if (value)
        json[at] = *value;
    else
        json[at.parent_pointer()].erase(at.back());
    return json.dump();
}

CardData C(Suit s, Rank r) { return CardData(s, r); }

PlayerGameplayData Seat(int id, std::string name, std::vector<CardData> cards, PlayerState state) {
    return PlayerGameplayData(PlayerIdData(id, std::move(name)), std::move(cards), state);
}

// Written out by hand rather than derived from the fixture, so a mapping mistake cannot appear on
// both sides of the comparison.
GameplayData ExpectedFourSeats() {
    const PlayerIdData bob(2, "Bob"), cid(3, "Cid"), dan(4, "Dan");
    const DeckData deck(Suit::hearts, {C(Suit::clubs, Rank::C9), C(Suit::diamonds, Rank::Queen)},
                        C(Suit::hearts, Rank::C7));
    // Slot 0 is attacked by Bob and still open; slot 1 was attacked by Dan and beaten by Cid, the
    // defender; the other two are empty.
    const FieldData field(
        {SlotData(ThrownCard(C(Suit::hearts, Rank::Ace), 2), std::nullopt),
         SlotData(ThrownCard(C(Suit::sprades, Rank::C6), 4), ThrownCard(C(Suit::sprades, Rank::Jack), 3)), SlotData(),
         SlotData()});
    const RoundData round(5, RoundPlayersData(bob, {dan}, cid, {dan}), field, {C(Suit::diamonds, Rank::C6)});
    // Holds no cards and stands both in the seat list and among the winners.
    const auto ann = Seat(1, "Ann", {}, PlayerState::Winner);
    const PlayersData players(
        {ann, Seat(2, "Bob", {C(Suit::clubs, Rank::Ace)}, PlayerState::InGame),
         Seat(3, "Cid", {C(Suit::diamonds, Rank::C10), C(Suit::hearts, Rank::King)}, PlayerState::InGame),
         Seat(4, "Dan", {C(Suit::sprades, Rank::C8)}, PlayerState::InGame)},
        {ann});
    return GameplayData(77, deck, round, players, {C(Suit::diamonds, Rank::C6)}, false, false);
}

} // namespace

TEST(GameplayDataJsonResponseTest, FourSeatMidGameMapsToTheEngineSnapshot) {
    const auto snapshot = Snapshot(ParsingTests::fourSeatSnapshot);
    EXPECT_EQ(snapshot, ExpectedFourSeats()) << snapshot.ToJson();
}

TEST(GameplayDataJsonResponseTest, EveryIndentationReadsAsTheCompactText) {
    const auto json = JsonValue::parse(ParsingTests::fourSeatSnapshot);
    std::string crlf;
    // A raw line feed stands only between tokens here, since dump escapes those inside strings, so
    // the swap leaves the values alone.
    for (char c : json.dump(3))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Runs of blanks shorter than, as long as and longer than eight, ending at every offset.
    for (const std::string& text :
         {json.dump(), json.dump(1), json.dump(4), json.dump(8), json.dump(9), json.dump(17), json.dump(1, '\t'), crlf})
        EXPECT_EQ(Snapshot(text), ExpectedFourSeats()) << text;
}

TEST(GameplayDataJsonResponseTest, AcceptedVariantsMapAsTheReaderRulesSay) {
    struct Case {
        const char* what;
        std::string json;
        std::function<bool(const GameplayData&)> check;
    };
    // The trump card may be null or absent with the same result. Suits and ranks can be given by
    // name or by number, and a number with no member, such as rank 12, is carried through
    // unchanged.
    const std::vector<Case> cases = {
        {"null trump card", Edited("/DeckData/CurrentTrumpCard", nullptr),
         [](const GameplayData& g) { return !g.DeckData.CurrentTrumpCard; }},
        {"missing trump card", Edited("/DeckData/CurrentTrumpCard", std::nullopt),
         [](const GameplayData& g) { return !g.DeckData.CurrentTrumpCard; }},
        {"suit by name", Edited("/DeckData/CurrentTrumpCard/Suit", "hearts"),
         [](const GameplayData& g) { return g.DeckData.CurrentTrumpCard == C(Suit::hearts, Rank::C7); }},
        {"member name in other case", Edited("/DeckData/CurrentTrumpCard/Rank", "jACK"),
         [](const GameplayData& g) { return g.DeckData.CurrentTrumpCard == C(Suit::hearts, Rank::Jack); }},
        {"number without member is kept", Edited("/DeckData/CurrentTrumpCard/Rank", 12),
         [](const GameplayData& g) { return static_cast<int>(g.DeckData.CurrentTrumpCard->Rank) == 12; }},
        {"empty field", Edited("/RoundData/FieldData/SlotDatas", JsonValue::array()),
         [](const GameplayData& g) { return g.RoundData.FieldData.SlotDatas.empty(); }},
        {"null name becomes empty", Edited("/RoundData/Players/Defender/Name", nullptr),
         [](const GameplayData& g) { return g.RoundData.Players.Defender == PlayerIdData(3, ""); }},
        {"missing flags keep false", Edited("/IsGameEnded", std::nullopt),
         [](const GameplayData& g) { return !g.IsGameEnded; }},
        {"unknown key ignored", Edited("/Extra", JsonValue::object({{"GameId", 1}})),
         [](const GameplayData& g) { return g.GameId == 77; }},
        {"player state without member kept", Edited("/Players/All/1/PlayerState", -3),
         [](const GameplayData& g) { return static_cast<int>(g.Players.All[1].PlayerState) == -3; }},
    };
    for (const auto& c : cases) {
        GameplayData snapshot;
        // ASSERT stops before the check, which could otherwise index an empty list in a default
        // snapshot, as with Players.All[1].
        ASSERT_NO_THROW(snapshot = Snapshot(c.json)) << c.what;
        EXPECT_TRUE(c.check(snapshot)) << c.what << ": " << snapshot.ToJson();
    }
}

TEST(GameplayDataJsonResponseTest, KeysMatchWithoutRegardToCaseAndTheLaterKeyWins) {
    auto json = JsonValue::parse(ParsingTests::fourSeatSnapshot);
    // Both spellings can stand in one object because the JSON library compares keys exactly. The
    // ordered type writes them as inserted, so GAMEID comes later and its 9 wins; a sorted object
    // would put the upper-case key first.
    json.erase("GameId");
    json["gameid"] = 5;
    json["GAMEID"] = 9;
    EXPECT_EQ(Snapshot(json.dump()).GameId, 9);
    json.erase("GAMEID");
    EXPECT_EQ(Snapshot(json.dump()).GameId, 5);
}

TEST(GameplayDataJsonResponseTest, EachRejectionRaisesAndYieldsNoSnapshot) {
    struct Case {
        std::string json;
        std::function<bool(const std::exception_ptr&)> expected;
    };
    auto nullRef = [](const std::exception_ptr& e) { return System::Holds<System::NullReferenceException>(e); };
    auto format = [](const std::exception_ptr& e) { return System::Holds<System::FormatException>(e); };
    auto overflow = [](const std::exception_ptr& e) { return System::Holds<System::OverflowException>(e); };
    auto invalid = [](const std::exception_ptr& e) { return System::Holds<System::InvalidOperationException>(e); };
    // The overflow cases sit one step outside their ranges: 2147483648 and -2147483649 for 32
    // bits, 256 and -1 for a byte. The enumerator is spelled sprades, so "spades" names no suit
    // and is a format error. The last case leaves a defending card without an attacking one.
    std::vector<Case> cases = {
        {"{", format},
        {"", format},
        {"[1]", format},
        {"null", nullRef},
        {Edited("/GameId", "77"), format},
        {Edited("/GameId", JsonValue::object()), format},
        {Edited("/GameId", nullptr), format},
        {Edited("/GameId", 1.5), format},
        {Edited("/GameId", 2147483648LL), overflow},
        {Edited("/GameId", -2147483649LL), overflow},
        {Edited("/NextRoundReady", 1), format},
        {Edited("/DeckData/Trump", "spades"), format},
        {Edited("/DeckData/Trump", 256), overflow},
        {Edited("/DeckData/Trump", -1), overflow},
        {Edited("/RoundData/Players/Defender/Name", 5), format},
        {Edited("/RoundData/FieldData/SlotDatas", JsonValue::object()), format},
        {Edited("/RoundData/FieldData/SlotDatas/0", 3), format},
        {Edited("/RoundData/FieldData/SlotDatas/1/AttackerCard", nullptr), invalid},
    };
    for (const char* pointer :
         {"/DeckData", "/RoundData", "/Players", "/RoundData/Players", "/RoundData/FieldData",
          "/RoundData/Players/MainAttacker", "/RoundData/Players/Defender", "/Players/All/2/PlayerId",
          "/RoundData/FieldData/SlotDatas/0/AttackerCard/CardData", "/OutStackedCards", "/DeckData/HiddenCards",
          "/RoundData/OutStackCards", "/RoundData/Players/SupplyAttackers", "/RoundData/Players/PassedPlayers",
          "/RoundData/FieldData/SlotDatas", "/Players/All", "/Players/OrderedWinners", "/Players/All/0/Cards",
          // Null elements of arrays of objects.
          "/DeckData/HiddenCards/1", "/Players/All/3", "/RoundData/FieldData/SlotDatas/2"}) {
        cases.push_back({Edited(pointer, nullptr), nullRef});
        // Removal is tried only for pointers without digits, as an array element cannot be erased
        // by name. The test is coarse: /Players/All/2/PlayerId, an object member, also gets the
        // null case alone.
        if (std::string(pointer).find_first_of("0123456789") == std::string::npos)
            cases.push_back({Edited(pointer, std::nullopt), nullRef});
    }
    for (const auto& c : cases) {
        std::optional<GameplayData> snapshot;
        // Stays null when nothing is thrown. The type is judged after the catch, so a wrong one is
        // reported together with its JSON.
        std::exception_ptr error;
        try {
            snapshot = Snapshot(c.json);
        } catch (...) { error = std::current_exception(); }
        EXPECT_FALSE(snapshot.has_value()) << c.json;
        EXPECT_TRUE(c.expected(error)) << System::ToStringOf(error) << "\n" << c.json;
    }
}

TEST(GameplayDataJsonResponseTest, BeatenSlotWithoutAttackCarriesTheRecordsMessage) {
    try {
        Snapshot(Edited("/RoundData/FieldData/SlotDatas/1/AttackerCard", nullptr));
        // Reached only when nothing was thrown; another exception type passes the handler and
        // fails the test in the framework.
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        // Nothing stands between the two blanks because the attacker is absent. The rest is the
        // fixture's defending card: suit 3 and rank 5 are the numbers of sprades and Jack, and
        // thrower 3 is Cid.
        EXPECT_EQ(std::string(e.what()), "attack  defend {\"CardData\":{\"Suit\":3,\"Rank\":5},\"ThrowerId\":3}");
    }
}
