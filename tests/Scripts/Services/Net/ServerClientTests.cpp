/*
 * Checks the server client frame by frame against a fake socket and a fake HTTP client, so each
 * moment of start, connection, loss and retry can be set exactly. The client starts on the first
 * frame and connects on the second; from then on the test decides when the socket opens, closes,
 * fails a send or delivers bytes. Requests reach the socket within the call, while received
 * messages wait for the next frame. Results are read from the recorded addresses, sent bytes,
 * notices and log lines, which gather over a test unless it clears them.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Services/Net/ServerClient.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/StubAuth.h"
#include "ZuzezNet/EmptyData.h"
#include "ZuzezNet/RequestGameData.h"

using Platform::LogLevel;
using Services::Net::ServerClient;
using TestSupport::FakeWebSocket;
using ZuzezNet::Bytes;
using State = Net::Sockets::WebSocketState;

namespace {

// Builds a client with account 7 before each test and leaves it unstarted, so a test can still
// change the context, the configuration or the HTTP bodies. Some tests destroy this client and
// build another with different parameters.
class ServerClientTest : public TestSupport::EngineFixture {
protected:
    ServerClientTest() {
        auth.id = 7;
        // The client asks for the online count as soon as it starts, so even tests that do not
        // care about it need an answer here.
        http->bodies["http://api.test/OnlinePlayersCount"] = R"({"count": 1})";
        Build(ServerClient::Params{});
    }

    // Puts a new client on a new scene object and makes object and client point to it. The
    // factories read socket and http when they are called, not when they are set, so a test can
    // swap either before the client starts.
    void Build(ServerClient::Params params) {
        params.webSocketFactory = [this](ServerClient&) { return socket; };
        params.httpClientFactory = [this](ServerClient&) { return http; };
        object = &Engine().GetScene().CreateObject("Server");
        client = &object->AddComponent<ServerClient>(std::move(params));
        client->SetContext(context, config);
    }
    // The client started, connected and open.
    void StartOpen() {
        // The first frame starts the client and the second makes it connect; opening the socket
        // earlier would find no connect under way.
        StepFrames(2);
        socket->Open();
        StepFrames(1);
    }
    // The connection ends twice: once for the first connect, once for the loop's own, which then waits.
    void GoOffline() {
        socket->Close();
        socket->Close();
    }
    std::vector<std::string> Warnings() const { return log.Lines(LogLevel::Warning); }
    // Looks at lines of every level and counts whole-line matches; each comparison adds 1 or 0.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l == line;
        return n;
    }

    std::shared_ptr<FakeWebSocket> socket = std::make_shared<FakeWebSocket>();
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<TestSupport::FakeNetConfig> config = std::make_shared<TestSupport::FakeNetConfig>();
    std::shared_ptr<TestSupport::RecordingNotify> toasts = std::make_shared<TestSupport::RecordingNotify>();
    TestSupport::StubAuth auth;
    std::shared_ptr<Platform::LifeToken> authLife = std::make_shared<Platform::LifeToken>();
    std::shared_ptr<ServerClient::IContext> context = std::make_shared<ServerClient::IContext::Const>(
        Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife), toasts, "lost", "connected");
    // Both pointers own nothing and are set anew by Build. After a test destroys the object they
    // must not be used until then.
    Platform::SceneObject* object = nullptr;
    ServerClient* client = nullptr;
};

// Before the first frame nothing is built. That frame builds the parts and sends the first count
// query, and the connection follows a frame later, so the two lists of addresses fill at different
// times.
TEST_F(ServerClientTest, StartBuildsEverythingAndConnectsOneFrameLater) {
    EXPECT_FALSE(client->Connected());
    EXPECT_FALSE(client->IsInitialized());
    EXPECT_EQ(client->WebSocket(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(client->IsInitialized());
    EXPECT_NE(client->SetNewEmail(), nullptr);
    EXPECT_EQ(client->HttpClient(), http);
    EXPECT_TRUE(socket->urls.empty());
    EXPECT_EQ(http->urls, (std::vector<std::string>{"http://api.test/OnlinePlayersCount"}));
    EXPECT_EQ(Count("WebSocket state update: Await"), 1);

    StepFrames(1);
    EXPECT_EQ(socket->urls, (std::vector<std::string>{"ws://game.test/ws"}));
    EXPECT_TRUE(client->Connected()); // connecting counts
    EXPECT_EQ(Count("WebSocket state update: Connecting"), 1);
}

TEST_F(ServerClientTest, ConnectWithoutEndpointConfigurationIsAStartUpError) {
    // Takes the place of the context set by the fixture, which works because no frame has run yet.
    client->SetContext(context, nullptr);
    StepFrames(2);
    EXPECT_TRUE(socket->urls.empty());
    ASSERT_FALSE(log.Lines(LogLevel::Error).empty());
    // The failure ends up in the log and does not escape from the frame; only the type name is
    // looked for, as the rest of the line may vary.
    EXPECT_NE(log.Lines(LogLevel::Error)[0].find("NullReferenceException"), std::string::npos);
}

TEST_F(ServerClientTest, NoticesShowOncePerChangeAndEventsOnEveryState) {
    // The counters follow the events, which fire on each loss and each opening, while the notices
    // follow changes between the two. The run below has three losses but two notices of loss.
    int connected = 0, lost = 0;
    auto a = client->ConnectionToServer().Subscribe([&] { ++connected; });
    auto b = client->DisconnectedFromServer().Subscribe([&] { ++lost; });
    StartOpen();
    EXPECT_TRUE(toasts->messages.empty()) << "the first connection restores nothing";
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(http->urls.size(), 2u); // at start and on connect

    socket->Close(); // the reconnection loop connects again at once
    EXPECT_EQ(Count("Closed!"), 1);
    StepFrames(1);
    EXPECT_EQ(socket->Current(), State::Connecting);
    // Ends the loop's own attempt before it opened. The client was already offline, so the event
    // fires a second time but no notice is added.
    socket->Close();
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost"}));
    EXPECT_EQ(lost, 2);

    // After a failed attempt the loop pauses before it connects again; 1.1 seconds is enough to
    // get past the pause.
    StepSeconds(1.1);
    socket->Open();
    socket->Close();
    StepSeconds(1.1);
    socket->Open();
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost", "connected", "lost", "connected"}));
    EXPECT_EQ(connected, 3);
    EXPECT_EQ(lost, 3);
}

// Without a server: every attempt fails, so nothing was ever restored; the first connection made later is
// no news either, and only losing that one makes the next connection a restoration.
TEST_F(ServerClientTest, RestoredOnlyAfterARealConnectionWasLost) {
    // From here to the first opening three connects end without success, yet there is one notice,
    // since offline stays offline.
    StepFrames(2);
    GoOffline();
    StepSeconds(1.1);
    socket->Close();
    StepSeconds(1.1);
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost"}));

    socket->Open();
    StepFrames(1);
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost"})) << "never connected before";
    // Two notices of loss in a row are right here: the opening between them was a change, even
    // though it showed nothing.
    socket->Close();
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost", "lost"}));
    StepSeconds(1.1);
    socket->Open();
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"lost", "lost", "connected"}));
}

// A change is judged by the text of the notice. With one text for both directions nothing differs
// after the first loss, so the later opening, loss and return stay silent, where different texts
// in a similar run give lost, lost, connected.
TEST_F(ServerClientTest, EqualNoticeTextsShowOnlyTheFirstChange) {
    client->SetContext(std::make_shared<ServerClient::IContext::Const>(
                           Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife), toasts, "same", "same"),
                       config);
    StepFrames(2);
    GoOffline();
    StepSeconds(1.1);
    socket->Open();
    socket->Close();
    StepSeconds(1.1);
    socket->Open();
    EXPECT_EQ(toasts->messages, (std::vector<std::string>{"same"}));
}

TEST_F(ServerClientTest, OnlineCountIsPolledAtTheSceneRateInGameTime) {
    // The fixture's client has the default rate, so it is removed, and its queries are cleared,
    // before one with a rate of 2 seconds takes its place.
    object->GetScene().Destroy(*object);
    StepFrames(1);
    http->urls.clear();
    ServerClient::Params params;
    params.updateOnlineCountRate = 2;
    Build(std::move(params));
    http->bodies["http://api.test/OnlinePlayersCount"] = R"({"count": 31})";
    std::vector<int> counts;
    auto sub = client->OnlinePlayersCount().Subscribe([&](int c) { counts.push_back(c); });
    StepFrames(1);
    StepSeconds(4.05);
    // One query at start and one each at 2 and 4 seconds. The socket is never opened here, so no
    // query made on connecting adds to the count.
    EXPECT_EQ(http->urls.size(), 3u);
    // With game time stopped, ten seconds of stepping bring no query. Once it runs again, 4.05 + 2
    // = 6.05 seconds passes the mark at 6, which gives the fourth.
    Engine().SetTimeScale(0);
    StepSeconds(10);
    EXPECT_EQ(http->urls.size(), 3u);
    Engine().SetTimeScale(1);
    StepSeconds(2);
    EXPECT_EQ(http->urls.size(), 4u);
    EXPECT_EQ(counts, (std::vector<int>{31, 31, 31, 31}));
}

TEST_F(ServerClientTest, OnlineCountWaitsUpToTenSecondsForTheHttpClient) {
    std::vector<int> counts;
    auto sub = client->OnlinePlayersCount().Subscribe([&](int c) { counts.push_back(c); });
    client->RequestCountOfOnlinePlayers().Detach(); // before the start has built the client
    StepFrames(2);
    // A single value, although both the early call and the poll asked: they share one query.
    EXPECT_EQ(counts, (std::vector<int>{1})); // the start's poll joins the query already under way

    object->GetScene().Destroy(*object);
    StepFrames(1);
    // The factory now returns null, so the wait for an HTTP client can end only by its time limit.
    http = nullptr; // a start that builds no HTTP client
    Build(ServerClient::Params{});
    auto query = client->RequestCountOfOnlinePlayers();
    // 9.9 seconds is just inside the limit of ten, and the further 0.2 brings the total to 10.1,
    // just past it.
    StepSeconds(9.9);
    EXPECT_FALSE(query.IsCompleted());
    StepSeconds(0.2);
    ASSERT_TRUE(query.IsFaulted());
    EXPECT_TRUE(System::Holds<System::TimeoutException>(query.Exception()));
    EXPECT_EQ(counts.size(), 1u);
}

// Pins the wire form of the client's requests: a two-byte code, low byte first, then the payload.
// A changed code or payload would no longer match what a server expects.
TEST_F(ServerClientTest, RequestsSendTheirExactBytes) {
    StartOpen();
    struct Case {
        const char* what;
        std::function<void()> call;
        Bytes bytes;
    };
    // Puts the code in front of a payload, low byte first: code 30 with no payload becomes 30, 0.
    auto withCode = [](std::uint16_t code, Bytes payload) {
        payload.insert(payload.begin(), {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8)});
        return payload;
    };
    auto text = [](const std::string& s) { return ZuzezNet::StringData(s).GetBytes(); };
    // The first two rows spell out every byte. The others take their payload from the data
    // classes, so they check the code and the values passed in, not how those classes encode them.
    // RequestGame is given 258, which is 256 + 2, and must send 2, its low byte; the numeric login
    // 42 must go out as text.
    const std::vector<Case> cases = {
        {"Say", [&] { client->Say(151); }, {0x30, 0x00, 0x97, 0x00, 0x00, 0x00, 0x00}},
        {"RequestDrawGame", [&] { client->RequestDrawGame(); }, {0x33, 0x00}},
        {"RequestGame", [&] { client->RequestGame(258, true, true, 100); },
         withCode(30, ZuzezNet::RequestGameData(2, true, true, 100).GetBytes())},
        {"RequestJWTAsLogined", [&] { client->RequestJWTAsLogined(42, "pw"); },
         withCode(16, ZuzezNet::UserLoginData("42", "pw").GetBytes())},
        {"AuthByJwt", [&] { client->AuthByJwt("tok"); }, withCode(10, text("tok"))},
        {"RequestJWTAsGuest", [&] { client->RequestJWTAsGuest("pw"); }, withCode(11, text("pw"))},
        {"MakeReport", [&] { client->MakeReport(9); }, withCode(49, ZuzezNet::IntData(9).GetBytes())},
        {"Exit", [&] { client->Exit(); }, withCode(1, {})},
        {"LeaveRoom", [&] { client->LeaveRoom(); }, withCode(29, {})},
        {"TryPassTurn", [&] { client->TryPassTurn(); }, withCode(43, {})},
        {"RequestAverageAwaitTime", [&] { client->RequestAverageAwaitTime(); }, withCode(32, {})},
        {"RequestFakeTime", [&] { client->RequestFakeTime(); }, withCode(33, {})},
        {"RequestAdReward", [&] { client->RequestAdReward(); }, withCode(70, {})},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the size check below proves that this one call sent exactly one
        // message, without a frame in between.
        socket->sent.clear();
        c.call();
        ASSERT_EQ(socket->sent.size(), 1u) << c.what;
        EXPECT_EQ(socket->sent[0], c.bytes) << c.what;
    }
    EXPECT_EQ(Count("ServerClient, Request Say"), 1);
}

TEST_F(ServerClientTest, RequestWhileDisconnectedIsDroppedWithItsWarning) {
    // Before the client has started there is no connection yet: the same warning, nothing sent.
    auto beforeStart = client->Request(ZuzezNet::ClientMessageCode::PassTurn, std::make_shared<ZuzezNet::EmptyData>());
    // Dropping a request is not an error for the caller: the task completes normally and the
    // warning is the only trace.
    ASSERT_TRUE(beforeStart.IsCompleted());
    EXPECT_FALSE(beforeStart.IsFaulted());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Can't send request, websocket is not connected"}));

    StartOpen();
    GoOffline();
    client->TryPassTurn();
    EXPECT_EQ(Warnings(), (std::vector<std::string>(2, "Can't send request, websocket is not connected")));
    // A dropped request is not kept for later, so opening the socket again and running some frames
    // must send nothing.
    StepFrames(1);
    socket->Open();
    StepFrames(5);
    EXPECT_TRUE(socket->sent.empty());
}

TEST_F(ServerClientTest, FailedSendIsRetriedOncePerFrameWhileConnected) {
    StartOpen();
    // The call fails at once and two of the next three frames fail as well, so the fourth try
    // succeeds. That makes three warnings, four request lines in the log and one message sent.
    socket->failingSends = 3;
    client->TryPassTurn();
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Retry send PassTurn"}));
    StepFrames(1);
    EXPECT_EQ(Warnings().size(), 2u);
    StepFrames(2);
    ASSERT_EQ(socket->sent.size(), 1u);
    EXPECT_EQ(Warnings().size(), 3u);
    EXPECT_EQ(Count("ServerClient, Request PassTurn"), 4);

    // With so many failures queued, only the lost connection can end the retries: the next try
    // finds the socket closed, warns and gives up.
    socket->failingSends = 100;
    client->TryPassTurn();
    GoOffline();
    StepFrames(3);
    EXPECT_EQ(Warnings().back(), "Can't send request, websocket is not connected");
    EXPECT_EQ(socket->sent.size(), 1u);
}

TEST_F(ServerClientTest, ReceivedFramesReachTheEventsAndSubscribers) {
    StartOpen();
    std::vector<int> added;
    auto sub = client->PlayerAddedToLobby().Subscribe([&](const ZuzezNet::IntData& d) { added.push_back(d); });
    std::vector<ZuzezNet::Message> raw;
    // A code takes one direct subscriber. The second call must throw and name the code, and the
    // first handler must go on working, which the message pushed below confirms.
    client->SubscribeOn(ZuzezNet::ServerMessageCode::RewardDay, [&](const ZuzezNet::Message& m) { raw.push_back(m); });
    try {
        client->SubscribeOn(ZuzezNet::ServerMessageCode::RewardDay, [](const ZuzezNet::Message&) {});
        FAIL();
    } catch (const System::InvalidOperationException& e) { EXPECT_EQ(e.Message(), "Already subscribed on RewardDay"); }
    // Code 20 in two bytes, then the number 5 in four, both low byte first. The next message has
    // code 102 and the number 3.
    socket->Push({20, 0, 5, 0, 0, 0});
    socket->Push({102, 0, 3, 0, 0, 0});
    // Pushing only queues the bytes; the handlers run during the next frame.
    EXPECT_TRUE(added.empty());
    StepFrames(1);
    EXPECT_EQ(added, (std::vector<int>{5}));
    ASSERT_EQ(raw.size(), 1u);
    // The handler gets the payload alone, without the two bytes of the code.
    EXPECT_EQ(raw[0].Data(), (Bytes{3, 0, 0, 0}));
}

// The change is one request matched with one later answer: the call sends its message at once and
// stays pending until code 71 arrives and a frame has run.
TEST_F(ServerClientTest, EmailChangeGoesOutAsCode52AndCode71CompletesIt) {
    StartOpen();
    auto call = client->SetNewEmail()->ExecuteAsync(ZuzezNet::ChangeEmailData("a@b.c", "pw"), {});
    ASSERT_EQ(socket->sent.size(), 1u);
    Bytes expected{52, 0};
    for (auto b : ZuzezNet::ChangeEmailData("a@b.c", "pw").GetBytes())
        expected.push_back(b);
    EXPECT_EQ(socket->sent[0], expected);
    // The single payload byte 2 is the result, read as InvalidEmail.
    socket->Push({71, 0, 2});
    StepFrames(1);
    ASSERT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(call.Result(), ZuzezNet::SetNewEmailResult::InvalidEmail);
}

TEST_F(ServerClientTest, HttpQueriesJoinTheirPathsToTheApiAddress) {
    // The trailing slash is deliberate: the joined addresses below must contain one slash there,
    // not two.
    config->httpApi = "http://api.test/v1/";
    http->bodies["http://api.test/v1/UserData/7"] =
        R"({"Id": 7, "Name": "Ann", "Level": 7, "Money": 10, "WinGames": 15, "PlayedGames": 20})";
    http->bodies["http://api.test/v1/AdRewardAmount"] = R"({"amount": 250})";
    http->bodies["http://api.test/v1/SupportedVersions"] = R"(["1.0", "1.1"])";
    StartOpen();
    // Drops the count queries made at start and on connecting, so the full list can be compared at
    // the end.
    http->urls.clear();

    auto user = client->UserData(7);
    ASSERT_TRUE(user.IsCompletedSuccessfully());
    // 15 wins give level 3, which replaces the 7 in the body.
    EXPECT_EQ(user.Result().Level().Int(), 3);
    EXPECT_EQ(user.Result().Balance().Int(), 10);

    std::vector<int> rewards;
    auto a = client->AdRewardSize().Subscribe([&](const ZuzezNet::IntData& d) { rewards.push_back(d); });
    client->RequestAdRewardSize();
    EXPECT_EQ(rewards, (std::vector<int>{250}));

    auto versions = client->SupportedVersions({});
    ASSERT_TRUE(versions.IsCompletedSuccessfully());
    EXPECT_EQ(versions.Result(), (std::vector<std::string>{"1.0", "1.1"}));

    client->RequestUserData(); // nobody listens: no query
    std::vector<int> mine;
    auto b = client->MyUserData().Subscribe([&](const ZuzezNet::PlayerInfoData& p) { mine.push_back(p.ID()); });
    client->RequestUserData();
    EXPECT_EQ(mine, (std::vector<int>{7}));
    // User 7 appears twice, once for the direct query and once for the account's own data. The
    // request made while nobody listened left no entry.
    EXPECT_EQ(http->urls,
              (std::vector<std::string>{"http://api.test/v1/UserData/7", "http://api.test/v1/AdRewardAmount",
                                        "http://api.test/v1/SupportedVersions", "http://api.test/v1/UserData/7"}));

    // The fake has no body for this address and answers 404. The caller gets the error through the
    // task, and the log gets a warning that names the user.
    auto missing = client->UserData(8);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_EQ(System::MessageOf(missing.Exception()), "net error is : HTTP/1.1 404 Not Found");
    EXPECT_EQ(Warnings().back().rfind("User data 8 not loaded: (Error: ", 0), 0u) << Warnings().back();
}

TEST_F(ServerClientTest, OwnUserDataIsNotAskedBeforeTheFirstLogin) {
    StartOpen();
    http->urls.clear();
    // There is a listener this time, so the id of 0 alone must hold the query back, without an
    // error in the log.
    auth.id = 0; // no account yet: its data comes with the login
    std::vector<int> mine;
    auto b = client->MyUserData().Subscribe([&](const ZuzezNet::PlayerInfoData& p) { mine.push_back(p.ID()); });
    client->RequestUserData();
    StepFrames(2);
    EXPECT_TRUE(http->urls.empty());
    EXPECT_TRUE(mine.empty());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

TEST_F(ServerClientTest, OwnUserDataReachesOnlyTheListenersPresentAtTheCall) {
    http->bodies["http://api.test/UserData/7"] = R"({"Id": 7, "Name": "Ann"})";
    StartOpen();
    std::vector<std::string> calls;
    auto first = client->MyUserData().Subscribe([&](const ZuzezNet::PlayerInfoData&) { calls.push_back("first"); });
    auto gone = client->MyUserData().Subscribe([&](const ZuzezNet::PlayerInfoData&) { calls.push_back("gone"); });
    // Keeps the answer back, so that listeners can come and go while the query is under way.
    http->hold = true;
    client->RequestUserData();
    auto late = client->MyUserData().Subscribe([&](const ZuzezNet::PlayerInfoData&) { calls.push_back("late"); });
    gone.Dispose();
    http->Release();
    // The listeners are fixed when the request is made, so the late one gets nothing; the one
    // disposed in the meantime is skipped when the answer arrives.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(ServerClientTest, LevelRuleAppliesToUserData) {
    // One frame is enough here, as these queries need the HTTP client but no connection.
    StepFrames(1);
    // Only the first element names its type and the others take it over. The wins sit on both
    // sides of the limit: 5 keep the server's level 7, while 6 turn it into 1.
    for (auto [wins, level, expected] : {std::tuple{5, 7, 7}, {6, 7, 1}, {14, 0, 2}, {15, 0, 3}}) {
        http->bodies["http://api.test/UserData/1"] =
            fmt::format(R"({{"Id": 1, "Name": "A", "Level": {0}, "WinGames": {1}}})", level, wins);
        auto user = client->UserData(1);
        ASSERT_TRUE(user.IsCompletedSuccessfully());
        EXPECT_EQ(user.Result().Level().Int(), expected) << wins;
    }
}

TEST_F(ServerClientTest, SetContextValidatesTheSceneContextAfterStoringIt) {
    auto scene = std::make_shared<ServerClient::Context>();
    try {
        client->SetContext(scene, config);
        FAIL();
    } catch (const System::NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "element of type Services.Net.Auths.IAuth is null");
    }
    scene->auth = Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife);
    // Filling in the account alone is not enough, as the rest of the context is still empty.
    EXPECT_THROW(client->SetContext(scene, config), System::NullReferenceException);
    StepFrames(1);
    EXPECT_TRUE(client->IsInitialized()); // stored although refused
}

// Destruction has to stop everything the client keeps running by itself, since a loop that lived
// on would use a client that is gone.
TEST_F(ServerClientTest, DestroyingTheClientDisposesTheConnectionAndEndsItsLoops) {
    StartOpen();
    object->GetScene().Destroy(*object);
    StepFrames(1);
    EXPECT_EQ(socket->disposed, 1);
    const auto queries = http->urls.size();
    // Twelve seconds is longer than the ten that a count query may wait for its HTTP client and
    // than the pause between reconnections, so anything still running would show up as a query or
    // an error.
    StepSeconds(12);
    EXPECT_EQ(http->urls.size(), queries);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << log.Lines(LogLevel::Error)[0];
}

} // namespace
