/*
 * Plays the placeholder ad SDK through load, show, reward and close in a 1920x1080 UI scene, with
 * time advanced by stepping. LoadAd waits out the load latency and hands back the ad; a test then
 * subscribes to its events, calls Show and steps on, since events arrive on later frames and not
 * inside the call. Results are read from the recorded events, from pixels of the drawn surface and
 * from the overlay object in the scene.
 */
#include <gtest/gtest.h>

#include "Platform/Input/Input.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/UI/Text.h"
#include "TestSupport/UiFixture.h"

namespace {

using namespace Platform::Services::Ads;
using Platform::Rendering::Pixel;

class PlaceholderAdTest : public TestSupport::UiFixture {
protected:
    PlaceholderAdTest() : UiFixture(1920, 1080) {
        // The step lengths in the tests depend on these two values: 0.45 s is still loading and
        // 0.55 s is loaded, while 2.9 s is before the reward and 3.1 s after it.
        sdk->Options().loadLatencySeconds = 0.5;
        sdk->Options().rewardedCountdownSeconds = 3;
    }
    // Here y counts up from the bottom edge, so At(960, 2) reads surface row 1077. This hides the
    // base class's At, which is why clicks spell out UiFixture::At.
    Pixel At(int x, int y) { return backend->Surface()->ReadPixel(x, 1079 - y); }
    std::shared_ptr<IFullScreenAd> LoadAd(AdKind kind, const std::string& unit) {
        // Kept in the fixture so that the loader lives on after LoadAd returns.
        loader = sdk->CreateLoader(kind);
        std::shared_ptr<IFullScreenAd> ad;
        auto sub = loader->Loaded.Subscribe([&](const std::shared_ptr<IFullScreenAd>& a) { ad = a; });
        loader->Load(unit);
        StepSeconds(0.45);
        EXPECT_FALSE(ad) << "loaded before its latency";
        StepSeconds(0.1);
        return ad;
    }
    // The overlay's name ends with the ad unit, so this answers for the "placeholder-rewarded"
    // unit alone.
    bool OverlayShown() { return Engine().GetScene().Find("PlaceholderAd placeholder-rewarded") != nullptr; }

    std::shared_ptr<PlaceholderAdSdk> sdk = std::make_shared<PlaceholderAdSdk>();
    std::shared_ptr<IAdLoader> loader;
};

TEST_F(PlaceholderAdTest, RewardedPlaceholderIsDrawnLabelledAndRewardsOnlyWhenTheCountdownEnds) {
    auto ad = LoadAd(AdKind::Rewarded, "placeholder-rewarded");
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    auto s1 = ad->Shown.Subscribe([&] { events.push_back("shown"); });
    auto s2 = ad->Impression.Subscribe(
        [&](const std::optional<std::string>& raw) { events.push_back("impression " + raw.value_or("null")); });
    auto s3 = ad->Rewarded.Subscribe([&](const Reward& r) { events.push_back("rewarded " + r.type); });
    auto s4 = ad->Dismissed.Subscribe([&] { events.push_back("dismissed"); });
    ad->Show();
    EXPECT_TRUE(events.empty()); // never inside the call
    StepFrames(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"shown", R"(impression {"unit":"placeholder-rewarded","placeholder":true})"}));
    backend->Surface()->SavePng(std::string(ZUZEZ_BUILD_DIR) + "/placeholder-rewarded-ad.png");
    // x = 372 at half height, on the panel's left side.
    Pixel frame = At(960 - 588, 540); // the panel's gold edge
    EXPECT_GT(frame.r, 200);
    EXPECT_GT(frame.g, 150);
    Pixel backdrop = At(100, 100);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 90);

    // Still short of the 3 s countdown, so the list holds just "shown" and the impression. The
    // next 0.2 s carries it past the end.
    StepSeconds(2.9, 0.1);
    EXPECT_EQ(events.size(), 2u);
    StepSeconds(0.2, 0.1);
    EXPECT_EQ(events.back(), "rewarded coins");
    // Leaving the ad open for another 3 s must not grant a second reward.
    StepSeconds(3, 0.25);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded coins"), 1);
    Click(TestSupport::UiFixture::At(0, -230)); // the close button
    StepFrames(2);
    EXPECT_EQ(events.back(), "dismissed");
    EXPECT_FALSE(OverlayShown());
}

TEST_F(PlaceholderAdTest, ClosedBeforeTheCountdownEndsGrantsNothing) {
    auto ad = LoadAd(AdKind::Rewarded, "placeholder-rewarded");
    int rewards = 0, dismissals = 0;
    auto s1 = ad->Rewarded.Subscribe([&](const Reward&) { ++rewards; });
    auto s2 = ad->Dismissed.Subscribe([&] { ++dismissals; });
    ad->Show();
    // One second into a countdown of three.
    StepSeconds(1, 0.1);
    Click(TestSupport::UiFixture::At(0, -230));
    // Runs well past the moment the countdown would have ended, so zero rewards means that closing
    // stopped it, not that the test looked too early.
    StepSeconds(4, 0.25);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(PlaceholderAdTest, DestroyedAdRaisesNothingAndLeavesTheScreen) {
    auto ad = LoadAd(AdKind::Interstitial, "placeholder-interstitial");
    int events = 0;
    auto s1 = ad->Shown.Subscribe([&] { ++events; });
    ad->Show();
    // Destroyed between Show and the next frame, while "shown" is still waiting to be raised; that
    // pending event has to be dropped.
    ad->Destroy();
    StepFrames(3);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Engine().GetScene().Find("PlaceholderAd placeholder-interstitial"), nullptr);
}

TEST_F(PlaceholderAdTest, FailingLoadsReportTheirMessage) {
    // Set before Load, and 0.6 s is past the latency, so the failure has had time to arrive.
    sdk->Options().loadSucceeds = false;
    auto l = sdk->CreateLoader(AdKind::Interstitial);
    std::string failure;
    auto sub = l->FailedToLoad.Subscribe([&](const std::string& m) { failure = m; });
    l->Load("x");
    StepSeconds(0.6);
    EXPECT_EQ(failure, "No fill");
}

TEST_F(PlaceholderAdTest, BannerIsALabelledStripAtTheBottom) {
    auto banner = sdk->CreateBanner("placeholder-banner", sdk->StickyBannerSize(1920));
    // Show is called from inside the Loaded handler, so the banner has to accept it at that
    // moment.
    auto sub = banner->Loaded.Subscribe([&] { banner->Show(); });
    banner->Load();
    StepSeconds(0.6);
    StepFrames(1);
    backend->Surface()->SavePng(std::string(ZUZEZ_BUILD_DIR) + "/placeholder-banner.png");
    EXPECT_GT(At(960, 2).r, 200);  // the strip's edge at the bottom
    EXPECT_LT(At(960, 200).r, 60); // nothing above it
    banner->Destroy();
    StepFrames(1);
    // The same pixel that was bright is dark again, so the strip was removed from the screen.
    EXPECT_LT(At(960, 2).r, 60);
}

} // namespace

namespace {

// Reads the back key as the screens do, after the ad's overlay.
class BackKeyReader final : public Platform::Component {
public:
    int presses = 0;

protected:
    // GetKeyDown is true for the frame in which the key goes down, so a held key counts as one
    // press.
    void Update() override {
        if (Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) ++presses;
    }
};

TEST_F(PlaceholderAdTest, TheBackKeyClosesTheAdAndReachesNothingBehindIt) {
    auto& reader = Engine().GetScene().CreateObject("Screens").AddComponent<BackKeyReader>();
    auto ad = LoadAd(AdKind::Rewarded, "placeholder-rewarded");
    int rewards = 0, dismissals = 0;
    auto s1 = ad->Rewarded.Subscribe([&](const Reward&) { ++rewards; });
    auto s2 = ad->Dismissed.Subscribe([&] { ++dismissals; });
    ad->Show();
    StepSeconds(1, 0.1);
    backend->Key(Platform::KeyCode::Escape, true);
    StepFrames(2);
    // Released so that the later press is a new key-down; a key still held would not be counted.
    backend->Key(Platform::KeyCode::Escape, false);
    StepSeconds(4, 0.25);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(rewards, 0) << "closed before the countdown ended";
    EXPECT_FALSE(OverlayShown());
    // The overlay took the press that closed it, so the component behind saw nothing.
    EXPECT_EQ(reader.presses, 0);
    backend->Key(Platform::KeyCode::Escape, true); // with the ad gone the key reaches the screens again
    StepFrames(1);
    EXPECT_EQ(reader.presses, 1);
}

} // namespace
