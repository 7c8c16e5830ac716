/*
 * Runs a rewarded-ad offer through the presenter, the popup and the loading screen, with fakes for
 * the network, the ads and the toast. The presenter asks for the reward size, the size comes back
 * as a network event and opens the popup, and its button hands over to the loading screen, which
 * shows the ad once the unit is ready. Granting the show stores the day's counter and then
 * requests the reward. That counter lives in the settings store, so a test that needs one writes
 * it before making the offer.
 */
#include <gtest/gtest.h>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Services/WallClock.h"
#include "Platform/Storage/Settings.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/RewardAdPopupPM.h"
#include "Scripts/UI/Ads/AdLoadScreen.h"
#include "TestSupport/FakeAds.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/UiFixture.h"

using Features::UI::Popups::RewardAd::IRewardAdPopup;
using Screens::Canvas::MultiplayerLobby::RewardAdPopupPM;

namespace {

// The offer end to end: presenter, popup, loading screen, a fake ad unit, on 30 April (day 120).
class RewardAdOfferTest : public TestSupport::UiFixture {
protected:
    RewardAdOfferTest() {
        // Noon on 30 April 2026 is day 31 + 28 + 31 + 30 = 120, which the stored counters in the
        // tests are measured against. With the real date those expectations would hold on one day
        // of the year.
        Platform::Services::IWallClock::SetCurrent(std::make_shared<Platform::Services::ManualWallClock>(
            Platform::Services::ManualWallClock::At(2026, 4, 30, 12)));
        ads = &root->AddComponent<TestSupport::FakeAdManager>();
        popup = &Popups::SuggestRewardAdPopup::Build(*canvas);
        popup->SetContext(std::make_shared<const Popups::SuggestRewardAdPopup::Context>());
        screen = &UI::Ads::AdLoadScreen::Build(*canvas, *ads);
        screen->Construct(net.Handle());
        presenter = std::make_shared<RewardAdPopupPM>();
        presenter->AttachTo(&parent,
                            std::make_shared<const RewardAdPopupPM::Context>(popup, &toast, screen, net.Handle()));
        StepFrames(1);
    }
    Platform::Storage::Settings& Store() { return Platform::Storage::Settings::Instance(); }
    std::string Text() const { return popup->Scene().text->text; }
    bool ButtonShown() const { return popup->Scene().button->GameObject().ActiveSelf(); }
    // Plays both halves of the exchange, the request and then the size raised by hand as the
    // server's answer. The counter is looked at on the way, so store it before calling this.
    void Offer(std::int32_t amount, IRewardAdPopup::Reason reason = IRewardAdPopup::Reason::Request) {
        presenter->SuggestRewardedAd(reason);
        net.events.AdRewardSize.Raise(ZuzezNet::IntData(amount));
        StepFrames(1);
    }
    // Raises the click event directly, so it fires even while the button is hidden. The daily
    // limit test needs that to reach the refusal.
    void Watch() { popup->Scene().button->onClick.Raise(); }

    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    TestSupport::ScriptedNetApi net;
    TestSupport::RecordingNotifyPopup toast;
    // These three point at components living on scene objects; the fixture does not own them.
    TestSupport::FakeAdManager* ads = nullptr;
    Popups::SuggestRewardAdPopup* popup = nullptr;
    UI::Ads::AdLoadScreen* screen = nullptr;
    std::shared_ptr<RewardAdPopupPM> presenter;
};

TEST_F(RewardAdOfferTest, AWatchedAdIsCountedBeforeTheRewardIsAskedFor) {
    presenter->SuggestRewardedAd(IRewardAdPopup::Reason::NotEnoughMoney);
    // Comparing the whole call list also proves that the reward itself has not been requested yet.
    EXPECT_EQ(net.calls, std::vector<std::string>{"RequestAdRewardSize"});
    EXPECT_FALSE(popup->Shown()); // nothing opens before the size
    net.events.AdRewardSize.Raise(ZuzezNet::IntData(150));
    EXPECT_TRUE(popup->Shown());
    EXPECT_EQ(Text(), "Не хватает монет для этой ставки. Посмотрите рекламный ролик и получите 150 монет!");
    EXPECT_TRUE(ButtonShown());

    Watch();
    EXPECT_FALSE(popup->Shown());
    EXPECT_TRUE(screen->GameObject().ActiveSelf());
    EXPECT_EQ(ads->rewarded->loads, 1); // loaded once, while idle
    // The unit stays Loading because readyOnLoad is false, so these frames must bring neither a
    // second load nor an early show.
    StepFrames(5);
    EXPECT_EQ(ads->rewarded->loads, 1);
    EXPECT_EQ(ads->rewarded->shows, 0);
    ads->rewarded->status = Services::Ad::AdStatus::Ready;
    StepFrames(1);
    EXPECT_EQ(ads->rewarded->shows, 1);
    EXPECT_FALSE(screen->GameObject().ActiveSelf());

    std::string storedAtRequest;
    // Reads the store at the very moment of the request. A check made after Grant returns would
    // pass whichever of the two came first.
    net.onCall = [&](const std::string& call) {
        if (call == "RequestAdReward") storedAtRequest = Store().GetString(RewardAdPopupPM::MaxWatchedKey);
    };
    ads->rewarded->Grant();
    EXPECT_EQ(storedAtRequest, R"({"Count":1,"DayOfYear":120})");
    EXPECT_EQ(net.Count("RequestAdReward"), 1);
}

TEST_F(RewardAdOfferTest, TheDailyLimitShowsItsTextAndRefusesTheAd) {
    Store().SetString(RewardAdPopupPM::MaxWatchedKey, R"({"Count":10,"DayOfYear":120})");
    Offer(150);
    EXPECT_EQ(Text(), "На сегодняшний день, вы исчерпали лимит просмотра рекламных роликов");
    EXPECT_FALSE(ButtonShown());
    // The click arrives although the button is hidden, and the limit is enforced here a second
    // time: a toast instead of the loading screen.
    Watch();
    EXPECT_EQ(toast.messages, std::vector<std::string>{"Максимальное количество просмотров"});
    EXPECT_FALSE(screen->GameObject().ActiveSelf());
    // Raising the limit allows more watches the same day.
    popup->SetMaxWatchCount(11);
    // The new limit is applied when the offer is made again: 10 watched today is below 11.
    Offer(150);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(RewardAdOfferTest, AFullCounterFromAnotherDayStartsAgainAtOne) {
    // Day 119 is yesterday, so its ten views do not count against today, and the next grant writes
    // 1 with day 120 rather than 11.
    Store().SetString(RewardAdPopupPM::MaxWatchedKey, R"({"Count":10,"DayOfYear":119})");
    Offer(150);
    EXPECT_TRUE(ButtonShown());
    // Load now goes straight to Ready, so the ad is on screen after one frame and Grant has a
    // reward action to run.
    ads->rewarded->readyOnLoad = true;
    Watch();
    StepFrames(1);
    ads->rewarded->Grant();
    EXPECT_EQ(Store().GetString(RewardAdPopupPM::MaxWatchedKey), R"({"Count":1,"DayOfYear":120})");
}

TEST_F(RewardAdOfferTest, ABrokenStoredCounterReadsAsNoneWatchedWithAWarning) {
    // Four kinds of damage: text that is not JSON, a count held as a string, an array in place of
    // an object, and a missing day.
    for (const char* text : {"not json", R"({"Count":"10","DayOfYear":120})", "[1,2]", R"({"Count":10})"}) {
        Store().SetString(RewardAdPopupPM::MaxWatchedKey, text);
        // Counted anew in each round, so every broken text must add exactly one warning of its
        // own.
        auto warnings = log.Lines(Platform::LogLevel::Warning).size();
        Offer(150);
        EXPECT_TRUE(ButtonShown()) << text;
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), warnings + 1) << text;
        popup->Close(true);
    }
}

TEST_F(RewardAdOfferTest, TheAmountReplacesEveryPlaceholderLiterally) {
    Offer(150);
    EXPECT_EQ(Text(), "Посмотрите рекламный ролик и получите 150 монет!");
    // A second size only replaces what is still a placeholder.
    net.events.AdRewardSize.Raise(ZuzezNet::IntData(300));
    EXPECT_EQ(Text(), "Посмотрите рекламный ролик и получите 150 монет!");
}

TEST_F(RewardAdOfferTest, TheExitButtonLeavesAnAdThatNeverGetsReady) {
    Offer(150);
    Watch();
    StepFrames(3);
    screen->GameObject().GetComponentInChildren<Platform::UI::Button>()->onClick.Raise();
    EXPECT_FALSE(screen->GameObject().ActiveSelf());
    // The unit becomes ready after the player has left; the closed screen must not show it.
    ads->rewarded->status = Services::Ad::AdStatus::Ready;
    StepFrames(3);
    EXPECT_EQ(ads->rewarded->shows, 0);
    // Leaving writes no counter at all, not even one with a zero count.
    EXPECT_FALSE(Store().HasKey(RewardAdPopupPM::MaxWatchedKey));
}

} // namespace
