/*
 * Follows the player's money from account records and user data through to the observable amount.
 * The fixture subscribes as soon as the object exists, so changes holds the starting 0 and then
 * each reported value in order.
 */
#include <gtest/gtest.h>

#include "../../Services/Net/Auths/AuthFixture.h"
#include "Scripts/Features/MoneyBalance/SelfMoney.h"

using Features::MoneyBalance::SelfMoney;

namespace {

class SelfMoneyTest : public TestSupport::AuthFixture {
protected:
    // Start() has to come before the money object is built on auth, hence the optional that is
    // filled in here.
    SelfMoneyTest() {
        Start();
        money.emplace(Platform::RefOf(auth), api.Handle());
        seen = money->Amount().Subscribe([this](const std::int32_t& value) { changes.push_back(value); });
    }

    std::optional<SelfMoney> money;
    std::vector<std::int32_t> changes;
    System::Subscription seen;
};

TEST_F(SelfMoneyTest, FollowsAccountRecordsAndUserData) {
    EXPECT_EQ(money->Amount().Value(), 0);
    api.Open();
    api.Grant(7, "tok-guest");
    api.LoginSucceeds(Record(7, "Guest 7", 1500));
    EXPECT_EQ(money->Amount().Value(), 1500);
    api.events.MyUserData.Raise(Record(7, "Guest 7", 1700)); // reaches both handlers
    // Two handlers receive the 1700 record, but it is listed once: an equal value is not reported
    // again.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{0, 1500, 1700}));
}

TEST_F(SelfMoneyTest, AdRewardAsksOnceForUserDataAndAddsNothingItself) {
    api.Open();
    api.Grant(7, "tok-guest");
    api.LoginSucceeds(Record(7, "Guest 7", 1500));
    // Drops what the login sent, so the check below sees only what the reward caused.
    api.sent.clear();
    api.events.AdRewarded.Raise(ZuzezNet::IntData(250));
    EXPECT_EQ(api.sent, (std::vector<TestSupport::Sent>{{"RequestUserData", {}, {}}}));
    // The 250 is not added locally. The amount stays 1500 until the server's record brings 1750,
    // so the reward cannot be counted twice.
    EXPECT_EQ(money->Amount().Value(), 1500);
    api.events.MyUserData.Raise(Record(7, "Guest 7", 1750));
    EXPECT_EQ(money->Amount().Value(), 1750);
    EXPECT_EQ(changes, (std::vector<std::int32_t>{0, 1500, 1750}));
    EXPECT_EQ(api.Calls("RequestUserData").size(), 1u);
}

} // namespace
