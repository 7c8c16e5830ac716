/*
 * Hand-built frames go into a ServerMessageDispatch, and the tests check what comes out: typed
 * events, raw subscriber calls and log lines. Handling a message only queues a job, so nothing can
 * be observed until the fixture's engine steps a frame; Deliver does both for one message. A
 * message that fails leaves an error line containing "Error on message", and the queue then
 * carries on with the next. Log lines pile up over a test's deliveries, so error counts are totals
 * unless the sink is cleared in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "Scripts/Services/Net/ServerMessageDispatch.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/SnapshotFixture.h"
#include "ZuzezNet/EmptyData.h"

using Platform::LogLevel;
using Services::Net::ServerMessageDispatch;
using ZuzezNet::Bytes;
using ZuzezNet::ServerMessageCode;

namespace {

// The frame is the code in two bytes, low byte first, followed by the payload unchanged. Code 166
// becomes A6 00 and code 20 becomes 14 00, whatever the byte order of the host.
Bytes FrameOf(std::uint16_t code, const Bytes& payload = {}) {
    Bytes out;
    out.reserve(payload.size() + 2);
    out.push_back(static_cast<std::uint8_t>(code & 0xFF));
    out.push_back(static_cast<std::uint8_t>(code >> 8));
    for (auto b : payload)
        out.push_back(b);
    return out;
}
// Payloads are encoded by the same types the listeners receive, so the tests don't spell out the
// layout of numbers and text themselves.
Bytes Int(std::int32_t value) { return ZuzezNet::IntData(value).GetBytes(); }
Bytes Text(const std::string& text) { return ZuzezNet::StringData(text).GetBytes(); }

class ServerMessageDispatchTest : public TestSupport::EngineFixture {
protected:
    // Delivers through the job queue, as the connection's Received does, and drains it.
    void Deliver(const Bytes& data) {
        dispatch->HandleMessage(data);
        StepFrames(1);
    }
    // Looks for the failure prefix inside error lines, so an error logged for another reason, such
    // as a refused token, is not counted.
    int Errors() const {
        int n = 0;
        for (const auto& line : log.Lines(LogLevel::Error))
            n += line.find("Error on message") != std::string::npos;
        return n;
    }
    // The whole line must match, at whatever level it was logged; a fragment is not enough.
    bool Logged(const std::string& text) const {
        for (const auto& line : log.Lines())
            if (line == text) return true;
        return false;
    }

    // Shared ownership lets a test drop the dispatch while one of its jobs is still waiting in the
    // queue.
    std::shared_ptr<ServerMessageDispatch> dispatch = std::make_shared<ServerMessageDispatch>();
};

TEST_F(ServerMessageDispatchTest, MessagesReachListenersThroughTheJobQueueInArrivalOrder) {
    std::vector<int> added;
    auto s1 = dispatch->events.PlayerAddedToLobby.Subscribe([&](const ZuzezNet::IntData& d) { added.push_back(d); });
    // Removals are stored negated so that one vector shows both events and their order: codes 20,
    // 21, 20 with 1, 2, 3 give 1, -2, 3.
    auto s2 = dispatch->events.PlayerRemovedFromLobby.Subscribe(
        [&](const ZuzezNet::IntData& d) { added.push_back(-d.Int()); });
    dispatch->HandleMessage(FrameOf(20, Int(1)));
    dispatch->HandleMessage(FrameOf(21, Int(2)));
    dispatch->HandleMessage(FrameOf(20, Int(3)));
    // All three calls have returned and still no listener has run. The single frame that follows
    // must work off the whole queue, not one message per frame.
    EXPECT_TRUE(added.empty());
    StepFrames(1);
    EXPECT_EQ(added, (std::vector<int>{1, -2, 3}));
    EXPECT_TRUE(Logged("ServerClient, Response PlayerAddedToLobby"));
    EXPECT_TRUE(Logged("Player added 3"));
    EXPECT_TRUE(Logged("Player leaved 2"));
}

TEST_F(ServerMessageDispatchTest, BrokenMessagesAreLoggedAsErrorOnMessage) {
    struct Case {
        const char* what;
        Bytes data;
    };
    // Each entry breaks at a different point: one byte cannot hold the two-byte code, 22 has no
    // name, 70 needs a raw subscriber, 62 needs two integers but gets one, 49 needs valid JSON,
    // and 71 needs the target that SetNewEmailTarget supplies.
    const std::vector<Case> cases = {
        {"one byte", Bytes{20}},
        {"code that is no member", FrameOf(22)},
        {"listed code without its subscriber", FrameOf(70, Bytes{0})},
        {"payload too short even when nobody listens", FrameOf(62, Int(5))},
        {"snapshot that is no JSON", FrameOf(49, Text("{"))},
        {"e-mail reply before there is a net method", FrameOf(71, Bytes{0})},
    };
    for (const auto& c : cases) {
        // Without clearing, the count would grow with every case and the check for exactly 1 would
        // pass for the first case only.
        log.Sink().Clear();
        Deliver(c.data);
        EXPECT_EQ(Errors(), 1) << c.what;
    }
    Deliver(FrameOf(22));
    // A code without a name is logged as its number, where a known code is logged by name.
    EXPECT_TRUE(Logged("ServerClient, Response 22"));
    // The queue goes on with the next message.
    int count = 0;
    auto sub = dispatch->events.AdRewarded.Subscribe([&](const ZuzezNet::IntData&) { ++count; });
    Deliver(FrameOf(111, Int(50)));
    EXPECT_EQ(count, 1);
}

TEST_F(ServerMessageDispatchTest, CodesReadOnlyForListenersAreIgnoredWithoutThem) {
    Deliver(FrameOf(11, Bytes{1})); // too short for its record, but nobody listens
    Deliver(FrameOf(80));
    EXPECT_EQ(Errors(), 0);
    EXPECT_TRUE(Logged("ServerClient, Response AverageAwaitTime"));

    std::vector<int> values;
    auto a = dispatch->events.AverageAwaitTime.Subscribe([&](int v) { values.push_back(v); });
    // The factor of 10 tells the two events apart: the 4 sent with code 11 stays 4, the 5 sent
    // with code 12 becomes 50.
    auto b = dispatch->events.AwaitTimeBeforeFakeGame.Subscribe([&](int v) { values.push_back(v * 10); });
    Deliver(FrameOf(11, Int(4)));
    Deliver(FrameOf(12, Int(5)));
    EXPECT_EQ(values, (std::vector<int>{4, 50}));
    // This is the frame that was ignored at the start. Now that a listener exists the payload is
    // decoded, and its missing bytes turn into an error.
    Deliver(FrameOf(11, Bytes{1}));
    EXPECT_EQ(Errors(), 1);
}

TEST_F(ServerMessageDispatchTest, SubscriberGetsTheRawMessageInPlaceOfTheEvent) {
    std::vector<ZuzezNet::Message> raw;
    // A raw subscriber takes the code over completely. The payload is never parsed, so text that
    // would fail as a snapshot causes no error and the DrawGame event stays silent.
    dispatch->SubscribeOn(ServerMessageCode::DrawGame, [&](const ZuzezNet::Message& m) { raw.push_back(m); });
    int snapshots = 0;
    auto sub = dispatch->events.DrawGame.Subscribe([&](const auto&) { ++snapshots; });
    Deliver(FrameOf(49, Text("not even JSON")));
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].Code(), 49);
    // Data holds the payload alone; the two code bytes have been taken off.
    EXPECT_EQ(raw[0].Data(), Text("not even JSON"));
    EXPECT_EQ(snapshots, 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ServerMessageDispatchTest, SecondSubscriberOnACodeIsRefused) {
    int first = 0;
    dispatch->SubscribeOn(ServerMessageCode::SetNewNameResult, [&](const ZuzezNet::Message&) { ++first; });
    try {
        dispatch->SubscribeOn(ServerMessageCode::SetNewNameResult, [](const ZuzezNet::Message&) {});
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Already subscribed on SetNewNameResult");
    }
    // The refused attempt must leave the first handler in place, neither replaced nor removed, so
    // it still receives this message.
    Deliver(FrameOf(70, Bytes{0}));
    EXPECT_EQ(first, 1);
}

TEST_F(ServerMessageDispatchTest, DecodedEventsCarryTheirRecords) {
    INetApi::Snapshot snapshot;
    std::vector<std::int32_t> bets;
    // Empty optionals keep a listener that never ran from looking like one that received a zero.
    std::optional<ZuzezNet::MultiplayerModes> modes;
    std::optional<ZuzezNet::LoginResult> refused;
    std::optional<int> winner;
    int loginFailed = 0;
    auto& e = dispatch->events;
    auto s1 = e.DrawGame.Subscribe([&](const INetApi::Snapshot& s) { snapshot = s; });
    auto s2 = e.AvailableBets.Subscribe([&](const std::vector<std::int32_t>& b) { bets = b; });
    auto s3 = e.AvailableModes.Subscribe([&](ZuzezNet::MultiplayerModes m) { modes = m; });
    auto s4 = e.GrantedJWTException.Subscribe([&](ZuzezNet::LoginResult r) { refused = r; });
    auto s5 = e.PlayerWinInTable.Subscribe([&](const ZuzezNet::Data::WinPlayerData& w) { winner = w.PlayerId(); });
    auto s6 = e.LoginFailed.Subscribe([&] { ++loginFailed; });

    Deliver(FrameOf(49, Text(ParsingTests::fourSeatSnapshot)));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GameId, 77);
    Deliver(FrameOf(121, Text("[100,200,500]")));
    EXPECT_EQ(bets, (std::vector<std::int32_t>{100, 200, 500}));
    Deliver(FrameOf(90, Int(3)));
    EXPECT_EQ(static_cast<int>(*modes), 3);
    EXPECT_TRUE(Logged("Get available modes: 3"));
    Deliver(FrameOf(26, Bytes{1, 0}));
    EXPECT_EQ(refused, ZuzezNet::LoginResult::ErrorWrongPassword);
    // The refusal is logged as an error but lacks the "Error on message" prefix, which is why
    // Errors still gives 0 at the end of the test.
    EXPECT_EQ(log.Lines(LogLevel::Error).back(), "Token granted Exception: ErrorWrongPassword");
    // Two integers back to back, 300 and then the player's 8. Reading the fields in the wrong
    // order would make the winner 300.
    Bytes win = Int(300);
    for (auto b : Int(8))
        win.push_back(b);
    Deliver(FrameOf(62, win));
    EXPECT_EQ(winner, 8);
    Deliver(FrameOf(31));
    EXPECT_EQ(loginFailed, 1);
    Deliver(FrameOf(166));
    EXPECT_EQ(log.Lines(LogLevel::Warning).back(), "Invalid message was sent");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ServerMessageDispatchTest, GrantedTokenNeverReachesTheLog) {
    // The account number comes first and the encoded token follows it directly.
    Bytes payload = Int(42);
    for (auto b : Text("secret.jwt.token"))
        payload.push_back(b);
    std::string token;
    auto sub = dispatch->events.GrantedJWTSuccess.Subscribe(
        [&](const ZuzezNet::GrantedJWTSuccessData& d) { token = d.Token().String(); });
    Deliver(FrameOf(25, payload));
    EXPECT_EQ(token, "secret.jwt.token");
    // Searching for a fragment in the lines of all levels also catches a token that is cut short
    // or embedded in a longer message.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_TRUE(Logged("Token granted for account 42"));
}

TEST_F(ServerMessageDispatchTest, LoginSuccessIsLoggedAndAThrowingHandlerStopsTheOnesAfterIt) {
    int later = 0;
    // Handlers run in the order they subscribed, so the throw here keeps s2 from being called. The
    // dispatch catches the exception and puts its text into the error line.
    auto s1 = dispatch->events.LoginSuccess.Subscribe(
        [](const ZuzezNet::PlayerInfoData&) { throw System::InvalidOperationException("boom"); });
    auto s2 = dispatch->events.LoginSuccess.Subscribe([&](const ZuzezNet::PlayerInfoData&) { ++later; });
    Deliver(FrameOf(30, ZuzezNet::PlayerInfoData(7, "Ann", 3, 1500, 1, 2).GetBytes()));
    EXPECT_TRUE(Logged("Login success Ann 3 1500"));
    EXPECT_EQ(Errors(), 1);
    EXPECT_NE(log.Lines(LogLevel::Error).back().find("boom"), std::string::npos);
    EXPECT_EQ(later, 0);
}

TEST_F(ServerMessageDispatchTest, EmailReplyCompletesTheWaitingChange) {
    using Method = Services::Net::NetMethods::MessageNetMethod<ZuzezNet::SetNewEmailResult, ZuzezNet::ChangeEmailData>;
    auto method = std::make_shared<Method>(ZuzezNet::ClientMessageCode::RequestNewEmail, Method::RequestAction{});
    dispatch->SetNewEmailTarget(method);
    StepFrames(1);
    // The call has to be waiting before the reply is delivered, because the reply completes a call
    // already under way. The reply's single byte 1 is read as EmailAlreadyBound.
    auto call = method->ExecuteAsync(ZuzezNet::ChangeEmailData("a@b.c", "pw"), {});
    Deliver(FrameOf(71, Bytes{1}));
    // Allows one more frame for the waiting call to finish after the reply was handled.
    StepFrames(1);
    ASSERT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(call.Result(), ZuzezNet::SetNewEmailResult::EmailAlreadyBound);
}

TEST_F(ServerMessageDispatchTest, JobQueuedBeforeTheDispatchWentDoesNothing) {
    // A one-byte frame logs an error whenever it is handled, so an empty error log proves that the
    // queued job found its dispatch gone and did nothing.
    dispatch->HandleMessage(Bytes{20});
    dispatch.reset();
    StepFrames(1);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

} // namespace
