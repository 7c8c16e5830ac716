/*
 * Runs PlatformWebSocket against a loopback server and checks its states, the lifetime of its
 * connect task and what reaches the log. The task lasts as long as the connection and completes
 * without error when that ends, even if the attempt never got through; an unusable URL does make
 * it fail. Connecting again replaces the current client, whose late events must not reach the
 * listeners. Client and server notice an opening or closing at different moments, so many waits
 * check both sides.
 */
#include <gtest/gtest.h>

#include "Platform/Net/NetOptions.h"
#include "SocketFixture.h"

namespace SocketTests {
namespace {

using Net::Sockets::PlatformWebSocket;
using TestSupport::Net::LoopbackWebSocketServer;
using States = std::vector<WebSocketState>;

class PlatformWebSocketTest : public SocketFixture {
protected:
    bool Connected() { return Last() == WebSocketState::Connected; }
};

TEST_F(PlatformWebSocketTest, RunsThroughItsStatesAndConnectEndsWithTheConnection) {
    LoopbackWebSocketServer server;
    auto socket = MakePlatform();
    Record(*socket);
    EXPECT_EQ(states, (States{WebSocketState::Await}));
    EXPECT_FALSE(socket->IsConnected());

    auto connect = socket->Connect(server.Url());
    EXPECT_EQ(Last(), WebSocketState::Connecting);
    EXPECT_TRUE(socket->IsConnected()) << "connecting counts as connected";
    // The client can see the connection open before the server has counted it. Waiting for both
    // ensures the server has somewhere to send the number.
    ASSERT_TRUE(WaitIo([&] { return Last() == WebSocketState::Connected && server.OpenConnections() == 1; }));
    EXPECT_FALSE(connect.IsCompleted()) << "the connect lasts as long as the connection";

    server.SendNumbers(7, 1);
    ASSERT_TRUE(WaitIo([&] { return messages.size() == 1; }));
    EXPECT_EQ(LoopbackWebSocketServer::NumberOf(messages[0]), 7u);

    server.CloseAll();
    ASSERT_TRUE(WaitIo([&] { return connect.IsCompleted(); }));
    EXPECT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_EQ(states, (States{WebSocketState::Await, WebSocketState::Connecting, WebSocketState::Connected,
                              WebSocketState::Closed}));
    EXPECT_FALSE(socket->IsConnected());
}

TEST_F(PlatformWebSocketTest, ConnectWhileOpenReplacesTheConnectionWithoutAClosedInBetween) {
    LoopbackWebSocketServer server;
    auto socket = MakePlatform();
    Record(*socket);
    auto first = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Last() == WebSocketState::Connected; }));
    auto second = socket->Connect(server.Url());
    // Replacing the client ends the first connect, while the second stays pending for as long as
    // the new connection lives.
    ASSERT_TRUE(WaitIo([&] { return Last() == WebSocketState::Connected && first.IsCompleted(); }));
    // The replaced client's end is not announced. A Closed here would tell listeners that the
    // socket is offline while a new attempt is already under way.
    EXPECT_EQ(states, (States{WebSocketState::Await, WebSocketState::Connecting, WebSocketState::Connected,
                              WebSocketState::Connecting, WebSocketState::Connected}));
    // Accepted counts connections over the server's life and OpenConnections those still live, so
    // 2 and 1 together mean that the old one was really closed.
    ASSERT_TRUE(WaitIo([&] { return server.Accepted() == 2 && server.OpenConnections() == 1; }));
    EXPECT_FALSE(second.IsCompleted());
}

TEST_F(PlatformWebSocketTest, DisconnectAndSendWithoutAClient) {
    auto socket = MakePlatform();
    Record(*socket);
    // There is no client to close, yet Closed is still announced and the task is already complete.
    // Sending, in contrast, needs a client and fails.
    auto disconnect = socket->Disconnect();
    EXPECT_TRUE(disconnect.IsCompletedSuccessfully());
    EXPECT_EQ(states, (States{WebSocketState::Await, WebSocketState::Closed}));
    auto send = socket->Send({1});
    EXPECT_THROW(send.Result(), System::NullReferenceException);
    socket->Dispose();
}

TEST_F(PlatformWebSocketTest, UnreadableUrlFailsTheConnect) {
    auto socket = MakePlatform();
    // One URL is well formed but has the wrong scheme, the other cannot be read as a URL; both
    // give the same exception.
    for (const char* url : {"http://127.0.0.1/", "not a url"}) {
        auto connect = socket->Connect(url);
        EXPECT_THROW(connect.Result(), System::ArgumentException) << url;
    }
}

TEST_F(PlatformWebSocketTest, FailedAttemptIsLoggedAndClosesWithoutFailingTheConnect) {
    std::string url;
    {
        LoopbackWebSocketServer gone;
        url = gone.Url();
    }
    auto socket = MakePlatform();
    Record(*socket);
    auto connect = socket->Connect(url);
    ASSERT_TRUE(WaitIo([&] { return connect.IsCompleted(); }));
    // A refused connection is treated like one that ended: callers learn of it from the Closed
    // state and the log, not from the task.
    EXPECT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_EQ(states, (States{WebSocketState::Await, WebSocketState::Connecting, WebSocketState::Closed}));
    auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
}

TEST_F(PlatformWebSocketTest, UntrustedCertificateIsAClearError) {
    auto certs = TestSupport::Net::TestCertificates::Make(data.Path());
    // The server presents a freshly made certificate whose authority the client does not know yet.
    LoopbackWebSocketServer server(&certs);
    auto socket = MakePlatform();
    Record(*socket);
    auto connect = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return connect.IsCompleted(); }));
    // The attempt fails during the TLS handshake, before the socket would report itself connected.
    EXPECT_EQ(Count(WebSocketState::Connected), 0);
    auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("certificate verify failed"), std::string::npos) << errors[0];

    // The same server with its authority added is trusted.
    Platform::Net::NetOptions::SetExtraCaFile(certs.caFile);
    server.SetEcho(true);
    // The same socket is used again, which shows that an added authority applies to the next
    // attempt without building a new socket.
    auto trusted = socket->Connect(server.Url("localhost"));
    // Waits for either outcome, so a rejected certificate shows up as the wrong state on the next
    // line and not as a timeout.
    ASSERT_TRUE(WaitIo([&] { return Last() != WebSocketState::Connecting; }));
    EXPECT_EQ(Last(), WebSocketState::Connected);
    auto sent = socket->Send({5, 6});
    ASSERT_TRUE(WaitIo([&] { return messages.size() == 1; }));
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_EQ(messages[0], (Bytes{5, 6}));
}

TEST_F(PlatformWebSocketTest, DisposeClosesTheConnectionInEitherMode) {
    LoopbackWebSocketServer server;
    for (auto mode : {PlatformWebSocket::CloseMode::NoCloseHandshake, PlatformWebSocket::CloseMode::Polite}) {
        auto socket = MakePlatform(mode);
        auto connect = socket->Connect(server.Url());
        // IsConnected is already true while connecting, so it is the server's count that proves
        // the connection is open.
        ASSERT_TRUE(WaitIo([&] { return server.OpenConnections() == 1 && socket->IsConnected(); }));
        socket->Dispose();
        // The state changes within Dispose itself; the network side and the connect task finish
        // later, in the wait below.
        EXPECT_FALSE(socket->IsConnected());
        ASSERT_TRUE(WaitIo([&] { return connect.IsCompleted() && server.OpenConnections() == 0; }));
    }
}

TEST_F(PlatformWebSocketTest, MessagesOfAReplacedClientAreDeliveredOnceOrDropped) {
    LoopbackWebSocketServer server;
    auto socket = MakePlatform();
    Record(*socket);
    auto first = socket->Connect(server.Url());
    ASSERT_TRUE(WaitIo([&] { return Last() == WebSocketState::Connected; }));
    server.SendNumbers(1, 2000);
    // One frame with no game time lets the stream start without waiting for all 2000 messages, so
    // the replacement comes while messages may still be on their way.
    StepFrames(1, 0);
    auto second = socket->Connect(server.Url()); // mid-stream
    ASSERT_TRUE(WaitIo([&] { return first.IsCompleted() && Connected() && server.Accepted() == 2; }));
    server.SendNumbers(5000, 10); // to the new connection (the old one may still take some: dropped)
    // The ten numbers run from 5000 to 5009, so 5009 at the back means the new batch has come
    // through. Starting above 2000 keeps the two ranges apart and the whole sequence rising.
    ASSERT_TRUE(
        WaitIo([&] { return !messages.empty() && LoopbackWebSocketServer::NumberOf(messages.back()) == 5009; }));
    std::vector<std::uint32_t> numbers;
    for (auto& m : messages)
        numbers.push_back(LoopbackWebSocketServer::NumberOf(m));
    // Strictly increasing: nothing twice, nothing out of order; the old stream's tail may be cut.
    for (std::size_t i = 1; i < numbers.size(); ++i)
        ASSERT_LT(numbers[i - 1], numbers[i]) << i;
    // The old stream may lose its tail, but the new one must arrive whole. More than ten would
    // mean that copies sent to the old connection were delivered too.
    EXPECT_EQ(std::count_if(numbers.begin(), numbers.end(), [](auto n) { return n >= 5000; }), 10);
}

} // namespace
} // namespace SocketTests
