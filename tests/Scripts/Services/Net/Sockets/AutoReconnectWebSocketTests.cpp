#include <gtest/gtest.h>

#include "Platform/Net/WebSocketClient.h"
#include "Scripts/Services/Net/Sockets/AutoReconnectWebSocket.h"
#include "Scripts/Services/Net/Sockets/WebSocketExtensions.h"
#include "SocketFixture.h"

namespace SocketTests {
namespace {

using Net::Sockets::AutoReconnectWebSocket;
using Net::Sockets::IWebSocket;
using TestSupport::Net::LoopbackWebSocketServer;

constexpr double Delay = 1.0;

class AutoReconnectTest : public SocketFixture {
protected:
    AutoReconnectTest() {
        platform = MakePlatform();
        socket = std::make_shared<AutoReconnectWebSocket>(platform, Delay);
        Record(*socket);
    }
    ~AutoReconnectTest() override { socket->Dispose(); }

    bool Connected() { return Last() == WebSocketState::Connected; }
    std::string Trace() const {
        std::string text;
        for (std::size_t i = 0; i < states.size(); ++i)
            text += System::ToString(states[i]) + "@" + System::ToString(times[i]) + " ";
        return text;
    }
    bool Closed() { return Last() == WebSocketState::Closed; }
    bool Connecting() { return Last() == WebSocketState::Connecting; }
    // The game time from now until the next attempt begins (counted, not looked at: an attempt may begin
    // and end, or begin and open, within one frame).
    double UntilNextAttempt() {
        double from = Engine().Time();
        int attempts = Count(WebSocketState::Connecting);
        StepGameUntil([&] { return Count(WebSocketState::Connecting) > attempts; }, 10);
        for (std::size_t i = states.size(); i-- > 0;)
            if (states[i] == WebSocketState::Connecting)
                return attempts == Count(WebSocketState::Connecting) ? -1 : times[i] - from;
        return -1;
    }
    // After the connection has ended: the game time until the next attempt begins.
    double NextAttemptAfter() {
        EXPECT_TRUE(WaitIo([&] { return Closed(); }));
        return UntilNextAttempt();
    }
    void ExpectAboutOneDelay(double elapsed) {
        EXPECT_GE(elapsed, Delay - 1e-9);
        EXPECT_LE(elapsed, Delay + Frame + 1e-9) << Trace();
    }

    LoopbackWebSocketServer server;
    std::shared_ptr<IWebSocket> platform;
    std::shared_ptr<AutoReconnectWebSocket> socket;
};

TEST_F(AutoReconnectTest, FirstLossReconnectsAtOnceLaterOnesAfterTheDelay) {
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
    EXPECT_FALSE(connect.IsCompleted());

    // The first connection ends: the loop begins and connects again without any game time passing.
    double before = Engine().Time();
    server.DropAll();
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 2 && Connected(); }));
    EXPECT_EQ(Engine().Time(), before);
    EXPECT_TRUE(connect.IsCompletedSuccessfully());

    // A connection made by the loop ends: the next attempt follows one delay later.
    server.DropAll();
    ExpectAboutOneDelay(NextAttemptAfter());
    ASSERT_TRUE(WaitIo([&] { return Connected() && server.Accepted() == 3; }));

    // Unreachable: one attempt per delay (the failed attempts take no game time here).
    server.Stop();
    for (int attempt = 0; attempt < 3; ++attempt)
        ExpectAboutOneDelay(NextAttemptAfter());
    // Back again: the attempt under way or the next one gets through.
    server.Resume();
    ASSERT_TRUE(WaitIo([&] { return Closed() || Connected(); }));
    if (Closed()) { UntilNextAttempt(); }
    ASSERT_TRUE(WaitIo([&] { return Connected() && server.Accepted() == 4; }));
}

TEST_F(AutoReconnectTest, TimeScaleZeroStallsTheLoop) {
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
    server.DropAll();
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 2 && Connected(); }));
    server.DropAll();
    ASSERT_TRUE(WaitIo([&] { return Closed(); }));

    Engine().SetTimeScale(0);
    StepSeconds(5);
    EXPECT_TRUE(Closed());
    Engine().SetTimeScale(1);
    ExpectAboutOneDelay(UntilNextAttempt());
}

TEST_F(AutoReconnectTest, ReconnectLeavesASingleLoop) {
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
    for (int i = 0; i < 3; ++i) {
        auto again = Net::Sockets::WebSocketExtensions::Reconnect(socket, server.Url());
        ASSERT_TRUE(WaitIo([&] { return Connected(); }));
        EXPECT_FALSE(again.IsCompleted());
    }
    ASSERT_TRUE(WaitIo([&] { return server.OpenConnections() == 1 && server.Accepted() == 4; }));
    // The reconnect's own connection ends: reopened at once (within the frame that saw it end).
    server.DropAll();
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 5 && Connected(); }));
    server.Stop();
    ASSERT_TRUE(WaitIo([&] { return Closed(); }));
    int before = Count(WebSocketState::Connecting);
    // Five and a half delays of game time with the server away: one loop makes five attempts.
    double start = Engine().Time();
    while (Engine().Time() - start < 5.5 * Delay) {
        Engine().Step(Frame);
        WaitIo([&] { return !Connecting(); });
    }
    EXPECT_EQ(Count(WebSocketState::Connecting) - before, 5);
}

TEST_F(AutoReconnectTest, DisposeEndsTheLoopEvenWhileOpen) {
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
    server.DropAll();
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 2 && Connected(); }));
    socket->Dispose();
    ASSERT_TRUE(WaitIo([&] { return server.OpenConnections() == 0; }));
    int attempts = Count(WebSocketState::Connecting);
    StepSeconds(5 * Delay);
    WaitIo([&] { return true; });
    EXPECT_EQ(Count(WebSocketState::Connecting), attempts);
    EXPECT_EQ(server.Accepted(), 2);
}

TEST_F(AutoReconnectTest, DisconnectAloneDoesNotKeepItOffline) {
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
    // Before the loop has begun: it begins when the first connection ends and connects at once.
    auto disconnect = socket->Disconnect();
    EXPECT_TRUE(Closed());
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 2 && Connected(); }));
    // With the loop running: it connects again, not before the delay.
    socket->Disconnect().Detach();
    EXPECT_TRUE(Closed());
    ASSERT_TRUE(WaitIo([&] { return Platform::Net::WebSocketClient::ActiveConnections() == 0; }));
    EXPECT_GE(UntilNextAttempt(), Delay - 1e-9);
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
}

TEST_F(AutoReconnectTest, NoMessageLostOrDuplicatedAcrossAReconnection) {
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected() && server.OpenConnections() == 1; }));
    server.SendNumbers(1, 500);
    server.CloseAll(); // after the 500 are out
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 2 && Connected() && server.OpenConnections() == 1; }));
    server.SendNumbers(501, 500);
    ASSERT_TRUE(WaitIo([&] { return messages.size() >= 1000; }));
    StepFrames(3, 0);
    ASSERT_EQ(messages.size(), 1000u);
    for (std::uint32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(LoopbackWebSocketServer::NumberOf(messages[i]), i + 1);
}

TEST_F(AutoReconnectTest, SendAndStateAreTheOrigins) {
    server.SetEcho(true);
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Connected(); }));
    EXPECT_EQ(&socket->CurrentWebSocketState(), &platform->CurrentWebSocketState());
    auto sent = socket->Send({4, 2});
    ASSERT_TRUE(WaitIo([&] { return messages.size() == 1; }));
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_EQ(messages[0], (Bytes{4, 2}));
}

TEST_F(AutoReconnectTest, FailedOriginConnectStartsNoLoop) {
    auto connect = socket->Connect("http://not-a-websocket/");
    EXPECT_THROW(connect.Result(), System::ArgumentException);
    StepSeconds(3 * Delay);
    EXPECT_EQ(Count(WebSocketState::Connecting), 0);
}

} // namespace
} // namespace SocketTests
