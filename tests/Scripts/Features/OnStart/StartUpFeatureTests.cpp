// The start-up features that combine and delay others.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Tasks/Cancellation.h"
#include "Scripts/Features/OnStart/DelayedStartUpFeature.h"
#include "Scripts/Features/OnStart/SeveralStartUpFeature.h"
#include "TestSupport/EngineFixture.h"

namespace {

using Features::OnStart::DelayedStartUpFeature;
using Features::OnStart::IStartUpFeature;
using Features::OnStart::SeveralStartUpFeature;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::CancellationTokenSource;

struct RecordingFeature final : IStartUpFeature {
    explicit RecordingFeature(std::vector<int>* runs = nullptr, int id = 0) : runs(runs), id(id) {}
    void Run(CancellationToken token) override {
        tokens.push_back(token);
        if (runs) runs->push_back(id);
    }
    std::vector<int>* runs;
    int id;
    std::vector<CancellationToken> tokens;
};

class StartUpFeatureTest : public TestSupport::EngineFixture {};

TEST_F(StartUpFeatureTest, SeveralRunsEachInOrderWithTheSameToken) {
    std::vector<int> runs;
    auto a = std::make_shared<RecordingFeature>(&runs, 1);
    auto b = std::make_shared<RecordingFeature>(&runs, 2);
    CancellationTokenSource source;
    SeveralStartUpFeature({a, b}).Run(source.Token());
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));
    ASSERT_EQ(b->tokens.size(), 1u);
    EXPECT_TRUE(b->tokens[0] == source.Token());
}

TEST_F(StartUpFeatureTest, DelayedRunsTheFeatureAfterItsGameTimeOnly) {
    auto inner = std::make_shared<RecordingFeature>();
    DelayedStartUpFeature delayed(inner, 4);
    Engine().SetTimeScale(2); // game time runs twice as fast: 2 s of real time
    delayed.Run({});
    StepSeconds(1.9);
    EXPECT_TRUE(inner->tokens.empty());
    StepSeconds(0.2);
    EXPECT_EQ(inner->tokens.size(), 1u);
}

TEST_F(StartUpFeatureTest, DelayedCancelledDuringTheWaitNeverRunsAndLogsNothing) {
    auto inner = std::make_shared<RecordingFeature>();
    CancellationTokenSource source;
    DelayedStartUpFeature(inner, 4).Run(source.Token());
    StepSeconds(1);
    source.Cancel();
    StepSeconds(5);
    EXPECT_TRUE(inner->tokens.empty());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

} // namespace
