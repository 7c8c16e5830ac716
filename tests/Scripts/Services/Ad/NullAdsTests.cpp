/*
 * Drives the web manager's ad units, the banner's hide scope and two test fakes through short call
 * sequences and checks the state each one leaves behind. The null units are judged by what does
 * not happen, so the first test reads the log as well as the status: a warning is the banner's
 * only visible effect. The fakes move only when the test tells them to, which is why no frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include "Scripts/Services/Ad/WebWrapAdManager.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/FakeAds.h"
#include "TestSupport/FakeFeatures.h"

namespace {

using namespace Services::Ad;

class NullAdsTest : public TestSupport::EngineFixture {};

TEST_F(NullAdsTest, NullUnitsStayIdleAndTheBannerWarns) {
    auto& manager = root->AddComponent<WebWrapAdManager>();
    manager.Banner()->ShowNewBanner();
    manager.Banner()->HideCurrentBanner();
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning),
              (std::vector<std::string>{"Null banner is shown", "Null banner is hidden"}));
    bool rewarded = false;
    manager.RewardedAd()->Load();
    manager.RewardedAd()->Show([&] { rewarded = true; });
    manager.InterstitialAd()->Load();
    EXPECT_EQ(manager.RewardedAd()->Status(), AdStatus::Idle);
    EXPECT_EQ(manager.InterstitialAd()->Status(), AdStatus::Idle);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(manager.Banner(), manager.Banner()); // the web manager keeps its units
}

TEST_F(NullAdsTest, HideScopeHidesThenShowsOnce) {
    struct Counting : Banners::IBanner {
        std::vector<std::string> calls;
        void ShowNewBanner() override { calls.push_back("show"); }
        void HideCurrentBanner() override { calls.push_back("hide"); }
    };
    auto banner = std::make_shared<Counting>();
    {
        // The scope must stay in a named variable: a discarded temporary would be destroyed at
        // once and show the banner before the next check.
        auto scope = Banners::BannerExtensions::HideWithScope(banner);
        EXPECT_EQ(banner->calls, std::vector<std::string>{"hide"});
    }
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"hide", "show"}));
}

} // namespace

namespace {

TEST_F(NullAdsTest, FakeRewardedAdGrantsOncePerShow) {
    TestSupport::FakeRewardedAd ad;
    ad.readyOnLoad = true;
    int rewards = 0;
    ad.Load();
    ad.Show([&] { ++rewards; });
    EXPECT_EQ(ad.Status(), Services::Ad::AdStatus::Showing);
    ad.Grant();
    // The second grant must pay nothing: the first one ended the show, so the count stays at 1.
    ad.Grant();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ad.Status(), Services::Ad::AdStatus::Idle);
}

TEST_F(NullAdsTest, HeldFakeAnswersOnRelease) {
    TestSupport::FakeDailyRewards rewards;
    rewards.hold = true;
    // With hold set, the claim's task stays pending until ReleaseClaim.
    auto claim = rewards.ClaimTodayRewardAsync({});
    EXPECT_FALSE(claim.IsCompleted());
    rewards.ReleaseClaim();
    ASSERT_TRUE(claim.IsCompleted());
    EXPECT_EQ(claim.Result().As<Utils::Result<Features::DailyRewards::RewardAmount>::Success>()->Data.Amount, 100);
}

} // namespace
