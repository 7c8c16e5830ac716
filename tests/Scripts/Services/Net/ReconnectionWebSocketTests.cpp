/*
 * Drives the reconnection helper against a fake socket whose connect stays pending until the test
 * closes it, so an attempt can be watched while it runs and after it ends. Failures queued on the
 * socket make connects fail instead, which shows which errors are retried. The callback counter
 * tells ended connections from failed attempts.
 */
#include <gtest/gtest.h>

#include "Scripts/Services/Net/ServerClient.ReconnectionWebSocket.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeTransport.h"

using Platform::LogLevel;

namespace {

class ReconnectionWebSocketTest : public TestSupport::EngineFixture {
protected:
    std::shared_ptr<TestSupport::FakeWebSocket> socket = std::make_shared<TestSupport::FakeWebSocket>();
    int called = 0;
    // Members are initialised in declaration order, so socket has to stay above this one, whose
    // initialiser reads it.
    Services::Net::ServerClient::ReconnectionWebSocket reconnection{
        socket, std::make_shared<TestSupport::FakeNetConfig>(), [this] { ++called; }};
};

TEST_F(ReconnectionWebSocketTest, AttemptConnectsOnceAndCallsBackWhenTheConnectEnds) {
    auto first = reconnection.Attempt(false);
    EXPECT_TRUE(reconnection.IsConnecting());
    auto second = reconnection.Attempt(false); // under way: nothing
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(socket->urls, (std::vector<std::string>{"ws://game.test/ws"}));
    socket->Close();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(reconnection.IsConnecting());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Connection started", "Connected"}));
}

TEST_F(ReconnectionWebSocketTest, TimeOutRetriesOnlyWhenAsked) {
    // The two queued timeouts use up two connects and the third stays pending, hence three
    // addresses and two warnings.
    socket->connectFailures = {std::make_exception_ptr(System::TimeoutException()),
                               std::make_exception_ptr(System::TimeoutException())};
    auto retried = reconnection.Attempt(true);
    EXPECT_EQ(socket->urls.size(), 3u);
    socket->Close();
    EXPECT_TRUE(retried.IsCompletedSuccessfully());
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{"TimeoutException", "TimeoutException"}));

    socket->connectFailures = {std::make_exception_ptr(System::TimeoutException())};
    auto passedOn = reconnection.Attempt(false);
    EXPECT_TRUE(passedOn.IsFaulted());
    EXPECT_TRUE(System::Holds<System::TimeoutException>(passedOn.Exception()));

    // Asking for retries covers timeouts, not this error: the attempt faults even with true, and
    // must still clear the connecting state.
    socket->connectFailures = {std::make_exception_ptr(System::InvalidOperationException())};
    auto other = reconnection.Attempt(true);
    EXPECT_TRUE(other.IsFaulted());
    EXPECT_EQ(log.Lines(LogLevel::Warning).back(), "WebSocketAlreadyConnectedException");
    EXPECT_FALSE(reconnection.IsConnecting());
    // Still the one call from the first attempt, as faulted attempts add none.
    EXPECT_EQ(called, 1);
}

} // namespace
