/*
 * Checks the daily reward services from the network core up to the decorators around it. A query
 * sends a request code and completes on a frame after the matching reply, while the amounts come
 * over HTTP. The decorators refresh the balance after a successful claim and open a review popup
 * when the day last read was 1. An in-memory version and a step-by-step playground run are covered
 * too. Most tests start a task, feed in a reply or step time, and then read the task.
 */
#include <gtest/gtest.h>

#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Features/DailyRewards/Core/NetDailyRewardsCore.h"
#include "Scripts/Features/DailyRewards/MemoryDailyRewards.h"
#include "Scripts/Features/DailyRewards/NetDailyRewards.h"
#include "Scripts/Features/DailyRewards/ReviewPopupDailyRewards.h"
#include "Scripts/Features/DailyRewards/UpdateSelfMoneyDailyRewards.h"
#include "Scripts/Services/Net/Config/NetConfigObject.h"
#include "Scripts/UI/Popups/PopupExtensions.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/Net/FakeTransport.h"

namespace {

using namespace Features::DailyRewards;
using Claimed = Utils::Result<RewardAmount>;
using ZuzezNet::ClientMessageCode;
using ZuzezNet::ServerMessageCode;

// Gives a fixed text for a successful result, so a comparison with an expected error fails with a
// readable message instead of a null access.
std::string ErrorText(const Claimed& r) {
    auto* e = r.As<Claimed::Error>();
    return e ? System::MessageOf(e->Exception) : "(success)";
}

class DailyRewardsTest : public TestSupport::EngineFixture {
protected:
    // The body runs after all members are built, so http already exists here although it is
    // declared further down.
    DailyRewardsTest() { net.httpClient = http; }

    NetDailyRewards Rewards() { return NetDailyRewards(core, net.Handle(), config); }
    std::vector<ClientMessageCode> Sent() const {
        std::vector<ClientMessageCode> codes;
        for (auto& r : net.requests)
            codes.push_back(r.code);
        return codes;
    }

    TestSupport::FakeNetApi net;
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    NetConfigObject config{"ws://game", "http://avatars", "http://api"};
    // Has to stay below net, because members are built in order of declaration and this one takes
    // net's handle. One core serves every Rewards() call.
    std::shared_ptr<Core::NetDailyRewardsCore> core = std::make_shared<Core::NetDailyRewardsCore>(net.Handle());
};

TEST_F(DailyRewardsTest, EachQuerySendsItsRequestAndAnswersWithItsReply) {
    auto rewards = Rewards();
    // All three queries are open before the first reply arrives, which shows that each one waits
    // for its own message code and does not take another's value.
    auto day = rewards.CurrentRewardDayAsync({});
    auto canClaim = rewards.CanClaimAsync({});
    auto claim = rewards.ClaimTodayRewardAsync({});
    EXPECT_EQ(Sent(), (std::vector{ClientMessageCode::RequestCurrentRewardDay, ClientMessageCode::RequestCanClaimReward,
                                   ClientMessageCode::RequestDailyReward}));
    for (auto& r : net.requests)
        EXPECT_TRUE(r.payload.empty());
    net.Receive(ServerMessageCode::RewardDay, ZuzezNet::IntData(8));
    net.Receive(ServerMessageCode::CanClaimReward, ZuzezNet::IntData(1));
    net.Receive(ServerMessageCode::DailyRewarded, ZuzezNet::IntData(250));
    EXPECT_FALSE(day.IsCompleted()); // replies are seen on the next frame
    StepFrames(1);
    EXPECT_EQ(day.Result(), 8);
    EXPECT_TRUE(canClaim.Result());
    EXPECT_EQ(claim.Result(), Claimed::MakeSuccess(RewardAmount(250)));
}

TEST_F(DailyRewardsTest, CanClaimIsTrueOnlyForOne) {
    auto rewards = Rewards();
    // Just the value 1 means yes; 2 and -1 are not taken as true. Stepping a frame in each round
    // ends one query before the next begins.
    for (auto [value, expected] : {std::pair{1, true}, {2, false}, {0, false}, {-1, false}}) {
        auto canClaim = rewards.CanClaimAsync({});
        net.Receive(ServerMessageCode::CanClaimReward, ZuzezNet::IntData(value));
        StepFrames(1);
        EXPECT_EQ(canClaim.Result(), expected) << value;
    }
}

// A refusal arrives as an amount of 0. It becomes an error result inside a completed task, so
// callers must look at the result and not wait for an exception.
TEST_F(DailyRewardsTest, ClaimAnsweredWithZeroIsCannotClaim) {
    auto rewards = Rewards();
    auto claim = rewards.ClaimTodayRewardAsync({});
    net.Receive(ServerMessageCode::DailyRewarded, ZuzezNet::IntData(0));
    StepFrames(1);
    EXPECT_EQ(ErrorText(claim.Result()), "Cannot claim reward");
}

// Each query sends its own request, but replies are not paired with them. Both arrive within one
// frame, 0 and then 1, and on the next frame both queries read the latest value, which gives true
// twice.
TEST_F(DailyRewardsTest, OverlappingQueriesShareOneReplyAndGetTheLastValue) {
    auto rewards = Rewards();
    auto first = rewards.CanClaimAsync({});
    auto second = rewards.CanClaimAsync({});
    EXPECT_EQ(net.requests.size(), 2u);
    net.Receive(ServerMessageCode::CanClaimReward, ZuzezNet::IntData(0));
    net.Receive(ServerMessageCode::CanClaimReward, ZuzezNet::IntData(1));
    StepFrames(1);
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
}

TEST_F(DailyRewardsTest, NoReplyTimesOutAfterTenSecondsOfGameTime) {
    auto rewards = Rewards();
    auto day = rewards.CurrentRewardDayAsync({});
    // The two steps enclose the limit: at 9.9 s the task is still open, at 10.1 s it has failed.
    StepSeconds(9.9);
    EXPECT_FALSE(day.IsCompleted());
    StepSeconds(0.2);
    ASSERT_TRUE(day.IsFaulted());
    EXPECT_TRUE(System::Holds<System::TimeoutException>(day.Exception()));
}

TEST_F(DailyRewardsTest, ASecondCoreOnOneServerClientIsRefused) {
    try {
        // The fixture's core has already subscribed, so this constructor throws. FAIL is reached
        // only if it does not.
        Core::NetDailyRewardsCore second(net.Handle());
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) { EXPECT_STREQ(e.what(), "Already subscribed on RewardDay"); }
}

TEST_F(DailyRewardsTest, ShowPopupMessageRaisesOnlyForListeners) {
    net.Receive(ServerMessageCode::ShowDailyRewardPopup, ZuzezNet::EmptyData()); // nobody listens: nothing
    int raised = 0;
    auto sub = core->ShowDailyRewardPopup().Subscribe([&] { ++raised; });
    // The payload does not matter: a number raises the event just as an empty message would. The
    // count of 1 also shows that the earlier message is not kept for late listeners.
    net.Receive(ServerMessageCode::ShowDailyRewardPopup, ZuzezNet::IntData(5));
    EXPECT_EQ(raised, 1);
}

TEST_F(DailyRewardsTest, AmountsComeFromTheJoinedAddressWithKeysInAnyCase) {
    struct Case {
        std::optional<std::string> base;
        std::string url;
    };
    for (const Case& c : {Case{"http://api", "http://api/RewardsByDays"},
                          Case{"http://api/", "http://api/RewardsByDays"}, Case{"", "RewardsByDays"}}) {
        config.httpApiIp = c.base;
        // The key is written in lower case and stands beside an unrelated one, so reading must
        // ignore case and skip unknown keys.
        http->bodies.insert_or_assign(c.url, std::string(R"({"other":1,"rewardsbydays":[10,20,30]})"));
        auto amounts = Rewards().RewardsByDaysAsync({});
        ASSERT_TRUE(amounts.IsCompleted()) << c.url;
        EXPECT_EQ(amounts.Result(), (std::vector{RewardAmount(10), RewardAmount(20), RewardAmount(30)}));
        EXPECT_EQ(http->urls.back(), c.url);
    }
}

TEST_F(DailyRewardsTest, FailedAmountsQueryGivesSevenZerosAndLogsTheAddress) {
    // Makes sure the fake has no body for this address, which it answers with a 404. Such a
    // failure does not fail the task: the caller gets seven zeros and the log gets one error line.
    http->bodies.erase("http://api/RewardsByDays");
    auto amounts = Rewards().RewardsByDaysAsync({});
    EXPECT_EQ(amounts.Result(), std::vector<RewardAmount>(7, RewardAmount(0)));
    auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot fetch data from: http://api/RewardsByDays"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("net error is : HTTP/1.1 404 Not Found"), std::string::npos) << errors[0];
}

TEST_F(DailyRewardsTest, BrokenAmountsBodyOrNoClientFailsTheTask) {
    // Five ways to be unreadable: no JSON at all, a JSON null, a missing key, a null list and an
    // array where an object is expected. Unlike a 404, an answer with such a body fails the task
    // and gives no zeros.
    for (std::string body : {"not json", "null", R"({"Days":[1]})", R"({"RewardsByDays":null})", "[1,2]"}) {
        http->bodies.insert_or_assign("http://api/RewardsByDays", std::string(body));
        EXPECT_TRUE(Rewards().RewardsByDaysAsync({}).IsFaulted()) << body;
    }
    // Without a client the call itself still returns; the null reference error is kept in the
    // task.
    net.httpClient = nullptr;
    auto amounts = Rewards().RewardsByDaysAsync({});
    ASSERT_TRUE(amounts.IsFaulted());
    EXPECT_TRUE(System::Holds<System::NullReferenceException>(amounts.Exception()));
}

struct CountingMoney : Features::MoneyBalance::ISelfMoney {
    Platform::Reactive::ReactiveProperty<std::int32_t> amount{0};
    int updates = 0;
    Platform::Reactive::IReadOnlyReactiveProperty<std::int32_t>& Amount() override { return amount; }
    void RequestUpdate() override { ++updates; }
};

TEST_F(DailyRewardsTest, BalanceIsRefreshedOnlyAfterASuccessfulClaim) {
    auto origin = std::make_shared<TestSupport::FakeDailyRewards>();
    auto money = std::make_shared<CountingMoney>();
    UpdateSelfMoneyDailyRewards rewards(origin, money);
    // An amount of 0 makes the fake refuse the claim, so the balance must stay untouched. With 300
    // the claim succeeds and the counter goes from 0 to 1.
    origin->claimAmount = 0;
    EXPECT_EQ(ErrorText(rewards.ClaimTodayRewardAsync({}).Result()), "Cannot claim reward");
    EXPECT_EQ(money->updates, 0);
    origin->claimAmount = 300;
    EXPECT_EQ(rewards.ClaimTodayRewardAsync({}).Result(), Claimed::MakeSuccess(RewardAmount(300)));
    EXPECT_EQ(money->updates, 1);
    // Queries other than the claim go straight through to the wrapped object.
    origin->day = 4;
    EXPECT_EQ(rewards.CurrentRewardDayAsync({}).Result(), 4);
}

// The root's chain: review popup behind a 5-second delay and a guard that waits for its group.
class ReviewChainTest : public TestSupport::EngineFixture {
protected:
    ReviewChainTest() {
        using ::UI::Popups::PopupExtensions;
        auto group = std::make_shared<const std::vector<::UI::Popups::PopupPtr>>(
            std::vector<::UI::Popups::PopupPtr>{review, other});
        // The order of wrapping matters: the delay is outside and the guard inside, so the group
        // is looked at after the five seconds are over. The other way round, the five seconds
        // would start only when the group is closed.
        auto delayed = PopupExtensions::WithOpenDelay(
            PopupExtensions::WithSinglePopupGuard(review, group,
                                                  ::UI::Popups::IPopup::SinglePopupGuardDecorator::Strategy::Wait),
            5);
        // The review decorator is outermost, so it sees the result after the balance step has
        // handled the claim.
        chain = std::make_shared<ReviewPopupDailyRewards>(std::make_shared<UpdateSelfMoneyDailyRewards>(origin, money),
                                                          delayed, destroy.Token());
    }
    struct Money : Features::MoneyBalance::ISelfMoney {
        Platform::Reactive::ReactiveProperty<std::int32_t> amount{0};
        std::vector<std::string>* calls;
        // Writes into the fixture's list, so calls has to be declared before money, which takes
        // its address.
        explicit Money(std::vector<std::string>* calls) : calls(calls) {}
        Platform::Reactive::IReadOnlyReactiveProperty<std::int32_t>& Amount() override { return amount; }
        void RequestUpdate() override { calls->push_back("balance"); }
    };
    std::vector<std::string> calls;
    std::shared_ptr<TestSupport::FakeDailyRewards> origin = std::make_shared<TestSupport::FakeDailyRewards>();
    std::shared_ptr<Money> money = std::make_shared<Money>(&calls);
    std::shared_ptr<TestSupport::FakePopup> review = std::make_shared<TestSupport::FakePopup>();
    std::shared_ptr<TestSupport::FakePopup> other = std::make_shared<TestSupport::FakePopup>();
    Platform::Tasks::CancellationTokenSource destroy;
    std::shared_ptr<ReviewPopupDailyRewards> chain;
};

TEST_F(ReviewChainTest, ClaimOnDayOneOpensTheReviewFiveSecondsLaterOnceTheGroupIsClosed) {
    // The second round runs at five times the speed to show that the delay counts game time: 4.9 s
    // of it then take 0.98 s of stepping.
    for (float scale : {1.f, 5.f}) {
        Engine().SetTimeScale(scale);
        origin->day = 1;
        origin->canClaim = true;
        // The fixture lives through both rounds, so what the first one left in the popup is reset
        // here.
        review->shown = false;
        review->shows = 0;
        // The day must be read through the chain, which remembers it for the later claim. Setting
        // it on the origin alone would open no review.
        EXPECT_EQ(chain->CurrentRewardDayAsync({}).Result(), 1);
        auto claim = chain->ClaimTodayRewardAsync({});
        ASSERT_TRUE(claim.IsCompleted()); // the caller has its result before the popup opens
        EXPECT_EQ(claim.Result(), Claimed::MakeSuccess(RewardAmount(100)));
        EXPECT_EQ(calls, std::vector<std::string>{"balance"});
        calls.clear();
        other->shown = true;
        StepSeconds(4.9 / scale);
        EXPECT_EQ(review->shows, 0);
        // Now 5.9 s have passed and the delay is over, so the open popup of the group is all that
        // holds the review back.
        StepSeconds(1.0 / scale);
        EXPECT_EQ(review->shows, 0) << "waits while another popup of the group is open";
        other->Close();
        // Two frames are enough after the close, so the wait does not begin another delay.
        StepFrames(2);
        EXPECT_EQ(review->shows, 1) << scale;
    }
}

TEST_F(ReviewChainTest, NoReviewForOtherDaysNoDayReadOrAFailedClaim) {
    auto claimAndWait = [&] {
        auto claim = chain->ClaimTodayRewardAsync({});
        // Six seconds outlast the delay of five, so zero shows at the end means no review was
        // opened, not that it is still to come.
        StepSeconds(6);
        return claim.Result();
    };
    EXPECT_TRUE(claimAndWait().Is<Claimed::Success>()); // no day read yet: 0
    origin->day = 8;
    (void)chain->CurrentRewardDayAsync({}).Result();
    claimAndWait();
    origin->day = 1;
    (void)chain->CurrentRewardDayAsync({}).Result();
    // The day is 1 here, so the failed claim is the single reason for no review.
    origin->claimAmount = 0;
    EXPECT_EQ(ErrorText(claimAndWait()), "Cannot claim reward");
    EXPECT_EQ(review->shows, 0);
    // Three claims leave two entries, because the refused one does not refresh the balance.
    EXPECT_EQ(calls, (std::vector<std::string>{"balance", "balance"}));
}

TEST_F(ReviewChainTest, DestroyTokenEndsAWaitingReviewQuietly) {
    origin->day = 1;
    (void)chain->CurrentRewardDayAsync({}).Result();
    (void)chain->ClaimTodayRewardAsync({});
    // Cancelled while the five seconds are still running. The popup stays closed and no error is
    // logged, so the cancellation ends within the chain.
    destroy.Cancel();
    StepSeconds(6);
    EXPECT_EQ(review->shows, 0);
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

class MemoryDailyRewardsTest : public TestSupport::EngineFixture {};

TEST_F(MemoryDailyRewardsTest, FirstClaimAfterHalfASecondThenAlreadyClaimed) {
    // The day is an index that starts at zero: day 1 of the list 10, 20, 30 pays 20. The false
    // says that today's reward is not yet claimed.
    MemoryDailyRewards rewards({RewardAmount(10), RewardAmount(20), RewardAmount(30)}, 1, false);
    EXPECT_TRUE(rewards.CanClaimAsync({}).Result());
    EXPECT_EQ(rewards.CurrentRewardDayAsync({}).Result(), 1);
    auto claim = rewards.ClaimTodayRewardAsync({});
    // The steps of 0.45 and 0.1 s enclose the half second that a claim takes.
    StepSeconds(0.45);
    EXPECT_FALSE(claim.IsCompleted());
    StepSeconds(0.1);
    EXPECT_EQ(claim.Result(), Claimed::MakeSuccess(RewardAmount(20)));
    EXPECT_FALSE(rewards.CanClaimAsync({}).Result());
    // The repeated claim completes as well, with an error result and without an exception.
    auto second = rewards.ClaimTodayRewardAsync({});
    StepSeconds(0.6);
    EXPECT_EQ(ErrorText(second.Result()), "Already claimed");
}

TEST_F(MemoryDailyRewardsTest, DayOutsideTheListIsAnIndexError) {
    // With one amount in the list, index 3 is past its end. The error is kept in the task and does
    // not leave the call.
    MemoryDailyRewards rewards({RewardAmount(10)}, 3, false);
    auto claim = rewards.ClaimTodayRewardAsync({});
    StepSeconds(0.6);
    ASSERT_TRUE(claim.IsFaulted());
    EXPECT_TRUE(System::Holds<System::IndexOutOfRangeException>(claim.Exception()));
}

TEST_F(MemoryDailyRewardsTest, CancelledClaimEndsWithoutClaiming) {
    MemoryDailyRewards rewards({RewardAmount(10)}, 0, false);
    Platform::Tasks::CancellationTokenSource cts;
    auto claim = rewards.ClaimTodayRewardAsync(cts.Token());
    // Cancelled before the half second is over, so the reward is not marked as claimed and can
    // still be taken.
    cts.Cancel();
    StepFrames(2);
    EXPECT_TRUE(claim.IsCanceled());
    EXPECT_TRUE(rewards.CanClaimAsync({}).Result());
}

} // namespace

#if ZUZEZ_DEVELOPER_BUILD
#include "Scripts/Features/DailyRewards/Playground/DailyRewardsPlayground.h"

namespace {

class PlaygroundTest : public TestSupport::EngineFixture {};

TEST_F(PlaygroundTest, FourStepsLogTheirStartAndTheValueReceived) {
    auto rewards = std::make_shared<TestSupport::FakeDailyRewards>();
    rewards->rewards = {RewardAmount(10), RewardAmount(20)};
    rewards->day = 3;
    rewards->claimAmount = 250;
    auto run = Features::DailyRewards::Playground::DailyRewardsPlayground::Steps(rewards, {});
    // The fake answers at once, so all four steps finish without a single frame.
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    // Each step logs two lines: first its starting value, such as an empty list, -1 or an amount
    // of 0, then the value received. The order of the lines is part of the check.
    EXPECT_EQ(log.Lines(Platform::LogLevel::Info),
              (std::vector<std::string>{
                  "Step start - rewards: []", R"(Step finish - rewards: [{"Amount":10},{"Amount":20}])",
                  "Step start - can claim reward: ", "Step finish - can claim reward: True",
                  "Step start - current reward day: -1", "Step finish - current reward day: 3",
                  R"(Step start - claim: {"Data":{"Amount":0}})", R"(Step finish - claim: {"Data":{"Amount":250}})"}));
}

TEST_F(PlaygroundTest, AFailedStepLogsItsFinishAndEndsTheRun) {
    TestSupport::FakeNetApi net;
    NetConfigObject config{"ws://game", "http://avatars", "http://api"};
    auto http = std::make_shared<TestSupport::FakeHttpClient>(); // no answer: the amounts fall back to zeros
    net.httpClient = http;
    auto rewards = std::make_shared<NetDailyRewards>(std::make_shared<Core::NetDailyRewardsCore>(net.Handle()),
                                                     net.Handle(), config);
    auto run = Features::DailyRewards::Playground::DailyRewardsPlayground::Steps(rewards, {});
    // Just over the ten seconds after which the query for can-claim gives up.
    StepSeconds(10.5);
    ASSERT_TRUE(run.IsFaulted()); // no reply to can-claim within 10 s
    auto lines = log.Lines(Platform::LogLevel::Info);
    // Two steps with two lines each: the amounts, which succeed with zeros, and the failed query.
    // The steps for the day and the claim are not started any more.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        lines[1],
        R"(Step finish - rewards: [{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0},{"Amount":0}])");
    // The finish line is written even when the step fails, with nothing after the colon because no
    // value came.
    EXPECT_EQ(lines[3], "Step finish - can claim reward: ");
}

} // namespace
#endif
