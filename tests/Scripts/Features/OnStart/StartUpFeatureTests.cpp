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

// Keeps the token of each run, so the size of tokens is the run count. The optional runs list can
// be shared between several features to show their order.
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
    // Tokens compare equal when they come from the same source, so the feature received the
    // caller's token and not a new one.
    EXPECT_TRUE(b->tokens[0] == source.Token());
}

TEST_F(StartUpFeatureTest, DelayedRunsTheFeatureAfterItsGameTimeOnly) {
    auto inner = std::make_shared<RecordingFeature>();
    DelayedStartUpFeature delayed(inner, 4);
    Engine().SetTimeScale(2); // game time runs twice as fast: 2 s of real time
    delayed.Run({});
    // 1.9 s of real time is 3.8 s of game time, just short of the 4; the next step brings it to
    // 4.2.
    StepSeconds(1.9);
    EXPECT_TRUE(inner->tokens.empty());
    StepSeconds(0.2);
    EXPECT_EQ(inner->tokens.size(), 1u);
}

TEST_F(StartUpFeatureTest, DelayedCancelledDuringTheWaitNeverRunsAndLogsNothing) {
    auto inner = std::make_shared<RecordingFeature>();
    CancellationTokenSource source;
    // The feature is a temporary that is gone after this statement, so the wait must not depend on
    // it staying alive.
    DelayedStartUpFeature(inner, 4).Run(source.Token());
    StepSeconds(1);
    source.Cancel();
    // Goes to 6 s in total, well past the moment at which the feature would have run.
    StepSeconds(5);
    EXPECT_TRUE(inner->tokens.empty());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

} // namespace

// The daily-reward offer after start.
#include "Scripts/Features/OnStart/OpenRewardsStartUpFeature.h"
#include "Scripts/UI/Popups/IPopup.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/StubAuth.h"

namespace {

using Features::OnStart::OpenRewardsStartUpFeature;
using UI::Popups::IPopup;

// Runs the offer against fakes: a login result in auth, an answer in rewards, and counters on the
// popup. Tests set these up before Start() or change them during the wait.
class DailyOfferTest : public TestSupport::EngineFixture {
protected:
    // The root's form: the offer delayed 4 s, the popup behind a guard that drops it while one of the group
    // is shown.
    void Start() {
        // The group includes the offered popup itself beside the profile popup, so the guard looks
        // at both before it shows anything.
        auto group = std::make_shared<const std::vector<UI::Popups::PopupPtr>>(
            std::vector<UI::Popups::PopupPtr>{profile, popup});
        auto guarded = std::make_shared<IPopup::SinglePopupGuardDecorator>(
            popup, group, IPopup::SinglePopupGuardDecorator::Strategy::Abort);
        auto offer = std::make_shared<OpenRewardsStartUpFeature>(
            rewards, guarded, Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife));
        // The temporary dies here while its wait runs on, so the wait itself has to keep the offer
        // alive.
        DelayedStartUpFeature(offer, 4).Run(source.Token());
    }

    std::shared_ptr<TestSupport::FakeDailyRewards> rewards = std::make_shared<TestSupport::FakeDailyRewards>();
    std::shared_ptr<TestSupport::FakePopup> popup = std::make_shared<TestSupport::FakePopup>();
    std::shared_ptr<TestSupport::FakePopup> profile = std::make_shared<TestSupport::FakePopup>();
    TestSupport::StubAuth auth;
    std::shared_ptr<Platform::LifeToken> authLife = std::make_shared<Platform::LifeToken>();
    CancellationTokenSource source;
};

TEST_F(DailyOfferTest, AnEarlyLoginAsksAtTheFirstFrameAfterFourSecondsAndOpensThePopup) {
    auth.lastResult = ZuzezNet::LoginResult::Success;
    Start();
    // Stops two frames short of the delay, then passes it by one, which pins the question to the
    // first frame after the 4 s.
    StepSeconds(4 - 2 * Frame);
    EXPECT_EQ(rewards->canClaimCalls, 0);
    StepSeconds(3 * Frame);
    EXPECT_EQ(rewards->canClaimCalls, 1);
    EXPECT_EQ(popup->shows, 1);
    StepSeconds(60);
    EXPECT_EQ(rewards->canClaimCalls, 1); // offered once per run
}

TEST_F(DailyOfferTest, WaitsForTheLoginHoweverLongAndNeverOpensWithoutOne) {
    // A failed login counts as no login, so the offer keeps waiting long after the delay is over.
    auth.lastResult = ZuzezNet::LoginResult::ErrorNoUser;
    Start();
    StepSeconds(30);
    EXPECT_EQ(rewards->canClaimCalls, 0);
    auth.lastResult = ZuzezNet::LoginResult::Success;
    // Once the login succeeds a couple of frames are enough; the 4 s delay does not start again.
    StepFrames(2);
    EXPECT_EQ(rewards->canClaimCalls, 1);
    EXPECT_EQ(popup->shows, 1);
}

TEST_F(DailyOfferTest, NoPopupWhenTheRewardIsClaimedOrAnotherPopupOfTheGroupIsOpen) {
    struct Case {
        const char* name;
        bool canClaim;
        bool profileOpen;
    };
    for (Case c : {Case{"already claimed", false, false}, Case{"profile open", true, true}}) {
        SCOPED_TRACE(c.name);
        // Fresh fakes start the counters from zero for each case. The profile popup is kept, and
        // its shown flag is set anew below.
        rewards = std::make_shared<TestSupport::FakeDailyRewards>();
        popup = std::make_shared<TestSupport::FakePopup>();
        rewards->canClaim = c.canClaim;
        profile->shown = c.profileOpen;
        auth.lastResult = ZuzezNet::LoginResult::Success;
        Start();
        StepSeconds(10);
        // Asked in both cases, so the open profile popup stops only the showing and not the
        // question to the rewards.
        EXPECT_EQ(rewards->canClaimCalls, 1);
        EXPECT_EQ(popup->shows, 0);
    }
}

TEST_F(DailyOfferTest, TheRootsTokenEndsTheWaitQuietly) {
    Start();
    // The delay is over by now, so the cancellation hits the wait for the login and not the delay.
    StepSeconds(5);
    source.Cancel();
    // The login succeeds only after the cancellation, which would trigger the offer if the wait
    // were still running.
    auth.lastResult = ZuzezNet::LoginResult::Success;
    StepSeconds(1);
    EXPECT_EQ(rewards->canClaimCalls, 0);
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

} // namespace
