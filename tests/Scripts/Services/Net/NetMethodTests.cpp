/*
 * Drives request methods over a fake API and checks how a call ends: by reply, time limit,
 * cancellation or loss of its method. A call sends its request at once; the reply comes later
 * through the API, runs the decoder bound to its server code, and completes the waiting calls at
 * the next frame. Replies are not matched to single requests, so one reply serves the calls
 * waiting at that moment. The limit is ten seconds of game time, which the tests pass by stepping
 * the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "Scripts/Services/Net/NetMethods/NetMethodExtensions.h"
#include "Scripts/Services/Net/NetProperties/MessageNetProperty.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "ZuzezNet/EmptyData.h"
#include "ZuzezNet/SetNewNameResultData.h"
#include "ZuzezNet/StringData.h"

using namespace Services::Net::NetMethods;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::CancellationTokenSource;
using Platform::Tasks::Task;
using Services::Net::NetProperties::MessageNetProperty;
using ZuzezNet::ClientMessageCode;
using ZuzezNet::ServerMessageCode;

namespace {

class NetMethodTest : public TestSupport::EngineFixture {
protected:
    using IntMethod = MessageNetMethod<std::int32_t, ZuzezNet::EmptyData>;

    // Binds the reply code before the first call; both members are already built when this body
    // runs.
    NetMethodTest() { NetMethodExtensions::SubscribeInt(method, api, ServerMessageCode::DailyRewarded); }

    Task<std::int32_t> Call(CancellationToken token = {}) { return method->ExecuteAsync({}, std::move(token)); }
    void Reply(std::int32_t value) { api.Receive(ServerMessageCode::DailyRewarded, ZuzezNet::IntData(value)); }

    // Declared before method, whose initialiser takes a handle from it.
    TestSupport::FakeNetApi api;
    std::shared_ptr<IntMethod> method =
        std::make_shared<IntMethod>(ClientMessageCode::RequestDailyReward, api.Handle());
};

TEST_F(NetMethodTest, ReplyBeforeTheLimitCompletesTheCallAtTheNextFrame) {
    StepFrames(1);
    auto call = Call();
    ASSERT_EQ(api.requests.size(), 1u);
    EXPECT_EQ(api.requests[0].code, ClientMessageCode::RequestDailyReward);
    EXPECT_TRUE(api.requests[0].payload.empty());
    StepSeconds(9.5);
    EXPECT_FALSE(call.IsCompleted());

    Reply(250);
    // The reply is in, but the call completes only when a frame is stepped.
    EXPECT_FALSE(call.IsCompleted());
    StepFrames(1);
    ASSERT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(call.Result(), 250);
    EXPECT_FALSE(method->Waiting());
}

TEST_F(NetMethodTest, NoReplyTimesOutAfterTenSecondsOfGameTime) {
    // At half speed the ten seconds take 20 s of stepping, so the limit falls between the two
    // steps below, at 19.9 s and 20.1 s.
    Engine().SetTimeScale(0.5f);
    StepFrames(1);
    auto call = Call();
    StepSeconds(19.9);
    EXPECT_FALSE(call.IsCompleted()); // 9.95 s of game time
    StepSeconds(0.2);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_TRUE(System::Holds<System::TimeoutException>(call.Exception()));
    // The limit ends the call, not the wait: the method still expects a reply, and nothing has
    // been sent again.
    EXPECT_TRUE(method->Waiting());
    EXPECT_EQ(api.requests.size(), 1u);
}

TEST_F(NetMethodTest, TimeStandingStillStopsTheLimit) {
    StepFrames(1);
    auto call = Call();
    Engine().SetTimeScale(0);
    // At scale 0 these 30 s add nothing, so the call needs its full ten seconds afterwards.
    StepSeconds(30);
    EXPECT_FALSE(call.IsCompleted());
    Engine().SetTimeScale(1);
    StepSeconds(10.1);
    EXPECT_TRUE(call.IsFaulted());
}

TEST_F(NetMethodTest, LateReplyWithoutWaitingCallIsNotReturnedByTheNextCall) {
    StepFrames(1);
    auto first = Call();
    StepSeconds(10.1);
    ASSERT_TRUE(first.IsFaulted());
    Reply(5);
    StepFrames(1);

    auto second = Call();
    EXPECT_EQ(api.requests.size(), 2u);
    StepFrames(3);
    // Had the late 5 been kept, this call would have completed with it by now.
    EXPECT_FALSE(second.IsCompleted());
    Reply(7);
    StepFrames(1);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(second.Result(), 7);
}

TEST_F(NetMethodTest, OverlappingCallsShareOneReply) {
    StepFrames(1);
    auto first = Call();
    StepSeconds(6);
    auto second = Call();
    StepSeconds(5); // past the first call's limit
    // Now 11 s after the first call but only 5 s after the second, as each call has a limit of its
    // own.
    ASSERT_TRUE(first.IsFaulted());
    EXPECT_FALSE(second.IsCompleted());

    // The reply to the first request completes the newer call with its value.
    Reply(3);
    StepFrames(1);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(second.Result(), 3);

    auto a = Call();
    auto b = Call();
    Reply(9);
    StepFrames(1);
    ASSERT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());
    EXPECT_EQ(a.Result(), 9);
    EXPECT_EQ(b.Result(), 9);
    // Sharing a reply does not merge requests: each of the four calls sent its own.
    EXPECT_EQ(api.requests.size(), 4u);
}

TEST_F(NetMethodTest, CancelledCallFailsAlthoughItsRequestWasSent) {
    StepFrames(1);
    CancellationTokenSource cts;
    auto call = Call(cts.Token());
    EXPECT_EQ(api.requests.size(), 1u);
    cts.Cancel();
    StepFrames(1);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_TRUE(call.IsCanceled());
    // Cancelling ends the call alone; with no reply yet, the method goes on waiting.
    EXPECT_TRUE(method->Waiting());
}

TEST_F(NetMethodTest, DecoderThatThrowsLeavesTheCallWaiting) {
    StepFrames(1);
    auto call = Call();
    // The payload is empty where the decoder expects an integer; its exception leaves through
    // Receive and the call gets no value.
    EXPECT_ANY_THROW(api.Receive(ServerMessageCode::DailyRewarded, ZuzezNet::EmptyData()));
    StepSeconds(10.1);
    EXPECT_TRUE(call.IsFaulted());
}

TEST_F(NetMethodTest, CallOutlivingItsNetMethodEndsWithTheLimit) {
    StepFrames(1);
    auto call = Call();
    // Drops the fixture's reference. If the binding kept the method alive, the reply would
    // complete the call with 1 instead of letting it time out.
    method.reset();
    Reply(1); // the binding stays, the target is gone
    StepSeconds(10.1);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_TRUE(System::Holds<System::TimeoutException>(call.Exception()));
}

TEST_F(NetMethodTest, SubscribeBoolReadsOnlyOneAsTrue) {
    auto canClaim = std::make_shared<MessageNetProperty<bool>>(
        ClientMessageCode::RequestCanClaimReward,
        [this](ClientMessageCode code, auto data) { NetApiExtensions::RequestAndForget(api, code, data); });
    NetMethodExtensions::SubscribeBool(canClaim, api, ServerMessageCode::CanClaimReward);
    StepFrames(1);
    // The first element names std::pair so that the list's type can be deduced. Ending on 1 again
    // shows that an earlier false does not stick.
    for (auto [value, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}, {1, true}}) {
        auto call = canClaim->ValueAsync({});
        api.Receive(ServerMessageCode::CanClaimReward, ZuzezNet::IntData(value));
        StepFrames(1);
        ASSERT_TRUE(call.IsCompletedSuccessfully()) << value;
        EXPECT_EQ(call.Result(), expected) << value;
    }
    EXPECT_EQ(api.requests.back().code, ClientMessageCode::RequestCanClaimReward);
}

TEST_F(NetMethodTest, SubscribeDecodesRecordsOfEveryReplyType) {
    using NameMethod = MessageNetMethod<ZuzezNet::SetNewNameResult, ZuzezNet::StringData>;
    auto rename = std::make_shared<NameMethod>(ClientMessageCode::RequestNewName, api.Handle());
    NetMethodExtensions::Subscribe<ZuzezNet::SetNewNameResult>(
        rename, api, ServerMessageCode::SetNewNameResult, [](const ZuzezNet::Message& message) {
            // Starts at 0 for each message, as the record is read from the front of the payload.
            std::int64_t offset = 0;
            return ZuzezNet::SetNewNameResultData(ZuzezNet::ByteSpan(message.Data()), offset).SetResult();
        });
    StepFrames(1);
    auto call = rename->ExecuteAsync(ZuzezNet::StringData("Ann"), {});
    EXPECT_EQ(api.requests.back().payload, ZuzezNet::StringData("Ann").GetBytes());
    // Calls the subscriber directly to hand it a raw payload byte: 2 decodes to NameNotValid.
    api.subscribers.at(ServerMessageCode::SetNewNameResult)(ZuzezNet::Message(70, ZuzezNet::Bytes{2}));
    StepFrames(1);
    ASSERT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(call.Result(), ZuzezNet::SetNewNameResult::NameNotValid);
}

} // namespace
