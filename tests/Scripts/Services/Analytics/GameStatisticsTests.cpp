/*
 * Calls the static event senders of GameStatistics and compares what reaches two recording SDKs,
 * analytics and attribution. The fixture installs the recorders before a component is added,
 * because adding the first component already starts the analytics SDK and sends an event.
 * Analytics receives typed parameters and attribution the same ones as text, so the event table
 * lists both forms. The senders share state that lasts as long as one engine: the account handle,
 * the last started game and the installed SDKs. One test therefore drops the engine and builds
 * another, and a second fixture uses the real account service to see what happens when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "../Net/Auths/AuthFixture.h"
#include "Platform/Core/Application.h"
#include "Platform/Net/NetOptions.h"
#include "Platform/Services/Analytics.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/StubAuth.h"

using Platform::Services::AnalyticsParams;
using Platform::Services::AttributionParams;
using Platform::Services::RecordingAnalyticsSdk;
using Platform::Services::RecordingAttributionSdk;

namespace {

// Relies on the base fixture having an engine running before this constructor's body: the SDK
// slots belong to the engine, and reaching them without one throws.
class GameStatisticsTest : public TestSupport::EngineFixture {
protected:
    // Both pointers are already filled here, since member initialisers run before the constructor
    // body even though the members are declared further down.
    GameStatisticsTest() {
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() = attribution;
    }

    // Adding the component sends "session_started" before Construct hands over the account, so
    // that event carries the device identifier and not an account id. Tests that count events must
    // include it.
    GameStatistics& Start() {
        auto& statistics = Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>();
        statistics.Construct(auth.Handle());
        return statistics;
    }
    // At least one event must have been recorded: back() on an empty vector is undefined. Tests
    // that may have recorded nothing look at the events list itself.
    const RecordingAnalyticsSdk::Event& LastAnalytics() const { return analytics->events.back(); }
    const RecordingAttributionSdk::Event& LastAttribution() const { return attribution->events.back(); }

    std::shared_ptr<RecordingAnalyticsSdk> analytics = std::make_shared<RecordingAnalyticsSdk>();
    std::shared_ptr<RecordingAttributionSdk> attribution = std::make_shared<RecordingAttributionSdk>();
    // The id is read when an event is sent, not in Construct, so a test may set it after Start.
    TestSupport::StubAuth auth;
};

TEST_F(GameStatisticsTest, FirstInstanceStartsTheSdkAndEveryInstanceSendsSessionStarted) {
    const std::string device = Platform::Application::DeviceUniqueIdentifier();
    Start();
    // The key is checked by its form only: 32 characters, all of them lowercase hexadecimal
    // digits.
    EXPECT_EQ(analytics->apiKey.size(), 32u);
    EXPECT_EQ(analytics->apiKey.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(analytics->sessionEvents);
    EXPECT_TRUE(analytics->logging);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(LastAnalytics(), (RecordingAnalyticsSdk::Event{"session_started", {{"user_id", device}}}));
    EXPECT_EQ(LastAttribution(), (RecordingAttributionSdk::Event{"session_started", {{"user_id", device}}}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Game statistics initted"});

    // A second instance sends its own "session_started" and then goes; the SDK is not started again.
    analytics->apiKey.clear();
    // The key cleared above serves as a probe, because another start would fill it again. The new
    // object is already marked destroyed when AddComponent returns, with no frame stepped in
    // between.
    auto& second = Engine().GetScene().CreateObject("Second").AddComponent<GameStatistics>();
    EXPECT_TRUE(second.GameObject().IsDestroyed());
    EXPECT_TRUE(analytics->apiKey.empty());
    EXPECT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(attribution->events.size(), 2u);
}

TEST_F(GameStatisticsTest, NothingIsSentBeforeTheComponentExists) {
    // The recorders are in place but no component was added, so the senders must return quietly,
    // neither throwing nor recording.
    GameStatistics::AdShown();
    GameStatistics::ProfileEditedEvent();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(attribution->events.empty());
}

// The statistics, the SDKs and the network options belong to one engine: while none runs the senders send
// nothing, and the next engine of the process starts clean.
TEST_F(GameStatisticsTest, TheNextEngineStartsClean) {
    using Platform::Net::NetOptions;
    Start();
    auth.id = 7;
    NetOptions::SetExtraCaFile(data.File("ca.pem"));
    NetOptions::SetHttpTimeouts(1, 2);
    NetOptions::SetHttpMaxResponseBytes(10);
    // Leaves an online game with 4 players behind, so the end of the test can show that the next
    // engine does not inherit it.
    GameStatistics::GameStartedEvent(GameStatistics::GameType::online, 4, true, true, 0);
    const auto sent = analytics->events.size();

    // The recorder outlives the engine because the fixture holds its own shared pointer to it, so
    // its events can still be counted below.
    engine.reset();
    GameStatistics::GetPresent(5);
    GameStatistics::GameStartedEvent(GameStatistics::GameType::single, 2, false, false, 0);
    GameStatistics::GameFinishedEvent();
    GameStatistics::SendEvent("custom");
    EXPECT_EQ(analytics->events.size(), sent);
    // Without an engine the SDK slots and the option setters throw, while the senders above return
    // silently. Reading NetOptions::Current stays possible and gives the defaults, as the loop
    // below checks.
    EXPECT_THROW(Platform::Services::AnalyticsServices::Analytics(), System::InvalidOperationException);
    EXPECT_THROW(NetOptions::SetExtraCaFile("other.pem"), System::InvalidOperationException);
    EXPECT_THROW(NetOptions::SetHttpTimeouts(3, 4), System::InvalidOperationException);
    EXPECT_THROW(NetOptions::SetHttpMaxResponseBytes(1), System::InvalidOperationException);

    // The first pass runs with no engine and the second in a new one. Both must read the defaults,
    // not the timeouts 1 and 2 or the limit 10 set at the top. The engine made in the second pass
    // is used by the rest of the test.
    for (bool running : {false, true}) {
        if (running) engine.emplace();
        const auto options = NetOptions::Current();
        EXPECT_EQ(options.extraCaFile, "") << running;
        EXPECT_EQ(options.httpConnectTimeoutSeconds, NetOptions::DefaultHttpConnectTimeoutSeconds) << running;
        EXPECT_EQ(options.httpStallTimeoutSeconds, NetOptions::DefaultHttpStallTimeoutSeconds) << running;
        EXPECT_EQ(options.httpMaxResponseBytes, NetOptions::DefaultHttpMaxResponseBytes) << running;
    }

    // The new engine has its own file SDKs until a test replaces them.
    auto& installed = Platform::Services::AnalyticsServices::Analytics();
    EXPECT_NE(dynamic_cast<Platform::Services::FileAnalyticsSdk*>(installed.get()), nullptr);
    EXPECT_NE(dynamic_cast<Platform::Services::FileAttributionSdk*>(
                  Platform::Services::AnalyticsServices::Attribution().get()),
              nullptr);
    auto fresh = std::make_shared<RecordingAnalyticsSdk>();
    // installed is a reference to the engine's own slot, so this assignment replaces the SDK that
    // the senders use.
    installed = fresh;
    Platform::Services::AnalyticsServices::Attribution() = std::make_shared<RecordingAttributionSdk>();

    // Nothing is sent before this engine's first instance, and the old engine's account is forgotten.
    GameStatistics::AdShown();
    EXPECT_TRUE(fresh->events.empty());
    // GetPresent needs the account id, so in a running engine without an account it throws even
    // before a component exists, where AdShown just sends nothing.
    EXPECT_THROW(GameStatistics::GetPresent(1), System::NullReferenceException);

    // Its first instance starts the SDK again; the old engine's game is forgotten.
    engine->GetScene().CreateObject("Analytics").AddComponent<GameStatistics>();
    EXPECT_EQ(fresh->apiKey.size(), 32u);
    // GameFinishedEvent takes no arguments and reports the game remembered from the last start.
    // None was started in this engine, so the status is empty and the numbers are 0.
    GameStatistics::GameFinishedEvent();
    EXPECT_EQ(fresh->events.back(),
              (RecordingAnalyticsSdk::Event{"game_finished",
                                            {{"user_id", Platform::Application::DeviceUniqueIdentifier()},
                                             {"game_status", std::string()},
                                             {"players_count", 0},
                                             {"transferability", 0},
                                             {"atack_one", 0}}}));
}

TEST_F(GameStatisticsTest, EventsCarryTheirParametersInOrderWithTheirTypes) {
    const std::string device = Platform::Application::DeviceUniqueIdentifier();
    Start();
    auth.id = 42;

    // One row of the table: the call to make and what each SDK must have received from it. The
    // event name is stored once, in the analytics part, because both SDKs get the same name.
    struct Case {
        std::function<void()> send;
        RecordingAnalyticsSdk::Event analytics;
        AttributionParams texts;
    };
    // The order of rows matters: GameFinishedEvent repeats the game of the row before it, here the
    // fake one with 3 players. Search events send their flags as booleans, which become "True" and
    // "False" as text, while started games send 1 and 0. A bet of 0 leaves player_bet out and a
    // bet of 500 adds it as the last parameter. Searches and presents carry the account id 42;
    // game and profile events carry the device identifier.
    const Case cases[] = {
        {[] { GameStatistics::GameSearchStartedEvent(4, true, false, 0); },
         {"game_search_started",
          {{"user_id", 42}, {"players_count", 4}, {"transferability", true}, {"atack_one", false}}},
         {{"user_id", "42"}, {"players_count", "4"}, {"transferability", "True"}, {"atack_one", "False"}}},
        {[] { GameStatistics::GameSearchStartedEvent(2, false, true, 500); },
         {"game_search_started",
          {{"user_id", 42},
           {"players_count", 2},
           {"transferability", false},
           {"atack_one", true},
           {"player_bet", 500}}},
         {{"user_id", "42"},
          {"players_count", "2"},
          {"transferability", "False"},
          {"atack_one", "True"},
          {"player_bet", "500"}}},
        {[] { GameStatistics::GameStartedEvent(GameStatistics::GameType::fake, 3, true, false, 0); },
         {"game_started",
          {{"user_id", device},
           {"game_status", "fake"},
           {"players_count", 3},
           {"transferability", 1},
           {"atack_one", 0}}},
         {{"user_id", device},
          {"game_status", "fake"},
          {"players_count", "3"},
          {"transferability", "1"},
          {"atack_one", "0"}}},
        {[] { GameStatistics::GameFinishedEvent(); },
         {"game_finished",
          {{"user_id", device},
           {"game_status", "fake"},
           {"players_count", 3},
           {"transferability", 1},
           {"atack_one", 0}}},
         {{"user_id", device},
          {"game_status", "fake"},
          {"players_count", "3"},
          {"transferability", "1"},
          {"atack_one", "0"}}},
        {[] { GameStatistics::GameStartedEvent(GameStatistics::GameType::online, 4, false, true, 1000); },
         {"game_started",
          {{"user_id", device},
           {"game_status", "online"},
           {"players_count", 4},
           {"transferability", 0},
           {"atack_one", 1},
           {"player_bet", 1000}}},
         {{"user_id", device},
          {"game_status", "online"},
          {"players_count", "4"},
          {"transferability", "0"},
          {"atack_one", "1"},
          {"player_bet", "1000"}}},
        {[] { GameStatistics::AdShown(); }, {"ad_shown", {}}, {}},
        {[] { GameStatistics::GetPresent(300); },
         {"present", {{"id", 42}, {"money", 300}}},
         {{"id", "42"}, {"money", "300"}}},
        {[] { GameStatistics::ProfileEditedEvent(); },
         {"profile_edited", {{"user_id", device}}},
         {{"user_id", device}}},
    };
    for (const auto& c : cases) {
        c.send();
        EXPECT_EQ(LastAnalytics(), c.analytics) << c.analytics.name;
        EXPECT_EQ(LastAttribution(), (RecordingAttributionSdk::Event{c.analytics.name, c.texts})) << c.analytics.name;
    }
    // The extra 1 is the "session_started" event from Start. With 8 rows the total is 9, so a row
    // that sent two events would fail here although its last event matched.
    EXPECT_EQ(analytics->events.size(), 1u + std::size(cases));
    // Only the searches and the started games write a log line; the finished game, the ad, the
    // present and the profile edit add none.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Game statistics initted", "GStat: Searched game with 4 players",
                                                     "GStat: Searched game with 2 players",
                                                     "GStat: started fake game with 3 players",
                                                     "GStat: started online game with 4 players"}));
}

TEST_F(GameStatisticsTest, AccountIdWithoutAnAccountServiceIsANullReference) {
    // Added without Construct, so there is no account to ask. "session_started" still goes out
    // because it uses the device identifier; only the events that carry the account id throw.
    Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>();
    EXPECT_THROW(GameStatistics::GetPresent(1), System::NullReferenceException);
    EXPECT_THROW(GameStatistics::GameSearchStartedEvent(2, false, false, 0), System::NullReferenceException);
}

TEST_F(GameStatisticsTest, BothFileSinksWriteTheEventAsJsonLines) {
    // Both sinks write to this one file, so the order of its lines also shows the order of
    // sending: for each event analytics comes first, then attribution.
    auto file = std::make_shared<Platform::Services::JsonLinesFile>(data.File("analytics.jsonl"));
    Platform::Services::AnalyticsServices::Analytics() = std::make_shared<Platform::Services::FileAnalyticsSdk>(file);
    Platform::Services::AnalyticsServices::Attribution() =
        std::make_shared<Platform::Services::FileAttributionSdk>(file);
    // Start must come after both slots are replaced, since it causes the init line and the first
    // event, which would otherwise go to the recorders.
    Start();
    auth.id = 7;
    GameStatistics::GameSearchStartedEvent(4, true, false, 0);
    // Flushed before the file is opened a second time, so that the reader finds the lines written
    // so far.
    file->Flush();
    std::ifstream in(file->Path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string device = Platform::Application::DeviceUniqueIdentifier();
    // The init line gives the key's length and not the key, and attribution has no such line. The
    // same search shows both formats: 7 and true are a JSON number and boolean for analytics, and
    // the strings "7" and "True" for attribution.
    EXPECT_EQ(
        text.str(),
        "{\"sdk\":\"analytics\",\"init\":true,\"key_length\":32}\n"
        "{\"sdk\":\"analytics\",\"event\":\"session_started\",\"params\":{\"user_id\":\"" +
            device +
            "\"}}\n"
            "{\"sdk\":\"attribution\",\"event\":\"session_started\",\"params\":{\"user_id\":\"" +
            device +
            "\"}}\n"
            "{\"sdk\":\"analytics\",\"event\":\"game_search_started\",\"params\":{\"user_id\":7,\"players_count\":4,"
            "\"transferability\":true,\"atack_one\":false}}\n"
            "{\"sdk\":\"attribution\",\"event\":\"game_search_started\",\"params\":{\"user_id\":\"7\","
            "\"players_count\":\"4\",\"transferability\":\"True\",\"atack_one\":\"False\"}}\n");
}

// The account service is a scene component: held weakly, it is never reached once destroyed.
class GameStatisticsAccountTest : public TestSupport::AuthFixture {
protected:
    // The attribution recorder is not kept in a member because the test never reads it; the slot's
    // shared pointer owns it.
    GameStatisticsAccountTest() {
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() = std::make_shared<RecordingAttributionSdk>();
    }
    std::shared_ptr<RecordingAnalyticsSdk> analytics = std::make_shared<RecordingAnalyticsSdk>();
};

TEST_F(GameStatisticsAccountTest, AccountIdComesFromTheLiveAccountServiceOnly) {
    // The login comes first so that the service has an account id to give: the event below expects
    // 7.
    LoggedInAsGuest();
    Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>().Construct(Platform::RefOf(auth));
    GameStatistics::GetPresent(50);
    EXPECT_EQ(analytics->events.back(), (RecordingAnalyticsSdk::Event{"present", {{"id", 7}, {"money", 50}}}));
    Engine().GetScene().Destroy(auth->GameObject());
    // A frame is stepped before the next send, so the check does not depend on whether Destroy
    // acts at once or at the end of a frame.
    StepFrames(1);
    EXPECT_THROW(GameStatistics::GetPresent(50), System::NullReferenceException);
}

} // namespace
