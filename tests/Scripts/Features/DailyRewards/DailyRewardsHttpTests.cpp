/*
 * Fetches the reward amounts from a real HTTP server on the local machine, through the engine's
 * own client instead of a fake one. The server is given its body first, then the client and the
 * base address are put in place, and the engine is stepped until the task ends.
 */
#include <gtest/gtest.h>

// Apart from the fake transport: the loopback server's TLS headers and the popups' namespace collide.
#include "Scripts/Features/DailyRewards/Core/NetDailyRewardsCore.h"
#include "Scripts/Features/DailyRewards/NetDailyRewards.h"
#include "Scripts/Services/Net/Config/NetConfigObject.h"
#include "Scripts/Services/Net/HttpClients/EngineHttpClient.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/StepUntil.h"

namespace {

using namespace Features::DailyRewards;

class DailyRewardsHttpTest : public TestSupport::EngineFixture {
protected:
    TestSupport::FakeNetApi net;
    NetConfigObject config{"ws://game", "http://avatars", "http://api"};
    std::shared_ptr<Core::NetDailyRewardsCore> core = std::make_shared<Core::NetDailyRewardsCore>(net.Handle());
    // Built anew on each call, so the client and address have to be set before it. The core is
    // shared between the calls.
    NetDailyRewards Rewards() { return NetDailyRewards(core, net.Handle(), config); }
};

TEST_F(DailyRewardsHttpTest, AmountsOverLoopbackHttp) {
    TestSupport::Net::LoopbackHttpServer server;
    server.SetBody("/RewardsByDays", R"({"RewardsByDays":[100,200,300,400,500,600,1000]})");
    struct Host : Platform::Component {};
    auto& host = root->AddComponent<Host>();
    net.httpClient = std::make_shared<Services::Net::EngineHttpClient>(host);
    config.httpApiIp = server.Base();
    auto amounts = Rewards().RewardsByDaysAsync({});
    // Asserted rather than expected, so the test stops here instead of reading the result of an
    // unfinished task.
    ASSERT_TRUE(TestSupport::Net::StepUntil(Engine(), [&] { return amounts.IsCompleted(); }));
    EXPECT_EQ(amounts.Result().size(), 7u);
    EXPECT_EQ(amounts.Result()[6], RewardAmount(1000));
}

} // namespace
