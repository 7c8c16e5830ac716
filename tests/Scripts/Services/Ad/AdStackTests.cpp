/*
 * Tests the ad manager and the wrappers around it against a scripted ad SDK, in which loads,
 * failures, rewards and dismissals happen when a test calls for them. SdkAdManager turns the SDK's
 * events into a status for each ad unit. The wrappers take a manager as their origin and add
 * automatic loading, logging, analytics or screen adaptation on top of the same calls. An ad has
 * to be loaded before it can be shown, and its status falls back to Idle as soon as it is on
 * screen or has been rewarded. The last test covers the separate web ads.
 */
#include <gtest/gtest.h>

#include "Platform/Services/Analytics.h"
#include "Scripts/Services/Ad/AdManagerDecorators.h"
#include "Scripts/Services/Ad/SdkAdapters.h"
#include "Scripts/Services/Ad/Web/WebAds.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/StubAuth.h"

namespace {

using namespace Services::Ad;
using Platform::LogLevel;
using Platform::Services::Ads::ScriptedAdSdk;

class AdStackTest : public TestSupport::EngineFixture {
protected:
    AdStackTest() {
        // The scripted SDK is made current before the manager is created, so the manager's loaders
        // and banners are the ones the tests can steer.
        Platform::Services::Ads::IAdSdk::SetCurrent(sdk);
        ads = &root->CreateChild("Ads");
        manager = &SdkAdManager::Create(*ads);
    }

    ScriptedAdSdk::Loader& LoaderOf(Platform::Services::Ads::AdKind kind) {
        for (auto& l : sdk->loaders)
            if (l->Kind() == kind) return *l;
        // A reference has to be returned, so a missing kind ends the test with an exception.
        throw std::runtime_error("no loader");
    }
    ScriptedAdSdk::Loader& Rewarded() { return LoaderOf(Platform::Services::Ads::AdKind::Rewarded); }
    ScriptedAdSdk::Loader& Interstitial() { return LoaderOf(Platform::Services::Ads::AdKind::Interstitial); }
    std::vector<std::string> Infos() const { return log.Lines(LogLevel::Info); }

    std::shared_ptr<ScriptedAdSdk> sdk = std::make_shared<ScriptedAdSdk>();
    Platform::SceneObject* ads = nullptr;
    SdkAdManager* manager = nullptr;
};

TEST_F(AdStackTest, RewardedShowRunsThroughItsStatusesAndRewardsOnceAfterIdle) {
    auto unit = manager->RewardedAd();
    std::vector<AdStatus> seen;
    int rewards = 0;
    unit->Load();
    seen.push_back(unit->Status());
    EXPECT_EQ(Rewarded().requests, std::vector<std::string>{SdkAdManager::RewardedId});
    auto ad = Rewarded().CompleteLoad();
    seen.push_back(unit->Status());
    // This callback runs at the first rewarded event, after the push below it, so the order in the
    // list is Loading, Ready, Showing and then Idle from inside the reward.
    unit->Show([&] {
        ++rewards;
        seen.push_back(unit->Status()); // the status is set before the reward runs
    });
    seen.push_back(unit->Status());
    EXPECT_EQ(ad->shows, 1);
    ad->RaiseShown();
    ad->RaiseRewarded({10, "coins"});
    ad->RaiseRewarded({10, "coins"}); // a second rewarded event of one show grants nothing more
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(seen, (std::vector{AdStatus::Loading, AdStatus::Ready, AdStatus::Showing, AdStatus::Idle}));
    auto infos = Infos();
    // Load first reports that no ad is ready and then that one is requested. Only the first two
    // lines are compared here, as later events add their own.
    EXPECT_EQ(std::vector<std::string>(infos.begin(), infos.begin() + 2),
              (std::vector<std::string>{"RewardedAd is not ready yet", "Rewarded Ad is requested"}));
    EXPECT_NE(std::find(infos.begin(), infos.end(), "HandleRewarded event received: amout = 10, type = coins"),
              infos.end());
    // The ad object lives on after the reward and is destroyed when the user closes it, while the
    // unit's status is already Idle and stays so.
    ad->RaiseDismissed();
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_EQ(unit->Status(), AdStatus::Idle);
}

TEST_F(AdStackTest, DismissalBeforeTheRewardGrantsNothing) {
    auto unit = manager->RewardedAd();
    unit->Load();
    auto ad = Rewarded().CompleteLoad();
    int rewards = 0;
    unit->Show([&] { ++rewards; });
    // Closing the ad destroys it and ends its link to the unit, so the pending reward callback
    // must not fire afterwards.
    ad->RaiseDismissed();
    ad->RaiseRewarded(); // from a destroyed ad: not heard
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdStackTest, ShowWhileLoadingLogsTheNotReadyErrorAndShowsNothing) {
    auto rewarded = manager->RewardedAd();
    auto interstitial = manager->InterstitialAd();
    rewarded->Load();
    interstitial->Load();
    bool called = false;
    // The load has been requested but not answered. Show must refuse, drop the callback and leave
    // the status at Loading, so that the load can still finish.
    rewarded->Show([&] { called = true; });
    interstitial->Show();
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"Rewarded ad is not ready to show, status: Loading",
                                        "Interstitial is not ready to show, status: Loading"}));
    EXPECT_EQ(rewarded->Status(), AdStatus::Loading);
    EXPECT_FALSE(called);
}

TEST_F(AdStackTest, TwoNewBannersLeaveOneAndTheFirstsEventsShowNothing) {
    auto banner = manager->Banner();
    banner->ShowNewBanner();
    // The second request destroys the first banner before anything has loaded, so at most one
    // banner is left alive.
    banner->ShowNewBanner();
    ASSERT_EQ(sdk->banners.size(), 2u);
    EXPECT_TRUE(sdk->banners[0]->IsDestroyed());
    EXPECT_FALSE(sdk->banners[1]->IsDestroyed());
    EXPECT_EQ(sdk->banners[1]->loads, 1);
    EXPECT_EQ(sdk->banners[1]->UnitId(), SdkAdManager::BannerId);
    EXPECT_EQ(sdk->banners[1]->Size(), (Platform::Services::Ads::AdSize{1920, 50}));
    sdk->banners[0]->Loaded.Raise(); // a late event of the replaced banner
    // The sum is zero because the first banner is no longer listened to and the second has not
    // loaded yet. A banner appears only after its own load event.
    EXPECT_EQ(sdk->banners[0]->shows + sdk->banners[1]->shows, 0);
    sdk->banners[1]->RaiseLoaded();
    EXPECT_EQ(sdk->banners[1]->shows, 1);
    banner->HideCurrentBanner();
    EXPECT_TRUE(sdk->banners[1]->IsDestroyed());
}

TEST_F(AdStackTest, EveryLoadAndBannerRequestMarksTheUserAgeRestricted) {
    manager->RewardedAd()->Load();
    manager->InterstitialAd()->Load();
    manager->Banner()->ShowNewBanner();
    // One flag for each of the three requests above. A missing entry would mean a request sent
    // without the mark.
    EXPECT_EQ(sdk->ageRestrictedCalls, (std::vector<bool>{true, true, true}));
}

TEST_F(AdStackTest, AutoLoaderRetriesAFailedLoadAndNeverDestroysTheAdOnScreen) {
    // With an interval of one second the loader acts at about 1, 2 and 3 s. The checks run at
    // about 0.95, 1.05, 2.05 and 3.05 s, so each falls clearly on one side of a tick.
    auto& auto_ = root->CreateChild("AutoLoad").AddComponent<AutoLoadAds>(manager, 1.f, true);
    StepSeconds(0.95);
    EXPECT_TRUE(sdk->banners.empty());
    StepSeconds(0.1);
    EXPECT_EQ(sdk->banners.size(), 1u); // the first banner one second after start
    EXPECT_EQ(Interstitial().requests.size(), 1u);
    // A failed load makes the unit available for loading again, so the next tick sends a second
    // request.
    Interstitial().FailLoad("No fill");
    StepSeconds(1.0);
    EXPECT_EQ(Interstitial().requests.size(), 2u);
    auto ad = Interstitial().CompleteLoad();
    EXPECT_EQ(auto_.InterstitialAd()->Status(), AdStatus::Ready);
    auto_.InterstitialAd()->Show();
    ad->RaiseShown(); // Idle while on screen: the loader asks for the next one
    StepSeconds(1.0);
    EXPECT_EQ(Interstitial().requests.size(), 3u);
    // Loading the next ad must not release the one the user is still watching, although the unit's
    // status has already moved on.
    EXPECT_FALSE(ad->IsDestroyed());
    auto next = Interstitial().CompleteLoad();
    // Dismissal belongs to the old ad alone: it is destroyed, and the ad loaded in the meantime
    // must survive it.
    ad->RaiseDismissed();
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_EQ(auto_.InterstitialAd()->Status(), AdStatus::Ready); // the next ad waits, ready
    EXPECT_EQ(Rewarded().requests.size(), 1u);                    // never answered: Loading, so never asked again
}

TEST_F(AdStackTest, AutoLoaderWithoutOriginFailsAtCreation) {
    // A missing origin is reported as an error in the log, so both components can be added one
    // after the other and their messages compared by position.
    root->CreateChild("Broken").AddComponent<AutoLoadAds>(nullptr);
    root->CreateChild("Broken").AddComponent<LogAds>(nullptr);
    auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Origin is not found"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Origin not found"), std::string::npos) << errors[1];
}

TEST_F(AdStackTest, BannerLiftsTheAdaptiveScreensAndHidingPutsThemBack) {
    auto& adaptation = root->CreateChild("Adaptation").AddComponent<ScreenAdaptationAds>(manager);
    std::vector<Platform::UI::RectTransform*> screens;
    for (const char* name : {"Menu", "Lobby"}) {
        auto& screen = root->CreateChild(name).AddComponent<Platform::UI::RectTransform>();
        screen.Stretch();
        // The left offset of 12 is there to show that the banner changes the bottom offset and
        // nothing else.
        screen.SetOffsetMin({12, 0});
        screens.push_back(&screen);
    }
    adaptation.Construct(screens);
    adaptation.Banner()->ShowNewBanner();
    for (auto* s : screens)
        EXPECT_EQ(s->OffsetMin(), (Platform::Vector2{12, 45}));
    adaptation.Banner()->HideCurrentBanner();
    for (auto* s : screens)
        EXPECT_EQ(s->OffsetMin(), (Platform::Vector2{12, 0}));
    auto infos = Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "ScreenAdaptationBanner SetOffset 45"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "ScreenAdaptationBanner SetOffset 0"), infos.end());
}

TEST_F(AdStackTest, LogWrapperLogsTheFirstStatusReadAndThenOnlyChanges) {
    auto& logAds = root->CreateChild("Log").AddComponent<LogAds>(manager);
    auto unit = logAds.RewardedAd();
    // The wrapper remembers the last status it logged. The first read logs Idle, the second is
    // silent, and after Load the read logs Loading.
    unit->Status();
    unit->Status();
    unit->Load();
    unit->Status();
    // RewardedAd returns a new wrapper with no remembered status, so Loading is logged a second
    // time although nothing has changed.
    logAds.RewardedAd()->Status(); // a fresh wrapper logs again
    std::vector<std::string> logged;
    for (auto& line : Infos())
        if (line.rfind("Ads Rewarded", 0) == 0) logged.push_back(line);
    EXPECT_EQ(logged, (std::vector<std::string>{"Ads Rewarded, Status: Idle", "Ads Rewarded, Load",
                                                "Ads Rewarded, Status: Loading", "Ads Rewarded, Status: Loading"}));
}

TEST_F(AdStackTest, AdShownIsSentOncePerShowOfAReadyAdOnly) {
    auto analytics = std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    Platform::Services::AnalyticsServices::Analytics() = analytics;
    Platform::Services::AnalyticsServices::Attribution() =
        std::make_shared<Platform::Services::RecordingAttributionSdk>();
    TestSupport::StubAuth auth;
    root->CreateChild("Stats").AddComponent<GameStatistics>().Construct(auth.Handle());
    auto& analyticAds = root->CreateChild("Analytic").AddComponent<AnalyticAds>(manager);
    // Counts by event name, so other events recorded along the way do not affect the result.
    auto count = [&] {
        return std::count_if(analytics->events.begin(), analytics->events.end(),
                             [](const auto& e) { return e.name == "ad_shown"; });
    };
    auto unit = analyticAds.RewardedAd();
    unit->Load();
    // The load is still unanswered, so no ad is shown and no event may be sent. The same call
    // after CompleteLoad sends exactly one.
    unit->Show({});
    EXPECT_EQ(count(), 0);
    auto ad = Rewarded().CompleteLoad();
    unit->Show({});
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(analytics->events.back().params.empty());
}

TEST_F(AdStackTest, WebChainLogsAndAnswersFalse) {
    // The platform component is put into the scene before the default web ads are asked for.
    root->CreateChild("Web").AddComponent<Sdks::WebGames::WebGamesPlatform>();
    auto web = Web::IWebAds::Default();
    auto result = web->ShowRewarded();
    // The result is read without stepping the engine, so it must be complete as soon as the call
    // returns.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_FALSE(result.Result());
    // The whole list of information lines is compared, so the chain may log its start and its end
    // and nothing else at that level.
    EXPECT_EQ(Infos(), (std::vector<std::string>{"ShowRewarded start", "ShowRewarded end: False"}));
}

} // namespace
