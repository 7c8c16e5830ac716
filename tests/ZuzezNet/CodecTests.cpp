/*
 * Pins the byte format of the network records in both directions. Outgoing records are built from
 * values and their bytes compared with literal arrays, while incoming ones are parsed from literal
 * arrays and compared by field and by the size they report through an offset. Parsing an integer
 * also writes a line to the console, so the fixture redirects the console for each test and some
 * tests check those lines. The remaining tests cover input that is too short or declares a false
 * length, equality and hashes, and text forms that must not show a password.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/Console.h"
#include "Common/System/Exception.h"
#include "ZuzezNet/CardData.h"
#include "ZuzezNet/CredentialsData.h"
#include "ZuzezNet/Data/StartTimerForPlayerData.h"
#include "ZuzezNet/Data/WinPlayerData.h"
#include "ZuzezNet/EmptyData.h"
#include "ZuzezNet/GrantTokenData.h"
#include "ZuzezNet/GrantedJWTSuccessData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/RequestGameData.h"
#include "ZuzezNet/SayData.h"
#include "ZuzezNet/ServerMessageCode.h"
#include "ZuzezNet/SetNewEmailResultData.h"
#include "ZuzezNet/SetNewNameResultData.h"
#include "ZuzezNet/StopTimerForPlayerData.h"
#include "ZuzezNet/ThrowCardData.h"

using namespace ZuzezNet;
using ZuzezCore::Rank;
using ZuzezCore::Suit;

namespace {

// Keeps whole lines and ignores what comes through Write, since the tests compare nothing but
// lines.
class LinesWriter final : public System::TextWriter {
public:
    std::vector<std::string> lines;
    void Write(std::string_view) override {}
    void WriteLine(std::string_view text) override { lines.emplace_back(text); }
};

// Captures the console for the test's lifetime.
class CodecTest : public ::testing::Test {
protected:
    std::shared_ptr<LinesWriter> console = std::make_shared<LinesWriter>();
    // The console's output is shared by the whole process, so TearDown has to put it back, or
    // later tests would go on writing to this fixture's list.
    void SetUp() override { System::Console::SetOut(console); }
    void TearDown() override { System::Console::ResetOut(); }
};

// The offset is a result: the record's constructor sets it to the record's size and doesn't add to
// it. Tests can therefore pass the same variable to one parse after another.
template <class T>
T Parse(const Bytes& bytes, std::int64_t& offset) {
    return T(ByteSpan(bytes), offset);
}

// For callers that want the record and not its size.
template <class T>
T Parse(const Bytes& bytes) {
    std::int64_t offset = 0;
    return T(ByteSpan(bytes), offset);
}

const ZuzezCore::CardData aceSpades(Suit::sprades, Rank::Ace);
const ZuzezCore::CardData sixClubs(Suit::clubs, Rank::C6);
const ZuzezCore::CardData tenHearts(Suit::hearts, Rank::C10);

} // namespace

TEST_F(CodecTest, EveryClientMessageEncodesByteForByte) {
    struct Case {
        // Used only to name the failing case. The code in the bytes comes from the one given to
        // frame.
        ClientMessageCode code;
        std::function<Bytes()> frame;
        Bytes expected;
    };
    // The frame a sender writes into one array is the frame of the record's own encoding.
    auto frame = [](ClientMessageCode code, auto make) {
        // Copies code and make, because the returned function runs after this call has ended. The
        // record is built at that point, in the loop below.
        return [code, make] {
            const auto data = make();
            const Bytes sent = Message::Frame(code, data);
            // Compares two ways to the same bytes, so a change to one of them alone fails here
            // with the name of the message.
            EXPECT_EQ(sent, Message(code, data).GetBytes()) << System::ToString(code);
            return sent;
        };
    };
    auto empty = [] { return EmptyData(); };
    // A frame is the code in two bytes, low byte first, followed by the record. RequestGame is
    // 0x1E 0x00, then the count 2, two flags of one byte, and the bet 500 = 0x1F4 as F4 01 00 00.
    // Texts carry a four-byte length in front, and a card is a suit byte and a rank byte.
    // SayData(0, 151) writes its second argument first, as the single byte 0x97.
    const std::vector<Case> cases = {
        {ClientMessageCode::LeaveGame, frame(ClientMessageCode::LeaveGame, empty), {0x01, 0x00}},
        {ClientMessageCode::AuthByJWT,
         frame(ClientMessageCode::AuthByJWT, [] { return StringData("t.k"); }),
         {0x0A, 0x00, 0x03, 0x00, 0x00, 0x00, 't', '.', 'k'}},
        {ClientMessageCode::RequestJWTAsGuest,
         frame(ClientMessageCode::RequestJWTAsGuest, [] { return StringData("pw"); }),
         {0x0B, 0x00, 0x02, 0x00, 0x00, 0x00, 'p', 'w'}},
        {ClientMessageCode::RequestJWTAsLogined,
         frame(ClientMessageCode::RequestJWTAsLogined, [] { return UserLoginData("42", "pw"); }),
         {0x10, 0x00, 0x02, 0x00, 0x00, 0x00, '4', '2', 0x02, 0x00, 0x00, 0x00, 'p', 'w'}},
        {ClientMessageCode::RequestJWTAsEmail,
         frame(ClientMessageCode::RequestJWTAsEmail, [] { return UserLoginByEmailData("a@b", "x"); }),
         {0x11, 0x00, 0x03, 0x00, 0x00, 0x00, 'a', '@', 'b', 0x01, 0x00, 0x00, 0x00, 'x'}},
        {ClientMessageCode::CancelRequestGame, frame(ClientMessageCode::CancelRequestGame, empty), {0x1D, 0x00}},
        {ClientMessageCode::RequestGame,
         frame(ClientMessageCode::RequestGame, [] { return RequestGameData(2, true, false, 500); }),
         {0x1E, 0x00, 0x02, 0x01, 0x00, 0xF4, 0x01, 0x00, 0x00}},
        {ClientMessageCode::RequestAverageAwaitTime,
         frame(ClientMessageCode::RequestAverageAwaitTime, empty),
         {0x20, 0x00}},
        {ClientMessageCode::RequestAwaitTimeBeforeFakeGame,
         frame(ClientMessageCode::RequestAwaitTimeBeforeFakeGame, empty),
         {0x21, 0x00}},
        {ClientMessageCode::AttackByCard,
         frame(ClientMessageCode::AttackByCard, [] { return CardData(tenHearts); }),
         {0x28, 0x00, 0x02, 0x04}},
        {ClientMessageCode::TranslateByCard,
         frame(ClientMessageCode::TranslateByCard, [] { return CardData(sixClubs); }),
         {0x29, 0x00, 0x00, 0x00}},
        {ClientMessageCode::DefendByCard,
         frame(ClientMessageCode::DefendByCard, [] { return ThrowCardData(aceSpades, 5); }),
         {0x2A, 0x00, 0x03, 0x08, 0x05}},
        {ClientMessageCode::PassTurn, frame(ClientMessageCode::PassTurn, empty), {0x2B, 0x00}},
        {ClientMessageCode::Say,
         frame(ClientMessageCode::Say, [] { return SayData(0, 151); }),
         {0x30, 0x00, 0x97, 0x00, 0x00, 0x00, 0x00}},
        {ClientMessageCode::Report,
         frame(ClientMessageCode::Report, [] { return IntData(-1); }),
         {0x31, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {ClientMessageCode::RequestNewName,
         frame(ClientMessageCode::RequestNewName, [] { return StringData("\xD0\x96"); }),
         {0x32, 0x00, 0x02, 0x00, 0x00, 0x00, 0xD0, 0x96}},
        {ClientMessageCode::RequestDrawGame,
         [] { return Message(ClientMessageCode::RequestDrawGame, EmptyData::Data).GetBytes(); },
         {0x33, 0x00}},
        {ClientMessageCode::RequestNewEmail,
         frame(ClientMessageCode::RequestNewEmail, [] { return ChangeEmailData("e", ""); }),
         {0x34, 0x00, 0x01, 0x00, 0x00, 0x00, 'e', 0x00, 0x00, 0x00, 0x00}},
        {ClientMessageCode::RequestDailyReward, frame(ClientMessageCode::RequestDailyReward, empty), {0x3C, 0x00}},
        {ClientMessageCode::RequestCurrentRewardDay,
         frame(ClientMessageCode::RequestCurrentRewardDay, empty),
         {0x3D, 0x00}},
        {ClientMessageCode::RequestCanClaimReward,
         frame(ClientMessageCode::RequestCanClaimReward, empty),
         {0x3E, 0x00}},
        {ClientMessageCode::RequestAdReward, frame(ClientMessageCode::RequestAdReward, empty), {0x46, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.frame(), c.expected) << System::ToString(c.code);
    // A received text passed on keeps its declared size, however large, and reserves no more than a frame.
    const auto received = Parse<StringData>(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    // Eight bytes in all: two for the code, four for the declared length and the two letters that
    // were really there.
    EXPECT_EQ(Message::Frame(ClientMessageCode::AuthByJWT, received),
              (Bytes{0x0A, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}));
}

// The reported size and the encoding are worked out separately, so they could drift apart. The
// player name is one letter of two bytes, which would expose a size counted in characters.
TEST_F(CodecTest, RecordSizesMatchTheirEncodings) {
    const std::vector<std::shared_ptr<AbstractData>> records = {
        std::make_shared<IntData>(1),
        std::make_shared<StringData>("abc"),
        std::make_shared<StringData>(""),
        std::make_shared<CardData>(aceSpades),
        std::make_shared<ThrowCardData>(aceSpades, 5),
        std::make_shared<EmptyData>(),
        std::make_shared<PlayerInfoData>(1, "\xD0\x96", 2, 3, 4, 5),
        std::make_shared<RequestGameData>(4, false, true, -7),
        std::make_shared<SayData>(9, 3),
        std::make_shared<UserLoginData>("7", "secret"),
        std::make_shared<UserLoginByEmailData>("a@b.c", "secret"),
        std::make_shared<ChangeEmailData>("a@b.c", "secret"),
    };
    for (const auto& r : records)
        EXPECT_EQ(r->GetOffset(), static_cast<std::int64_t>(r->GetBytes().size())) << r->TypeName();
}

TEST_F(CodecTest, IntegersAndTextsEncodeLittleEndianWithByteCount) {
    EXPECT_EQ(IntData(1).GetBytes(), (Bytes{0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(IntData(-1).GetBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(StringData("abc").GetBytes(), (Bytes{0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}));
    // Four bytes of length and three of text.
    EXPECT_EQ(StringData("abc").GetOffset(), 7);
    EXPECT_EQ(StringData("").GetBytes(), (Bytes{0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(StringData("\xD0\x96").SizeStringBytes(), 2);
    // Ill-formed input is replaced before it is counted: one U+FFFD of three bytes.
    EXPECT_EQ(StringData("\xFF").SizeStringBytes(), 3);
    // A null pointer is an argument error, not an empty text. The inner function catches what is
    // thrown and returns it. If nothing is thrown it returns an empty exception_ptr.
    EXPECT_TRUE(System::Holds<System::ArgumentNullException>([] {
        try {
            StringData(static_cast<const char*>(nullptr));
        } catch (...) { return std::current_exception(); }
        return std::exception_ptr();
    }()));
}

TEST_F(CodecTest, MessageFramesAndPrintsCodeAndPayloadSize) {
    // The form for received data: a bare number and raw bytes, which needs no named code. 999 is
    // 0x3E7, hence E7 03 on the wire.
    const Message received(999, Bytes{1, 2, 3});
    EXPECT_EQ(received.GetBytes(), (Bytes{0xE7, 0x03, 1, 2, 3}));
    EXPECT_EQ(received.ToString(), "Code 999 and size 3");
    // The size is that of the payload without the code: 4 bytes of length plus 6 of text. The text
    // itself doesn't appear.
    EXPECT_EQ(Message(ClientMessageCode::AuthByJWT, StringData("secret")).ToString(), "Code 10 and size 10");
}

TEST_F(CodecTest, EveryServerMessageDecodes) {
    // IntData payloads: 11, 12, 20, 21, 90, 101, 102, 103, 111.
    for (auto code : {ServerMessageCode::AverageAwaitTime, ServerMessageCode::AwaitTimeBeforeFakeGame,
                      ServerMessageCode::PlayerAddedToLobby, ServerMessageCode::PlayerRemovedFromLobby,
                      ServerMessageCode::AvailableMultiplayerModes, ServerMessageCode::DailyRewarded,
                      ServerMessageCode::RewardDay, ServerMessageCode::CanClaimReward, ServerMessageCode::AdRewarded}) {
        std::int64_t offset = 0;
        // The same five bytes are parsed for each code, and the code only labels a failure. 2C 01
        // is 0x12C = 300, and the last byte shows that an integer stops after four.
        const auto value = Parse<IntData>(Bytes{0x2C, 0x01, 0x00, 0x00, 0xAA}, offset);
        EXPECT_EQ(value.Int(), 300) << System::ToString(code);
        EXPECT_EQ(offset, 4);
    }
    // The line gives the length of the whole array handed in, 5, and not the 4 bytes that were
    // read.
    EXPECT_EQ(console->lines.back(), "Array size 5");

    std::int64_t offset = 0;
    // Four bytes of id, four of length and three of text make the offset 11.
    const auto granted = Parse<GrantedJWTSuccessData>(Bytes{7, 0, 0, 0, 3, 0, 0, 0, 'j', 'w', 't'}, offset);
    EXPECT_EQ(granted.Id().Int(), 7);
    EXPECT_EQ(granted.Token().String(), "jwt");
    EXPECT_EQ(offset, 11);
    EXPECT_EQ(granted.ToString(), "ZuzezNet.GrantedJWTSuccessData");

    // The offset still holds 11 from the parse before. Expecting 2 here shows that it is
    // overwritten.
    EXPECT_EQ(Parse<GrantTokenData>(Bytes{0x01, 0x00}, offset).LoginResult(), LoginResult::ErrorWrongPassword);
    EXPECT_EQ(offset, 2);
    // The second byte counts too: 09 01 is 0x109. Reading one byte would give 9.
    EXPECT_EQ(static_cast<int>(Parse<GrantTokenData>(Bytes{0x09, 0x01}).LoginResult()), 0x109);

    // 49 and 121: a text holding JSON.
    EXPECT_EQ(Parse<StringData>(Bytes{5, 0, 0, 0, '[', '1', ',', '2', ']'}).String(), "[1,2]");

    // The message id is a single byte and comes first. The player id follows as a four-byte
    // integer, which makes five bytes.
    const auto say = Parse<SayData>(Bytes{0x97, 0x0C, 0x00, 0x00, 0x00}, offset);
    EXPECT_EQ(say.MessageId(), 151);
    EXPECT_EQ(say.PlayerSayId(), 12);
    EXPECT_EQ(offset, 5);

    const auto win = Parse<Data::WinPlayerData>(Bytes{0xE8, 0x03, 0, 0, 0x05, 0, 0, 0}, offset);
    EXPECT_EQ(win.WinSum().Int(), 1000);
    EXPECT_EQ(win.PlayerId().Int(), 5);
    EXPECT_EQ(offset, 8);

    // These two results are one byte long, unlike the login result above, which takes two.
    EXPECT_EQ(Parse<SetNewNameResultData>(Bytes{2}, offset).SetResult(), SetNewNameResultData::Result::NameNotValid);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(Parse<SetNewEmailResultData>(Bytes{4}, offset).SetResult(), SetNewEmailResultData::Result::UserNotFound);
    EXPECT_EQ(offset, 1);

    // Minute and second are single bytes between two integers: 4 + 1 + 1 + 4 = 10.
    const auto start = Parse<Data::StartTimerForPlayerData>(Bytes{3, 0, 0, 0, 12, 34, 30, 0, 0, 0}, offset);
    EXPECT_EQ(start.PlayerId().Int(), 3);
    EXPECT_EQ(start.StartMinute(), 12);
    EXPECT_EQ(start.StartSeconds(), 34);
    EXPECT_EQ(start.DurationSeconds().Int(), 30);
    EXPECT_EQ(offset, 10);

    EXPECT_EQ(Parse<StopTimerForPlayerData>(Bytes{0xFE, 0xFF, 0xFF, 0xFF}, offset).PlayerId(), -2);
    EXPECT_EQ(offset, 4);
}

TEST_F(CodecTest, PlayerInfoPutsBalanceBeforeLevelOnTheWire) {
    // Name "Ж" (two bytes), then ID 1, Balance 2, Level 3, WinCount 4, PlayedCount 5.
    const Bytes wire{2, 0, 0, 0, 0xD0, 0x96, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0};
    std::int64_t offset = 0;
    const auto info = Parse<PlayerInfoData>(wire, offset);
    // 4 bytes of length, 2 of name and five integers of 4 bytes make 26.
    EXPECT_EQ(offset, 26);
    EXPECT_EQ(info.Name().String(), "\xD0\x96");
    EXPECT_EQ(info.ID().Int(), 1);
    EXPECT_EQ(info.Balance().Int(), 2);
    EXPECT_EQ(info.Level().Int(), 3);
    EXPECT_EQ(info.WinCount().Int(), 4);
    EXPECT_EQ(info.PlayedCount().Int(), 5);
    EXPECT_EQ(info.ToString(), "Player \xD0\x96, level 3, balance 2, id 1");
    // Each integer writes the size of the bytes from it to the end.
    EXPECT_EQ(console->lines, (std::vector<std::string>{"Array size 20", "Array size 16", "Array size 12",
                                                        "Array size 8", "Array size 4"}));
    // The value constructor takes level before balance.
    const PlayerInfoData built(1, "\xD0\x96", 3, 2, 4, 5);
    // Here 3 is the level and 2 the balance, yet the bytes match the wire, where the balance
    // stands first. Swapping the order on one side alone would break this line.
    EXPECT_EQ(built.GetBytes(), wire);
    EXPECT_TRUE(built.Equals(info));
    EXPECT_EQ(built.GetHashCode(), info.GetHashCode());
    // Differs from built in the last value alone, so the comparison has to reach the played count.
    EXPECT_FALSE(built.Equals(PlayerInfoData(1, "\xD0\x96", 3, 2, 4, 6)));
}

TEST_F(CodecTest, AnIntegerWritesTheSizeOfItsArrayInDecimal) {
    // The sizes sit on both sides of each step to another digit, such as 9 and 10 or 99 and 100,
    // where hand-made number formatting tends to slip. 0 and 3 are too short to hold an integer.
    for (const std::size_t size : {0, 3, 4, 9, 10, 11, 99, 100, 101, 1000, 65536, 1234567}) {
        const Bytes bytes(size, 0x01);
        std::int64_t offset = 0;
        try {
            // The parsed value doesn't matter here. Sizes below four throw, and the line must have
            // been written before that.
            Parse<IntData>(bytes, offset);
        } catch (const System::ArgumentException&) {
            // Fewer than four bytes: the line comes first.
        }
        EXPECT_EQ(console->lines.back(), "Array size " + std::to_string(size));
    }
}

TEST_F(CodecTest, StringDataReportsItsDeclaredSize) {
    struct Case {
        Bytes wire;
        std::string text;
        std::int64_t offset;
    };
    // Declares 100 bytes but carries six. The text is what is there, while the size follows the
    // declaration: 4 + 100 = 104.
    Bytes declared100{100, 0, 0, 0};
    for (char c : std::string("abcdef"))
        declared100.push_back(static_cast<std::uint8_t>(c));
    // The size is 4 plus the declared count, whatever the data holds. F6 FF FF FF is -10, which
    // gives -6, and the largest count gives 2147483651, which needs 64 bits. In the last case
    // three bytes are taken, so D0 loses its partner 96. Both FF and D0 are replaced, but the size
    // stays 7 and doesn't grow with the replacements.
    const std::vector<Case> cases = {
        {{3, 0, 0, 0, 'a', 'b', 'c', 'z'}, "abc", 7},
        {{0, 0, 0, 0}, "", 4},
        {declared100, "abcdef", 104},
        // Negative count: empty text, size as declared.
        {{0xF6, 0xFF, 0xFF, 0xFF, 'a'}, "", -6},
        // The largest count: no overflow in the size.
        {{0xFF, 0xFF, 0xFF, 0x7F, 'a'}, "a", 2147483651LL},
        // Ill-formed bytes become U+FFFD; a sequence cut off by the declared end as well.
        {{3, 0, 0, 0, 'a', 0xFF, 0xD0, 0x96}, "a\xEF\xBF\xBD\xEF\xBF\xBD", 7},
    };
    for (const auto& c : cases) {
        std::int64_t offset = 0;
        const auto s = Parse<StringData>(c.wire, offset);
        EXPECT_EQ(s.String(), c.text);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(s.GetOffset(), c.offset);
    }
}

TEST_F(CodecTest, ShortOrMisplacedInputFailsWithTheIndexOrArgumentError) {
    // Runs the parse and returns what it threw, or an empty exception_ptr if it threw nothing.
    // Each check can then ask for the type of error without a try block of its own.
    auto error = [](auto parse) {
        try {
            parse();
        } catch (...) { return std::current_exception(); }
        return std::exception_ptr();
    };
    using System::ArgumentException;
    using System::IndexOutOfRangeException;
    // The kind of error depends on what was being read: an integer with too few bytes left is an
    // argument error, and a single byte past the end is an index error.
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<IntData>(Bytes{1, 2}); })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<IntData>(Bytes{}); })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<StringData>(Bytes{1, 0, 0}); })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<GrantTokenData>(Bytes{1}); })));
    EXPECT_TRUE(System::Holds<IndexOutOfRangeException>(error([] { Parse<SayData>(Bytes{}); })));
    // The message id takes the first byte, which leaves three for the four-byte player id.
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<SayData>(Bytes{1, 2, 3, 4}); })));
    EXPECT_TRUE(System::Holds<IndexOutOfRangeException>(error([] { Parse<SetNewNameResultData>(Bytes{}); })));
    EXPECT_TRUE(System::Holds<IndexOutOfRangeException>(error([] { Parse<SetNewEmailResultData>(Bytes{}); })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<StopTimerForPlayerData>(Bytes{1, 2, 3}); })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<Data::WinPlayerData>(Bytes(7, 0)); })));
    // One byte short of ten, so the final integer finds only three bytes.
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<Data::StartTimerForPlayerData>(Bytes(9, 0)); })));
    // The player id takes four bytes and the minute the fifth. The seconds would be at index 5,
    // outside the array, and as a single byte that is an index error.
    EXPECT_TRUE(
        System::Holds<IndexOutOfRangeException>(error([] { Parse<Data::StartTimerForPlayerData>(Bytes(5, 0)); })));
    // A token without its length.
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] { Parse<GrantedJWTSuccessData>(Bytes{1, 0, 0, 0}); })));
    // A name longer than the data, or of negative length, points the integers outside it.
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] {
        // The integers would start at 4 + 100 = 104, far beyond the nine bytes given.
        Parse<PlayerInfoData>(Bytes{100, 0, 0, 0, 'a', 1, 0, 0, 0});
    })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] {
        // A length of -10 puts the integers at -6, before the start of the array.
        Parse<PlayerInfoData>(Bytes{0xF6, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0});
    })));
    EXPECT_TRUE(System::Holds<ArgumentException>(error([] {
        // The largest length puts them at 2147483651. The sum must not wrap round to a position
        // that looks valid.
        Parse<PlayerInfoData>(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0});
    })));
}

TEST_F(CodecTest, ValueRecordsCompareByValueOthersByIdentity) {
    EXPECT_TRUE(IntData(5).Equals(IntData(5)));
    EXPECT_EQ(IntData(5).GetHashCode(), IntData(5).GetHashCode());
    EXPECT_FALSE(IntData(5).Equals(IntData(6)));
    EXPECT_TRUE(StringData("abc") == StringData("abc"));
    EXPECT_FALSE(StringData("abc") == StringData("ABC"));
    // Records of different types are unequal even if they would print the same text.
    EXPECT_FALSE(StringData("5") == IntData(5));
    EXPECT_TRUE(CardData(aceSpades).Equals(CardData(aceSpades)));
    EXPECT_FALSE(CardData(aceSpades).Equals(CardData(sixClubs)));
    EXPECT_TRUE(ThrowCardData(aceSpades, 1).Equals(ThrowCardData(aceSpades, 1)));
    EXPECT_FALSE(ThrowCardData(aceSpades, 1).Equals(ThrowCardData(aceSpades, 2)));
    // Fixes the formula: the card's hash times 397, combined by xor with the place.
    EXPECT_EQ(ThrowCardData(aceSpades, 5).GetHashCode(), (CardData(aceSpades).GetHashCode() * 397) ^ 5);
    const SayData say(1, 2);
    EXPECT_TRUE(say.Equals(say));
    // Same contents but another object, so not equal. The line above shows that the record does
    // equal itself.
    EXPECT_FALSE(say.Equals(SayData(1, 2)));
    EXPECT_FALSE(EmptyData().Equals(EmptyData::Data));
}

TEST_F(CodecTest, TextFormsAndConversions) {
    EXPECT_EQ(IntData(-12).ToString(), "-12");
    EXPECT_EQ(static_cast<std::int32_t>(IntData(7)), 7);
    EXPECT_EQ(static_cast<std::string>(IntData(7)), "7");
    EXPECT_EQ(static_cast<const std::string&>(StringData("hi")), "hi");
    // Flags print as True and False with a capital letter, and the bet comes last.
    EXPECT_EQ(RequestGameData(2, true, false, 500).ToString(),
              "Player count: 2; transferability: True; attackOne False; Bet 500");
    EXPECT_EQ(EmptyData().ToString(), "ZuzezNet.EmptyData");
    // No password in any text form.
    for (const auto& text :
         {UserLoginData("42", "hunter2").ToString(), UserLoginByEmailData("a@b.c", "hunter2").ToString(),
          ChangeEmailData("a@b.c", "hunter2").ToString()})
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    // The id may be shown, and it is all the text gives besides the fixed words.
    EXPECT_EQ(UserLoginData("42", "hunter2").ToString(), "Login by id 42");
    EXPECT_EQ(System::ToString(ClientMessageCode::RequestGame), "RequestGame");
    // A number without a name prints as the number, so an unknown code can still be written to a
    // log.
    EXPECT_EQ(System::ToString(static_cast<ClientMessageCode>(999)), "999");
    EXPECT_EQ(System::ToString(ServerMessageCode::InvalidMessage), "InvalidMessage");
}
