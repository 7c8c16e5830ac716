/*
 * Covers the WebSocket client from reading its URL to closing its connection, against local
 * servers. The fixture opens a client, drains its event queue once per engine frame and records
 * opens, errors, closes and messages, which the tests then compare in order. The task from
 * Connect() lasts as long as the connection and completes successfully even when connecting fails;
 * failures arrive as an error event followed by a close event. The keep-alive tests replace the
 * client's clock, so they can play through a minute of silence without waiting for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Net/NetOptions.h"
#include "Platform/Net/WebSocketClient.h"
#include "Platform/Net/WebSocketUrl.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/LoopbackWebSocketServer.h"
#include "TestSupport/Net/PythonEchoServer.h"
#include "TestSupport/Net/StepUntil.h"

namespace {

using Platform::Net::NetOptions;
using Platform::Net::WebSocketClient;
using Platform::Net::WebSocketClientState;
using Platform::Net::WebSocketUrl;
using TestSupport::Net::LoopbackWebSocketServer;
using TestSupport::Net::StepUntil;
using Bytes = std::vector<std::uint8_t>;

// Compares each part of the parsed URL, including the Host header that is built back from the
// parts.
TEST(WebSocketUrlTests, ReadsHostPortAndTarget) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        int port;
        const char* target;
        const char* hostHeader;
    };
    // The scheme is read without regard to case and sets the default port, 80 or 443. The fragment
    // is dropped, and a missing path becomes "/", so "?q" turns into "/?q". The Host header leaves
    // out a default port even when the URL spells it out, and an IPv6 address loses its brackets
    // in host but gets them back in the header.
    const Case cases[] = {
        {"ws://example.org", false, "example.org", 80, "/", "example.org"},
        {"WSS://example.org/game?x=1#frag", true, "example.org", 443, "/game?x=1", "example.org"},
        {"ws://127.0.0.1:8080/path", false, "127.0.0.1", 8080, "/path", "127.0.0.1:8080"},
        {"wss://[::1]:9443", true, "::1", 9443, "/", "[::1]:9443"},
        {"ws://host:80?q", false, "host", 80, "/?q", "host"},
    };
    for (const auto& c : cases) {
        auto url = WebSocketUrl::Parse(c.url);
        EXPECT_EQ(url.secure, c.secure) << c.url;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.target, c.target) << c.url;
        EXPECT_EQ(url.HostHeader(), c.hostHeader) << c.url;
    }
}

TEST(WebSocketUrlTests, RefusesWhatItCannotRead) {
    // Ports run from 1 to 65535, so both 0 and 70000 are refused. So are user names, spaces, an
    // unclosed bracket and a missing host or scheme.
    for (const char* url : {"http://example.org/", "example.org", "ws://", "ws://:80/", "ws://host:0/",
                            "ws://host:70000/", "ws://host:x/", "wss://[::1/", "ws://user@host/", "ws://ho st/"})
        EXPECT_THROW(WebSocketUrl::Parse(url), System::ArgumentException) << url;
    // The client's constructor refuses a bad address itself, before there is any connection or
    // event.
    EXPECT_THROW(WebSocketClient("ftp://example.org/"), System::ArgumentException);
}

// A client with its events recorded, drained once per frame like the game does.
class WebSocketClientTest : public TestSupport::EngineFixture {
protected:
    // May be called again in the same test: emplace() destroys the previous client and puts a new
    // one in its place. The recorded events and messages are not cleared, so a test with several
    // connections does that itself. All handlers are subscribed before Connect(), so no event can
    // be missed.
    void Open(const std::string& url) {
        client.emplace(url);
        subs.push_back(client->OnOpen().Subscribe([this] { events.push_back("open"); }));
        subs.push_back(client->OnMessage().Subscribe([this](const Bytes& m) { messages.push_back(m); }));
        subs.push_back(client->OnError().Subscribe([this](const std::string& e) {
            events.push_back("error");
            errors.push_back(e);
        }));
        subs.push_back(
            client->OnClose().Subscribe([this](int code) { events.push_back("close " + std::to_string(code)); }));
        // The poll looks up the current client on each frame and therefore serves later ones too.
        // Adding it again with each Open() would drain the queue several times per frame.
        if (!draining)
            Engine().AddPoll([this] {
                // A test may have destroyed the client while the engine keeps stepping.
                if (client) client->DispatchMessageQueue();
                return false;
            });
        draining = true;
        connect = client->Connect();
    }
    bool Wait(const std::function<bool()>& condition) { return StepUntil(Engine(), condition); }
    // The connect task ends when the connection is over, not when it opens. To wait for the
    // opening, look at State().
    bool Ended() { return connect.IsCompleted(); }

    // Optional, so that a test can destroy the client in the middle of a connection.
    std::optional<WebSocketClient> client;
    bool draining = false;
    std::vector<System::Subscription> subs;
    // The order of events is kept apart from the error texts, so a test can compare the whole
    // sequence exactly and match only a part of the wording.
    std::vector<std::string> events, errors;
    std::vector<Bytes> messages;
    Platform::Tasks::Task<void> connect;
};

TEST_F(WebSocketClientTest, OpensEchoesAndClosesPolitely) {
    LoopbackWebSocketServer server;
    server.SetEcho(true);
    Open(server.Url());
    // The state changes inside Connect(), before any frame has passed.
    EXPECT_EQ(client->State(), WebSocketClientState::Connecting);
    ASSERT_TRUE(Wait([&] { return client->State() == WebSocketClientState::Open; }));

    auto sent = client->Send({1, 2, 3});
    // An empty message is a real one: it is sent, echoed and delivered like the others.
    auto empty = client->Send({});
    ASSERT_TRUE(Wait([&] { return messages.size() == 2; }));
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_EQ(messages[0], (Bytes{1, 2, 3}));
    EXPECT_EQ(messages[1], Bytes{});

    client->Close();
    // Close() only starts the closing handshake; the state becomes Closed after the server has had
    // its part.
    EXPECT_EQ(client->State(), WebSocketClientState::Closing);
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    EXPECT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_EQ(client->State(), WebSocketClientState::Closed);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close 1000"}));
    // A closed client is finished for good. It can neither send nor connect again, so a new
    // connection needs a new client.
    EXPECT_THROW(client->Send({1}).Result(), System::InvalidOperationException);
    EXPECT_THROW(client->Connect().Result(), System::InvalidOperationException);
}

TEST_F(WebSocketClientTest, ServerCloseEndsTheConnectWithItsCode) {
    LoopbackWebSocketServer server;
    Open(server.Url());
    // The two ends learn of the opening at different times. Both must be ready, or the server
    // would have no connection to send to.
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 1 && client->State() == WebSocketClientState::Open; }));
    server.SendNumbers(1, 3);
    // Follows the messages at once, so the client has to deliver what came before the close and
    // not let the close overtake it.
    server.CloseAll(4001);
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    // Everything sent before the close arrives first, each message once.
    ASSERT_EQ(messages.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(LoopbackWebSocketServer::NumberOf(messages[i]), i + 1);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close 4001"}));
}

// A caller that awaits Connect() gets no exception when nobody answers. It learns of the failure
// from the error event and then from code 1006, which stands for a connection that ended without a
// close frame.
TEST_F(WebSocketClientTest, RefusedConnectionIsAnErrorAndACloseNotAFailedTask) {
    std::string url;
    {
        // Destroyed at the end of the block, which leaves a URL whose port has no listener.
        LoopbackWebSocketServer gone;
        url = gone.Url();
    }
    Open(url);
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    EXPECT_TRUE(connect.IsCompletedSuccessfully());
    EXPECT_EQ(events, (std::vector<std::string>{"error", "close 1006"}));
    EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
}

// The cap of 1048576 bytes is inclusive: a message of that size is delivered, while one byte more
// ends the connection with code 1009 and is not handed over even in part.
TEST_F(WebSocketClientTest, OversizedMessageIsAnErrorNotADelivery) {
    LoopbackWebSocketServer server;
    Open(server.Url());
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 1 && client->State() == WebSocketClientState::Open; }));
    server.Send(Bytes(WebSocketClient::MaxMessageBytes, 7)); // at the cap: fine
    server.Send(Bytes(WebSocketClient::MaxMessageBytes + 1, 7));
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].size(), WebSocketClient::MaxMessageBytes);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "error", "close 1009"}));
    EXPECT_NE(errors[0].find("larger than 1048576 bytes"), std::string::npos) << errors[0];
}

// Unlike Close(), Abort() drops the socket without the closing handshake, so the code is 1006 and
// not 1000. It is the caller's own choice and therefore raises no error event.
TEST_F(WebSocketClientTest, AbortClosesTheSocketWithoutHandshake) {
    LoopbackWebSocketServer server;
    Open(server.Url());
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 1 && client->State() == WebSocketClientState::Open; }));
    client->Abort();
    ASSERT_TRUE(Wait([&] { return Ended() && server.OpenConnections() == 0; }));
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close 1006"}));
}

TEST_F(WebSocketClientTest, AbortWhileConnectingEndsQuietly) {
    LoopbackWebSocketServer server;
    Open(server.Url());
    // No frame has been stepped since Connect(), so the abort meets a connection that is still
    // being made.
    client->Abort();
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebSocketClientTest, DestroyedClientDropsItsQueueAndEndsItsConnect) {
    LoopbackWebSocketServer server;
    Open(server.Url());
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 1 && client->State() == WebSocketClientState::Open; }));
    server.SendNumbers(1, 50);
    // Waits for a moment when events are queued but not yet drained, so that destroying the client
    // has something to drop.
    ASSERT_TRUE(Wait([&] { return client->QueuedEvents() > 0; }));
    // Some of the 50 messages may have been delivered by now, so the count is taken here and not
    // assumed to be zero.
    std::size_t before = messages.size();
    // The connect task is held by the fixture and outlives the client. It must still end, or
    // whoever awaits it would hang.
    client.reset();
    ASSERT_TRUE(Wait([&] { return Ended() && server.OpenConnections() == 0; }));
    EXPECT_EQ(messages.size(), before);
}

// The keep-alive on a clock of the test's: frames pass, its seconds only when the test moves them.
class KeepAliveTest : public WebSocketClientTest {
protected:
    void SetUp() override {
        // The base class goes first. The clock function then holds its own share of the clock and
        // not a pointer to the fixture, so it stays valid even if it is called after the fixture
        // has gone.
        WebSocketClientTest::SetUp();
        WebSocketClient::SetKeepAliveClock([clock = clock] { return *clock; });
    }
    // Opens a connection to `server` and waits until the client has looked at it once (at 0 s).
    void OpenTo(LoopbackWebSocketServer& server) {
        Open(server.Url());
        ASSERT_TRUE(
            Wait([&] { return server.OpenConnections() == 1 && client->State() == WebSocketClientState::Open; }));
        StepFrames(1);
    }
    // One frame, the clock then at `frame` sixtieths of a second.
    void Pass(int frame) {
        *clock = frame / 60.0;
        // The clock is moved before the frame is stepped, so the client sees the new time in this
        // very frame.
        StepFrames(1);
    }
    std::shared_ptr<double> clock = std::make_shared<double>(0);
};

TEST_F(KeepAliveTest, AServerThatFallsSilentIsLostTwelveSecondsAfterItsLastByte) {
    LoopbackWebSocketServer server;
    // A failed ASSERT inside OpenTo() only leaves that helper. This wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(OpenTo(server));
    // The frozen server keeps its socket open, so the client can recognise the loss by the silence
    // alone.
    server.Freeze();
    // Runs through frame 719, which is 11.98 s, with the connection still open. Frame 720 brings
    // the clock to exactly 12 s and ends it.
    for (int frame = 1; frame < 12 * 60; ++frame) {
        Pass(frame);
        ASSERT_EQ(client->State(), WebSocketClientState::Open) << *clock;
    }
    Pass(12 * 60);
    EXPECT_EQ(client->State(), WebSocketClientState::Closing);
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"open", "error", "close 1006"}));
    EXPECT_EQ(errors[0], "WebSocket " + server.Url() + ": no answer from the server for 12 seconds");
    // The server has to run again before it can read what was sent to it and notice that the
    // client is gone.
    server.Thaw();
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 0; }));
    EXPECT_EQ(server.PingsReceived(), 1); // the one ping, read once the server woke
}

// Answers to pings count as hearing from the server, so a connection without messages can stay
// open indefinitely. Traffic of any kind puts off the next ping.
TEST_F(KeepAliveTest, AQuietServerThatAnswersPingsStaysConnected) {
    LoopbackWebSocketServer server;
    ASSERT_NO_FATAL_FAILURE(OpenTo(server));
    // A minute without a message; a ping after every 4 s of silence, each answered before time moves on.
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        Pass(frame);
        // The clock stands still while Wait() steps frames, so the answer counts as heard at the
        // moment of the ping. Silence then starts again from 0, which puts the pings at 4, 8 and
        // so on up to 60 s: 15 in all.
        if (client->SecondsSinceHeard() >= WebSocketClient::PingAfterSilenceSeconds) {
            ASSERT_TRUE(Wait([&] { return client->SecondsSinceHeard() == 0; })) << *clock;
        }
    }
    EXPECT_EQ(client->State(), WebSocketClientState::Open);
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(Wait([&] { return server.PingsReceived() == 15; }));
    // A message is heard as well: the next ping waits 4 s from it.
    Pass(60 * 60 + 60);
    server.SendNumbers(1, 1);
    ASSERT_TRUE(Wait([&] { return messages.size() == 1; }));
    StepFrames(1);
    EXPECT_EQ(client->SecondsSinceHeard(), 0);
    // The message was heard at 61 s, and these frames run to 64.98 s, just short of 4 s of
    // silence. Had the message not counted, a ping would have been due at 64 s, 4 s after the last
    // answer.
    for (int frame = 61 * 60 + 1; frame < 65 * 60; ++frame)
        Pass(frame);
    // Extra frames at an unchanged time give an unwanted ping the chance to reach the server
    // before the count is read.
    StepFrames(10);
    EXPECT_EQ(server.PingsReceived(), 15);
}

TEST_F(WebSocketClientTest, TrustedTlsServerByAddressAndByName) {
    auto certs = TestSupport::Net::TestCertificates::Make(data.Path());
    NetOptions::SetExtraCaFile(certs.caFile);
    LoopbackWebSocketServer server(&certs);
    server.SetEcho(true);
    for (const char* host : {"127.0.0.1", "localhost"}) {
        messages.clear();
        events.clear();
        Open(server.Url(host));
        // Waits for the end of Connecting and not for Open, so that a failed handshake is reported
        // at once with its error text.
        ASSERT_TRUE(Wait([&] { return client->State() != WebSocketClientState::Connecting; })) << host;
        ASSERT_EQ(client->State(), WebSocketClientState::Open) << host << " " << (errors.empty() ? "" : errors[0]);
        // Nobody watches the send itself; the echo shows that it worked.
        client->Send({9, 8, 7}).Detach();
        ASSERT_TRUE(Wait([&] { return messages.size() == 1; }));
        EXPECT_EQ(messages[0], (Bytes{9, 8, 7}));
        client->Close();
        ASSERT_TRUE(Wait([&] { return Ended(); }));
        EXPECT_EQ(events.back(), "close 1000");
    }
}

TEST_F(WebSocketClientTest, UntrustedTlsServerFailsWithACertificateError) {
    auto certs = TestSupport::Net::TestCertificates::Make(data.Path());
    LoopbackWebSocketServer server(&certs);
    for (const std::string& ca : {std::string(), certs.otherCaFile}) {
        NetOptions::SetExtraCaFile(ca);
        // The records outlive each client, so the second pass must start with empty ones.
        events.clear();
        errors.clear();
        Open(server.Url());
        ASSERT_TRUE(Wait([&] { return Ended(); }));
        EXPECT_EQ(events, (std::vector<std::string>{"error", "close 1006"}));
        EXPECT_NE(errors[0].find("certificate verify failed"), std::string::npos) << errors[0];
    }
    // Connections that fail in the TLS handshake never get as far as being accepted as WebSockets.
    EXPECT_EQ(server.Accepted(), 0);
}

// Each refused certificate says why, as https does.
TEST_F(WebSocketClientTest, ARefusedCertificateNamesItsReason) {
    using Fault = TestSupport::Net::TestCertificates::Fault;
    // Each reason is only a fragment to look for in the error, which leaves the rest of the
    // wording free.
    const std::pair<Fault, const char*> cases[] = {{Fault::SelfSigned, "self"},
                                                   {Fault::OtherHost, "mismatch"},
                                                   {Fault::Expired, "expired"},
                                                   {Fault::NotYetValid, "not yet valid"}};
    for (const auto& [fault, reason] : cases) {
        // Each fault gets a folder of its own, so its files do not mix with those of the previous
        // one.
        TestSupport::TempFolder folder;
        auto certs = TestSupport::Net::TestCertificates::Make(folder.Path(), fault);
        // The CA that comes with the faulty certificate is trusted, so an unknown issuer cannot
        // hide the fault under test.
        NetOptions::SetExtraCaFile(certs.caFile);
        LoopbackWebSocketServer server(&certs);
        events.clear();
        errors.clear();
        Open(server.Url("localhost"));
        ASSERT_TRUE(Wait([&] { return Ended(); })) << reason;
        ASSERT_FALSE(errors.empty()) << reason;
        EXPECT_NE(errors[0].find("certificate verify failed: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    }
}

// The other servers here belong to the test support code and could share a misreading of the
// protocol with the client. An independent one would expose it.
TEST_F(WebSocketClientTest, EchoesThroughAServerWrittenElsewhere) {
    TestSupport::Net::PythonEchoServer python;
    ASSERT_TRUE(python.Running());
    Open(python.Url());
    ASSERT_TRUE(Wait([&] { return client->State() != WebSocketClientState::Connecting; }));
    ASSERT_EQ(client->State(), WebSocketClientState::Open) << (errors.empty() ? "" : errors[0]);
    std::vector<Bytes> sent;
    // The sizes sit on the limits of the frame's length field: up to 125 fits in the first form,
    // 126 to 65535 takes 16 bits, and from 65536 on it takes 64 bits.
    for (std::size_t size : {0u, 1u, 125u, 126u, 65535u, 65536u, 300000u}) {
        Bytes m(size);
        // Each byte depends on its position and on the message size, so shifted or mixed-up data
        // shows. With size 126 the message begins 126, 157.
        for (std::size_t i = 0; i < size; ++i)
            m[i] = static_cast<std::uint8_t>(i * 31 + size);
        sent.push_back(m);
        // All seven are sent without waiting for an echo, so the final comparison also checks that
        // their order is kept.
        client->Send(m).Detach();
    }
    // Accepts more messages than expected, so that a duplicate fails in the comparison below and
    // not as a wait that runs out.
    ASSERT_TRUE(Wait([&] { return messages.size() >= sent.size(); }));
    EXPECT_EQ(messages, sent);
    client->Close();
    ASSERT_TRUE(Wait([&] { return Ended(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close 1000"}));
}

} // namespace
