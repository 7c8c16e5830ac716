// The developer build's own scenes, as its switches open them: the daily-rewards harness against a small game
// server over real loopback sockets, and a game against bots.
#if ZUZEZ_DEVELOPER_BUILD
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "App/Developer/BotGame.h"
#include "App/Developer/DailyRewardsPlaygroundScene.h"
#include "Platform/Storage/Settings.h"
#include "Platform/UI/Text.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/LocalGameStage.h"
#include "TestSupport/Net/OnlineGameServer.h"
#include "TestSupport/UiFixture.h"

namespace {

using TestSupport::Net::OnlineGameServer;

class DailyRewardsPlaygroundSceneTest : public TestSupport::UiFixture {
protected:
    DailyRewardsPlaygroundSceneTest() {
        auto& settings = Platform::Storage::Settings::Instance();
        settings.SetString("GameServerIp", server.Url());
        settings.SetString("HttpApiIp", server.HttpApiUrl());
    }
    // Frames of a millisecond until the condition holds, for at most 20 s of the wall clock: the loopback peers
    // answer on their own threads, and game time crawls meanwhile, so no time-out runs out while they do.
    bool Until(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            StepFrames(1, 0.001);
            std::this_thread::yield();
        }
        return true;
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& line : log.Lines(Platform::LogLevel::Info))
            if (line.rfind("Step ", 0) == 0) steps.push_back(line);
        return steps;
    }
    int Received(int code) const {
        const auto codes = server.ReceivedCodes();
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }

    OnlineGameServer server;
};

TEST_F(DailyRewardsPlaygroundSceneTest, WithAServerThatAnswersEachStepLogsItsStartAndTheValueReceived) {
    server.AnswerDailyRewards();
    server.SetCanClaimReward(true);
    auto& playground = App::Developer::OpenDailyRewardsPlayground(Engine().GetScene());
    ASSERT_TRUE(Until([&] { return Steps().size() == 8; })) << ::testing::PrintToString(Steps());
    const std::vector<std::string> expected{
        "Step start - rewards: []",
        R"(Step finish - rewards: [{"Amount":100},{"Amount":200},{"Amount":300},{"Amount":400},{"Amount":500},{"Amount":600},{"Amount":700}])",
        "Step start - can claim reward: ",
        "Step finish - can claim reward: True",
        "Step start - current reward day: -1",
        "Step finish - current reward day: 2",
        R"(Step start - claim: {"Data":{"Amount":0}})",
        R"(Step finish - claim: {"Data":{"Amount":300}})"};
    EXPECT_EQ(Steps(), expected);
    // A real claim of the plain service: asked once, and nothing else of the game's daily flow runs.
    EXPECT_EQ(Received(60), 1);
    EXPECT_EQ(Received(61), 1);
    EXPECT_EQ(Received(62), 1);
    // The window lists the steps as they come.
    StepFrames(2);
    std::string listed;
    for (auto* root : playground.GameObject().GetScene().Roots())
        for (auto* text : root->GetComponentsInChildren<Platform::UI::Text>())
            if (text->GameObject().Name() == "Steps") listed = text->text;
    EXPECT_NE(listed.find(expected.front()), std::string::npos) << listed;
    EXPECT_NE(listed.find(expected.back()), std::string::npos) << listed;
}

TEST_F(DailyRewardsPlaygroundSceneTest, WithoutAServerTheAmountsFallBackAndCanClaimEndsTheRunAfterItsTimeOut) {
    // Ports nothing listens on: every connection is refused at once.
    auto& settings = Platform::Storage::Settings::Instance();
    settings.SetString("GameServerIp", "ws://127.0.0.1:1/");
    settings.SetString("HttpApiIp", "http://127.0.0.1:1/");
    App::Developer::OpenDailyRewardsPlayground(Engine().GetScene());
    ASSERT_TRUE(Until([&] { return Steps().size() >= 2; })) << ::testing::PrintToString(Steps());
    EXPECT_EQ(
        Steps()[1],
        R"(Step finish - rewards: [{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0}])");
    StepSeconds(9.5, 0.1);
    EXPECT_EQ(Steps().size(), 3u); // can-claim waits for its 10 s
    StepSeconds(1, 0.1);
    EXPECT_EQ(Steps(), (std::vector<std::string>{Steps()[0], Steps()[1], "Step start - can claim reward: ",
                                                 "Step finish - can claim reward: "}));
}

TEST(DeveloperBotGameTest, TheSwitchDealsAGameAgainstTheBotsAtOnce) {
    TestSupport::TempFolder data;
    ::setenv("ZUZEZ_DATA_DIR", data.Path().c_str(), 1);
    {
        Platform::Engine engine;
        engine.SetBackend(std::make_shared<Platform::Desktop::HeadlessBackend>());
        App::Developer::OpenBotGame(engine.GetScene(), 2);
        for (int i = 0; i < 3; ++i)
            engine.Step(1.0 / 60);
        auto* stage = engine.GetScene().FindComponent<Gameplay::GameplayAdapter::Debugging::LocalGameStage>();
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(stage->Adapter(), nullptr);
        EXPECT_NE(stage->Content(), nullptr);
    }
}

} // namespace
#endif
