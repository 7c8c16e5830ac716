/*
 * Exercises the null socket and PollingWebSocket, with a loopback server wherever a real
 * connection is needed. Record puts state changes and messages into the fixture's vectors,
 * beginning with the current state. WaitIo runs until a condition holds, while StepFrames and
 * StepSeconds advance by a fixed amount, which the timeout test relies on. Errors from a pending
 * connect or a send stay in the returned task until Result is read.
 */
#include <gtest/gtest.h>

#include "Scripts/Services/Net/Sockets/Exceptions/WebSocketAlreadyConnectedException.h"
#include "Scripts/Services/Net/Sockets/Exceptions/WebSocketAlreadyTryingConnectException.h"
#include "Scripts/Services/Net/Sockets/Exceptions/WebSocketNotConnectedException.h"
#include "Scripts/Services/Net/Sockets/PollingWebSocket.h"
#include "Scripts/Services/Net/Sockets/WebSocketExtensions.h"
#include "SocketFixture.h"

namespace SocketTests {
namespace {

using Net::Sockets::IWebSocket;
using Net::Sockets::PollingWebSocket;
using TestSupport::Net::LoopbackWebSocketServer;
namespace Exceptions = Net::Sockets::Exceptions;

class OtherSocketsTest : public SocketFixture {};

TEST_F(OtherSocketsTest, NullSocketIsClosedAndRefusesWork) {
    IWebSocket::Null socket;
    Record(socket);
    // Recording notes the current state at once, so the single entry means the socket is Closed
    // from the start and not Await.
    EXPECT_EQ(states, std::vector<WebSocketState>{WebSocketState::Closed});
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_THROW(socket.Connect("ws://127.0.0.1/").Result(), System::InvalidOperationException);
    EXPECT_THROW(socket.Send({1}).Result(), System::InvalidOperationException);
    // Disconnecting has nothing left to do and counts as done, while connecting and sending are
    // refused.
    EXPECT_TRUE(socket.Disconnect().IsCompletedSuccessfully());
    socket.Dispose();
    EXPECT_EQ(System::ToString(WebSocketState::Connecting), "Connecting");
    // A value without a name is turned into its number.
    EXPECT_EQ(System::ToString(static_cast<WebSocketState>(9)), "9");
    EXPECT_THROW(Net::Sockets::WebSocketExtensions::Reconnect(nullptr, "ws://x/").Result(),
                 System::NullReferenceException);
}

TEST_F(OtherSocketsTest, PollingSocketConnectsSendsAndCloses) {
    LoopbackWebSocketServer server;
    // With the echo on, a sent message comes back as a received one, so one round trip covers both
    // directions.
    server.SetEcho(true);
    PollingWebSocket socket;
    Record(socket);
    auto send = socket.Send({1});
    EXPECT_THROW(send.Result(), Exceptions::WebSocketNotConnectedException);
    EXPECT_THROW(socket.Disconnect().Result(), System::NotImplementedException);

    auto connect = socket.Connect(server.Url());
    EXPECT_EQ(Last(), WebSocketState::Connecting);
    EXPECT_FALSE(socket.IsConnected()) << "only an open client counts";
    // This connect ends as soon as the connection is open, unlike that of PlatformWebSocket, which
    // lasts until the connection closes.
    ASSERT_TRUE(WaitIo([&] { return connect.IsCompleted(); }));
    EXPECT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_TRUE(socket.IsConnected());
    EXPECT_THROW(socket.Connect(server.Url()).Result(), Exceptions::WebSocketAlreadyConnectedException);

    auto sent = socket.Send({3, 1, 4});
    ASSERT_TRUE(WaitIo([&] { return sent.IsCompleted() && messages.size() == 1; }));
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_EQ(messages[0], (Bytes{3, 1, 4}));

    server.CloseAll();
    ASSERT_TRUE(WaitIo([&] { return Last() == WebSocketState::Closed; }));
    EXPECT_FALSE(socket.IsConnected());
    // The refused send, disconnect and second connect have left no trace among the states.
    EXPECT_EQ(states, (std::vector<WebSocketState>{WebSocketState::Await, WebSocketState::Connecting,
                                                   WebSocketState::Connected, WebSocketState::Closed}));
}

TEST_F(OtherSocketsTest, PollingSocketGivesUpAfterItsRealTimeAttempt) {
    std::string url;
    {
        // The server is destroyed at the end of this block, which leaves a well-formed URL with
        // nothing behind it.
        LoopbackWebSocketServer gone;
        url = gone.Url();
    }
    PollingWebSocket socket(PollingWebSocket::Params{0.5});
    Record(socket);
    auto connect = socket.Connect(url);
    // The second attempt is refused without disturbing the first, which is still pending below.
    EXPECT_THROW(socket.Connect(url).Result(), Net::Sockets::Exceptions::WebSocketAlreadyTryingConnectException);
    // Stops one frame short of the 0.5 second limit, where the connect must still be waiting; the
    // two frames after it cross the limit.
    StepSeconds(0.5 - Frame);
    EXPECT_FALSE(connect.IsCompleted());
    StepFrames(2);
    EXPECT_THROW(connect.Result(), System::TimeoutException);
    // An attempt that times out goes back to Await, whereas an open connection that ends goes to
    // Closed.
    EXPECT_EQ(Last(), WebSocketState::Await);
}

TEST_F(OtherSocketsTest, PollingSocketDisposedWhileConnectingFailsTheConnect) {
    LoopbackWebSocketServer server;
    PollingWebSocket socket;
    auto connect = socket.Connect(server.Url());
    socket.Dispose();
    // Gives the pending connect one frame to notice the disposal and fail.
    StepFrames(1);
    ASSERT_TRUE(connect.IsCompleted());
    try {
        connect.Result();
        ADD_FAILURE();
    } catch (const System::ObjectDisposedException& e) { EXPECT_EQ(e.ObjectName(), "PollingWebSocket"); }
}

TEST_F(OtherSocketsTest, PollingSocketDisposeClosesAnOpenConnection) {
    LoopbackWebSocketServer server;
    PollingWebSocket socket;
    auto connect = socket.Connect(server.Url());
    // The server's count is awaited as well: had it not yet registered the connection, the later
    // wait for 0 would pass without anything having been closed.
    ASSERT_TRUE(WaitIo([&] { return connect.IsCompleted() && server.OpenConnections() == 1; }));
    socket.Dispose();
    ASSERT_TRUE(WaitIo([&] { return server.OpenConnections() == 0; }));
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

} // namespace
} // namespace SocketTests
