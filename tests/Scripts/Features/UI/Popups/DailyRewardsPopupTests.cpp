// The daily-rewards popup driven headless: the tiles it draws from the service, the claim and what follows.
#include <gtest/gtest.h>

#include <memory>

#include "FeaturePopupFixture.h"
#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"
#include "Features/UI/Popups/Review/ReviewPopup.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Features/UI/Popups/RewardDaily/RewardDailyPictures.h"
#include "Platform/Services/UrlOpener.h"
#include "Scripts/Features/DailyRewards/ReviewPopupDailyRewards.h"
#include "Scripts/UI/Popups/PopupExtensions.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "TestSupport/FakeAds.h"
#include "TestSupport/FakeFeatures.h"
#include "TestSupport/FakeScreens.h"

namespace {

using Features::UI::Popups::RewardDaily::DailyRewardsPopup;
using Features::UI::Popups::RewardDaily::RewardItemView;
namespace Pictures = Features::UI::Popups::RewardDaily::Pictures;
using Features::DailyRewards::RewardAmount;
using Platform::Rendering::Color;
using Platform::Rendering::FontStyle;
using Platform::Tasks::Task;

// Each test changes the shared fake service or the fake connection, opens the popup through
// Open(), and then reads the tiles back. The popup is constructed once, in the constructor, so all
// later changes reach it through the objects it was given there.
class DailyRewardsPopupTest : public TestSupport::FeaturePopupFixture {
protected:
    DailyRewardsPopupTest() : popup(DailyRewardsPopup::Create(*canvas)) {
        StepFrames(1);
        popup.Construct(rewards, RefTo<INetApi>(net));
    }

    // Shows the popup and lets it open; the show's task.
    Task<void> Open() {
        // The show starts before time moves. StepOpening then runs 0.55 s, past the 0.5 s tween,
        // so the task of a successful show is already complete when it is returned.
        auto task = popup.Show({});
        StepOpening();
        return task;
    }
    // at() throws for an index without a tile, so a wrong k ends the test instead of reading past
    // the list.
    RewardItemView& Tile(int k) { return *popup.RewardItemViews().at(static_cast<std::size_t>(k)); }
    const RewardItemView::Params& Parts(int k) { return Tile(k).Parts(); }
    float Height(int k) { return Parts(k).root->Size().y; }
    bool ButtonShown(int k) { return Parts(k).claimButton->GameObject().ActiveSelf(); }
    const Platform::UI::Text& Caption(int k) { return *Parts(k).buttonText; }
    // Which tile the tease line follows.
    int TeaseFollows() {
        // The tease line and the tiles are compared by sibling index: with the line at 3 and tile
        // 2 at 2, the answer is 2. If no tile sits directly before the line the result is -1,
        // which matches no expected day.
        int tease = popup.TeaseText()->SiblingIndex();
        for (int k = 0; k < DailyRewardsPopup::MaxSupportedDays; ++k)
            if (Tile(k).GameObject().SiblingIndex() == tease - 1) return k;
        return -1;
    }

    // Held by shared_ptr and also handed to the popup, so a test must change this object in place.
    // Pointing the member at another fake would leave the popup with the old one.
    std::shared_ptr<TestSupport::FakeDailyRewards> rewards = std::make_shared<TestSupport::FakeDailyRewards>();
    TestSupport::ConnectableNetApi net;
    DailyRewardsPopup& popup;
};

// Days count from zero and wrap over the seven tiles: 9 % 7 = 2, so tiles 0 and 1 are past, tile 2
// is today and tiles 3 to 6 are still to come.
TEST_F(DailyRewardsPopupTest, ServerDayNineMakesTheThirdTileTodayWithItsLookForAnOpenAndATakenReward) {
    struct Case {
        bool canClaim;
        bool todayClaimed;
        const char* caption;
        FontStyle captionStyle;
        Color captionColor;
        // Compared by address below, which relies on the picture functions handing out the same
        // sprite object on each call.
        const Platform::Rendering::Sprite* button;
        FontStyle teaseStyle;
    };
    const Case cases[] = {
        {true, false, "Забрать", FontStyle::Normal, Color{0, 0, 0, 1}, Pictures::ClaimButton().get(),
         FontStyle::Normal},
        {false, true, "Получено", FontStyle::Bold, Color{1, 1, 1, 1}, Pictures::ClaimedButton().get(), FontStyle::Bold},
    };
    // Both cases run on one popup, so the second show must also replace the look that the first
    // one left. On the first pass Close(true) meets a popup that was not opened yet and has to
    // accept that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canClaim);
        popup.Close(true);
        rewards->day = 9;
        rewards->canClaim = c.canClaim;
        auto task = Open();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_TRUE(popup.Shown());

        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            const auto& state = Tile(k).currentState;
            EXPECT_EQ(state.day, k);
            EXPECT_EQ(state.amount, rewards->rewards[static_cast<std::size_t>(k)].Amount);
            EXPECT_EQ(Parts(k).dayText->text, "День " + std::to_string(k + 1));
            EXPECT_EQ(Parts(k).moneyText->text, std::to_string(state.amount));
            const bool today = k == 2;
            // Past days are drawn opened whatever the service says about today; today's chest
            // opens only once its reward is taken.
            const bool opened = k < 2 || (today && c.todayClaimed);
            EXPECT_EQ(Parts(k).chest->sprite, opened ? Pictures::OpenedChest() : Pictures::ClosedChest());
            // Swapping the chest's sprite must also resize its rectangle, or the new picture would
            // be drawn at the old one's size.
            EXPECT_EQ(Parts(k).chest->GameObject().GetRectTransform()->Size(), Parts(k).chest->sprite->Size());
            EXPECT_EQ(Height(k), today ? RewardItemView::Look::ExpandedHeight : RewardItemView::Look::CollapsedHeight);
            // Today's button stays visible after the claim too; only its caption and picture
            // change.
            EXPECT_EQ(ButtonShown(k), today);
            EXPECT_EQ(Parts(k).separator->ActiveSelf(), k != 6);
        }
        EXPECT_EQ(Caption(2).text, c.caption);
        EXPECT_EQ(Caption(2).fontStyle, c.captionStyle);
        EXPECT_EQ(Caption(2).color, c.captionColor);
        EXPECT_EQ(Parts(2).buttonImage->sprite.get(), c.button);
        EXPECT_EQ(TeaseFollows(), 2);
        EXPECT_EQ(popup.TeaseTextContent()->fontStyle, c.teaseStyle);
        // Laid out again: today's tile is taller than the ones around it on screen too.
        Platform::Vector2 corners[4];
        // Corners 0 and 2 are opposite, so their y difference is the height on screen. It can
        // equal the layout constant only after the opening tween has brought the popup to full
        // scale.
        Tile(2).GameObject().GetRectTransform()->GetWorldCorners(corners);
        EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, RewardItemView::Look::ExpandedHeight);
    }
}

TEST_F(DailyRewardsPopupTest, TheAmountLabelIsWiderForAmountsOfMoreThanFourCharacters) {
    // The width goes by the length of the text, not by the value. 9999 has four characters and
    // stays at 300 while 10000 has five and gets 400; the minus sign counts, so -100 is exactly
    // four and stays narrow.
    rewards->rewards = {RewardAmount(12345), RewardAmount(1000), RewardAmount(9999),   RewardAmount(10000),
                        RewardAmount(-100),  RewardAmount(0),    RewardAmount(1000000)};
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    const float widths[] = {400, 300, 300, 400, 300, 300, 400};
    const char* texts[] = {"12345", "1000", "9999", "10000", "-100", "0", "1000000"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Parts(k).moneyText->text, texts[k]); // digits as they are, never grouped
        EXPECT_EQ(Parts(k).moneyText->GameObject().GetRectTransform()->Size().x, widths[k]) << k;
    }
}

TEST_F(DailyRewardsPopupTest, TheTeaseLineFollowsTodayWhicheverWayTheDayMoves) {
    // The order makes the line move both up and down among the siblings. Taking an element out
    // shifts those after it by one, so an index that is right in one direction can be off by one
    // in the other. Day 13 also checks the wrap: 13 % 7 = 6.
    for (int day : {4, 1, 6, 0, 13}) {
        rewards->day = day;
        popup.Close(true);
        ASSERT_TRUE(Open().IsCompletedSuccessfully());
        EXPECT_EQ(TeaseFollows(), day % 7) << day;
    }
}

TEST_F(DailyRewardsPopupTest, AClaimDisablesTheButtonUntilTheServerHasAnsweredBothQuestions) {
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    // Set only after the popup is open, because the opening asks the same service and would be
    // held as well.
    rewards->hold = true;
    auto& button = Tile(0).ClaimButton();
    ClickOn(button.GameObject());
    EXPECT_EQ(rewards->claimCalls, 1);
    EXPECT_FALSE(button.Interactable());
    // A baseline, so that only questions asked after the click are counted below.
    const int asked = rewards->canClaimCalls;

    StepFrames(5);
    rewards->ReleaseClaim(); // the service now says the reward is taken
    EXPECT_EQ(rewards->canClaimCalls, asked + 1);
    EXPECT_FALSE(button.Interactable());
    // The answer to the claim alone does not redraw the tile; its state waits for the second
    // question, whether a claim is still possible.
    EXPECT_FALSE(Tile(0).currentState.claimed);

    // No frame is stepped before the checks, so the tile, the tease line and the button must all
    // be updated while this answer is being delivered.
    rewards->ReleaseCanClaim();
    EXPECT_TRUE(Tile(0).currentState.claimed);
    EXPECT_EQ(Parts(0).chest->sprite, Pictures::OpenedChest());
    EXPECT_EQ(Caption(0).text, "Получено");
    EXPECT_EQ(popup.TeaseTextContent()->fontStyle, FontStyle::Bold);
    EXPECT_TRUE(button.Interactable());
    StepFrames(2);
    EXPECT_TRUE(popup.Shown()); // the popup stays open

    // Another click claims again; the server credits nothing and the tile keeps its look.
    rewards->hold = false;
    // With holding off, the claim and the question after it both finish within the click, so the
    // results can be checked at once.
    rewards->claimAmount = 0;
    ClickOn(button.GameObject());
    EXPECT_EQ(rewards->claimCalls, 2);
    EXPECT_TRUE(Tile(0).currentState.claimed);
    EXPECT_TRUE(button.Interactable());
}

TEST_F(DailyRewardsPopupTest, AFailedClaimMakesTheButtonUsableAgainAndKeepsTheTile) {
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    // Set after the opening, since a failing query would keep the popup from opening at all.
    rewards->failure = std::make_exception_ptr(System::TimeoutException());
    auto& button = Tile(0).ClaimButton();
    ClickOn(button.GameObject());
    EXPECT_TRUE(button.Interactable());
    EXPECT_FALSE(Tile(0).currentState.claimed);
    EXPECT_EQ(Caption(0).text, "Забрать");
    EXPECT_EQ(popup.TeaseTextContent()->fontStyle, FontStyle::Normal);
    // The failure must also leave a line in the error log, not just restore the button.
    EXPECT_FALSE(Errors().empty());
}

TEST_F(DailyRewardsPopupTest, NotConnectedFailsBeforeAnyRequestAndTheOtherFailuresKeepItClosed) {
    net.connected = false;
    auto task = popup.Show({});
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(System::MessageOf(task.Exception()), "No connection");
    // The counters only count calls, so a sum of zero means that none of the three requests was
    // made.
    EXPECT_EQ(rewards->rewardsCalls + rewards->dayCalls + rewards->canClaimCalls, 0);
    net.connected = true;

    struct Case {
        const char* what;
        std::function<void(TestSupport::FakeDailyRewards&)> set;
    };
    // Each case would leave a tile without valid data. In C++ -3 % 7 is -3, which is no tile
    // index, and six amounts leave the seventh tile with nothing to show.
    const Case cases[] = {
        {"negative day", [](auto& r) { r.day = -3; }},
        {"fewer amounts than tiles", [](auto& r) { r.rewards.resize(6); }},
        {"failed query", [](auto& r) { r.failure = std::make_exception_ptr(System::TimeoutException()); }},
    };
    // Every case starts from a fresh fake assigned into the same object, so the popup sees it and
    // no setting carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *rewards = TestSupport::FakeDailyRewards{};
        c.set(*rewards);
        auto failed = popup.Show({});
        // Time for a whole opening passes before the check, so a popup that appeared late would be
        // noticed.
        StepOpening();
        EXPECT_TRUE(failed.IsFaulted());
        EXPECT_FALSE(popup.Shown());
    }
}

TEST_F(DailyRewardsPopupTest, ExtraAmountsAreNotShown) {
    // An eighth amount has no tile. Tile 6 keeps its own amount but is no longer the last entry,
    // so its separator is shown, unlike with exactly seven amounts.
    rewards->rewards.emplace_back(5000);
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    EXPECT_EQ(Tile(6).currentState.amount, 1000);
    EXPECT_FALSE(Tile(6).currentState.isLast);
    EXPECT_TRUE(Parts(6).separator->ActiveSelf());
}

TEST_F(DailyRewardsPopupTest, ASecondConstructIsRefusedSoOneClickStaysOneClaim) {
    // The refused call must also leave the first setup working: the click below still reaches the
    // service, and reaches it once.
    EXPECT_THROW(popup.Construct(rewards, RefTo<INetApi>(net)), System::InvalidOperationException);
    ASSERT_TRUE(Open().IsCompletedSuccessfully());
    ClickOn(Tile(0).ClaimButton().GameObject());
    EXPECT_EQ(rewards->claimCalls, 1);
}

// As the menu binds it: the banner hidden, a guard that aborts when another popup is open, and the
// flow-error popup when the opening fails.
TEST_F(DailyRewardsPopupTest, TheMenusButtonShowsTheFlowErrorPopupWhenThereIsNoConnection) {
    using Strategy = UI::Popups::IPopup::SinglePopupGuardDecorator::Strategy;
    using Features::UI::Popups::FlowError::FlowErrorPopup;
    constexpr const char* NoConnectionText = "Отсутствует подключение\nк интернету";
    auto& flowError = FlowErrorPopup::Create(*canvas);
    auto& button = UI::Popups::PopupLook::Button(*canvas, "Daily", "Награды", {-700, -400}, {300, 100});
    StepFrames(1);
    auto banner = std::make_shared<TestSupport::FakeBanner>();
    auto daily = UI::Popups::PopupExtensions::Handle(popup);
    auto group = std::make_shared<const std::vector<UI::Popups::PopupPtr>>(std::vector<UI::Popups::PopupPtr>{daily});
    // The banner decorator is the outer one, so the banner is hidden before the show inside is
    // tried; that is why one hide is counted below although the opening fails.
    auto guarded = UI::Popups::PopupExtensions::WithHideBanner(
        UI::Popups::PopupExtensions::WithSinglePopupGuard(daily, group, Strategy::Abort), banner);
    auto errorPopup = Platform::RefOf(&flowError);
    UI::Popups::PopupExtensions::ShowPopupOnClick(button, guarded, 10, [errorPopup] {
        // The weak handle is checked when the callback runs, because the error popup could be gone
        // by then. Nobody waits for this show, so its task is detached.
        if (auto* p = errorPopup.Get()) p->Show(NoConnectionText, {}).Detach();
    });

    net.connected = false;
    ClickOn(button.GameObject());
    StepOpening();
    EXPECT_EQ(banner->hides, 1);
    EXPECT_FALSE(popup.Shown());
    EXPECT_TRUE(flowError.Shown());
    EXPECT_EQ(flowError.Label().text, NoConnectionText);
    EXPECT_TRUE(button.Interactable());

    // The error popup is closed before the second click, so its absence afterwards shows that the
    // successful opening did not raise it again.
    flowError.Close(true);
    net.connected = true;
    ClickOn(button.GameObject());
    StepOpening();
    EXPECT_TRUE(popup.Shown());
    EXPECT_FALSE(flowError.Shown());
}

// The review popup of the service chain: 5 s of game time after a claim on day 1, and only once no popup of
// its group is open; its button says the store's name and opens the one link, and the popup stays.
class DailyRewardsReviewTest : public DailyRewardsPopupTest, public ::testing::WithParamInterface<float> {};

TEST_P(DailyRewardsReviewTest, TheReviewPopupOpensFiveGameSecondsAfterADayOneClaimOnceTheDailyPopupIsClosed) {
    using Strategy = UI::Popups::IPopup::SinglePopupGuardDecorator::Strategy;
    using Features::UI::Popups::Review::ReviewPopup;
    // Records the addresses instead of opening them, so the test can compare exactly what the
    // button asked for.
    auto opener = std::make_shared<Platform::Services::RecordingUrlOpener>();
    Platform::Services::IUrlOpener::SetCurrent(opener);
    const float timeScale = GetParam();
    Engine().SetTimeScale(timeScale);
    popup.Close(true);
    // The popup must see the chain's object; it is built once, so a fresh one is made here.
    auto& other = DailyRewardsPopup::Create(*canvas);
    auto& reviewPopup = ReviewPopup::Create(*canvas);
    StepFrames(1);
    auto store = std::make_shared<TestSupport::FakeStoreConfig>();
    store->store = {"RuStore", "https://store.example/apps/zuzez/review"};
    reviewPopup.Construct(store);
    auto review = UI::Popups::PopupExtensions::Handle(reviewPopup);
    auto daily = UI::Popups::PopupExtensions::Handle(other);
    auto group =
        std::make_shared<const std::vector<UI::Popups::PopupPtr>>(std::vector<UI::Popups::PopupPtr>{review, daily});
    // The delay wraps the guard, so the 5 s run first, even while the daily popup is open, and
    // only then does the guard wait for it to close. Nested the other way, the delay would start
    // at the close and the review popup would not appear two frames later.
    auto delayed = UI::Popups::PopupExtensions::WithOpenDelay(
        UI::Popups::PopupExtensions::WithSinglePopupGuard(review, group, Strategy::Wait), 5);
    Platform::Tasks::CancellationTokenSource destroy;
    auto chain = std::make_shared<Features::DailyRewards::ReviewPopupDailyRewards>(rewards, delayed, destroy.Token());
    // This popup gets the chain in place of the plain fake, so its claims pass through the object
    // that schedules the review popup.
    other.Construct(chain, RefTo<INetApi>(net));
    rewards->day = 1;
    auto task = other.Show({});
    StepOpening();
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    ClickOn(other.RewardItemViews()[1]->ClaimButton().GameObject());
    EXPECT_TRUE(other.RewardItemViews()[1]->currentState.claimed);
    // StepSeconds counts real time, so the game delay is divided by the scale: 4.9 s at scale 1
    // and 0.9 s at scale 5, both just short of the 5 game seconds. The next 0.2 s goes past them.
    StepSeconds(5.0 / timeScale - 0.1);
    EXPECT_FALSE(reviewPopup.Shown());
    StepSeconds(0.2);
    EXPECT_FALSE(reviewPopup.Shown()); // the daily popup is still open
    other.Close();
    StepFrames(2);
    EXPECT_TRUE(reviewPopup.Shown());
    StepOpening();

    Platform::UI::Button* storeButton = nullptr;
    // Finds the button by the start of its label; buttons without a text are skipped, and with
    // several matches the last would be taken.
    for (auto* button : reviewPopup.GameObject().GetComponentsInChildren<Platform::UI::Button>())
        if (auto* label = button->GameObject().GetComponentInChildren<Platform::UI::Text>();
            label && label->text.starts_with(ReviewPopup::ButtonPrefix))
            storeButton = button;
    ASSERT_NE(storeButton, nullptr);
    EXPECT_EQ(storeButton->GameObject().GetComponentInChildren<Platform::UI::Text>()->text, "Отзыв на RuStore");
    ClickOn(storeButton->GameObject());
    ClickOn(reviewPopup.GameObject().GetComponentInChildren<Platform::UI::Text>()->GameObject()); // the panel
    // Comparing the whole list also proves that the click on the panel opened nothing.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://store.example/apps/zuzez/review"});
    EXPECT_TRUE(reviewPopup.Shown());
    destroy.Cancel();
}

// Scale 5 tells game time from real time: a delay in real seconds would pass at scale 1, but at
// scale 5 only about 1.1 s have gone by when the popup is expected.
INSTANTIATE_TEST_SUITE_P(AtTimeScales, DailyRewardsReviewTest, ::testing::Values(1.f, 5.f));

} // namespace
