/*
 * Tests the numbers printed in profiles, the enemy profile with its report popup, the emoji
 * picker, and the prompts to rate and update the game. The enemy profile and the rating prompt are
 * opened by static calls, so the fixture has to build the popup first. Reports end in a scripted
 * net object and links in a recording opener, where the tests read them back. The rating prompt
 * keeps its win count and its rated mark in the settings store, and some tests write those keys
 * directly to reach a state.
 */
#include <gtest/gtest.h>

#include "Platform/Services/UrlOpener.h"
#include "Platform/Storage/Settings.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEmoji.h"
#include "Scripts/UI/Popups/PlayerNumbers.h"
#include "Scripts/UI/Popups/RateUsPopup.h"
#include "Scripts/UI/Popups/SuggestUpdateGamePopup.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/UiFixture.h"

using Popups::EnemyProfilePopup;
using ZuzezNet::PlayerInfoData;
namespace Numbers = UI::Popups::PlayerNumbers;

namespace {

TEST(PlayerNumbersTest, WinSharesRoundHalfAwayFromZeroAndBalancesGroupByThousands) {
    struct Case {
        int wins, played;
        // 1 of 8 is 12.5% and rounds up to 13, where rounding half to even would give 12. No games
        // played gives "-", while no wins in 4 games gives "0%".
        const char* text;
    } cases[] = {{0, 0, "-"}, {3, 7, "43%"}, {2, 3, "67%"}, {1, 8, "13%"}, {5, 5, "100%"}, {0, 4, "0%"}};
    for (auto& c : cases)
        EXPECT_EQ(Numbers::WinsPercentage(c.wins, c.played), c.text) << c.wins << "/" << c.played;
    // The separator is a no-break space, bytes C2 A0 in UTF-8. The literal is split after each one
    // because a hex escape would otherwise take the following digits into itself.
    EXPECT_EQ(Numbers::N0(1234567), "1\xC2\xA0"
                                    "234\xC2\xA0"
                                    "567");
    EXPECT_EQ(Numbers::N0(-1234), "-1\xC2\xA0"
                                  "234");
    EXPECT_EQ(Numbers::N0(999), "999");
}

class ProfilePopupsTest : public TestSupport::UiFixture {
protected:
    ProfilePopupsTest() {
        // The report popup comes first because the profile is built with a reference to it.
        report = &Popups::ReportPopup::Build(*canvas);
        profile = &EnemyProfilePopup::Build(*canvas, *report);
        report->SetContext(std::make_shared<const Popups::ReportPopup::Context>(net.Handle()));
        StepFrames(1);
    }
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::ScriptedNetApi net;
    EnemyProfilePopup* profile = nullptr;
    Popups::ReportPopup* report = nullptr;
};

TEST_F(ProfilePopupsTest, TheProfileShowsTheSecondPlayerOfTwoAndTheReportConcernsHim) {
    // The last two numbers are wins and games played: 2 of 3 gives the 67% expected below.
    PlayerInfoData first(11, "Оля", 7, 1234567, 3, 7), second(12, "Дима", 2, 50, 2, 3);
    EnemyProfilePopup::ShowWithInfo(&avatars, &first);
    // Opened again with no frame in between: the second player replaces the first in the texts,
    // though both avatars have been requested.
    EnemyProfilePopup::ShowWithInfo(&avatars, &second);
    StepSeconds(0.6);
    EXPECT_TRUE(profile->Popup()->Shown());
    EXPECT_EQ(profile->Scene().nameText->text, "Дима");
    EXPECT_EQ(profile->Scene().winsPercentageText->text, "67%");
    EXPECT_EQ(profile->Scene().moneyText->text, "50");
    EXPECT_EQ(avatars.requested, (std::vector<std::int32_t>{11, 12}));

    profile->Scene().reportButton->onClick.Raise();
    EXPECT_FALSE(profile->Popup()->Shown());
    EXPECT_TRUE(report->Popup()->Shown());
    EXPECT_EQ(report->Scene().text->text, "У игрока Дима нецензурное имя или аватарка профиля?");
    bool closedFirst = false;
    // The callback runs while the report is being sent. Only there can the test see that the popup
    // had closed before the call and not after it.
    net.onCall = [&](const std::string& call) {
        if (call == "MakeReport 12") closedFirst = !report->Popup()->Shown();
    };
    report->Scene().reportButton->onClick.Raise();
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(net.calls, std::vector<std::string>{"MakeReport 12"});
}

TEST_F(ProfilePopupsTest, MissingArgumentsAndAMissingPopupAreClearErrors) {
    PlayerInfoData info(11, "Оля", 7, 1, 3, 7);
    EXPECT_THROW(EnemyProfilePopup::ShowWithInfo(nullptr, &info), System::ArgumentNullException);
    EXPECT_THROW(EnemyProfilePopup::ShowWithInfo(&avatars, nullptr), System::ArgumentNullException);
    // Once the popup is destroyed and a frame has passed, the static call finds none and throws,
    // even though its arguments are valid.
    Engine().GetScene().Destroy(profile->GameObject());
    StepFrames(1);
    EXPECT_THROW(EnemyProfilePopup::ShowWithInfo(&avatars, &info), System::InvalidOperationException);
}

class EmojiTest : public TestSupport::UiFixture {};

TEST_F(EmojiTest, ThePickerSlidesOutOnItsCloseButtonAndOnEverySay) {
    auto& table = Platform::UI::DefaultControls::CreateRect(*canvas, "Table");
    auto& controller = table.AddComponent<Canvas::PopUpController>();
    auto& emoji = Popups::PopupEmoji::Build(table);
    StepFrames(1);
    // The picker is opened through the controller. The tolerance of 1 in the position checks
    // leaves room for the end of the slide.
    controller.ShowPopUp(emoji.Rect());
    StepSeconds(1.2);
    EXPECT_NEAR(emoji.Rect().anchoredPosition.x, 0, 1);
    // Say is static and names no popup; the open picker reacts to it by sliding home.
    ChatSystem::SayButton::Say(3);
    StepSeconds(1.2);
    EXPECT_NEAR(emoji.Rect().anchoredPosition.x, Canvas::PopUpController::HomePos.x, 1);
    // Said while closed: it slides (to where it is) again, harmlessly.
    ChatSystem::SayButton::Say(151);
    StepSeconds(1.2);
    EXPECT_NEAR(emoji.Rect().anchoredPosition.x, Canvas::PopUpController::HomePos.x, 1);
    controller.ShowPopUp(emoji.Rect());
    StepSeconds(1.2);
    emoji.CloseButton()->NotifyClicked().Raise();
    StepSeconds(1.2);
    EXPECT_NEAR(emoji.Rect().anchoredPosition.x, Canvas::PopUpController::HomePos.x, 1);
}

class RateUsTest : public TestSupport::UiFixture {
protected:
    RateUsTest() {
        // Installed before the popup is built, so links go to the recorder from the start.
        Platform::Services::IUrlOpener::SetCurrent(opener);
        rate = &RateUsPopup::Build(*canvas);
        StepFrames(1);
    }
    bool Shown() { return rate->GameObject().GetComponent<UI::Popups::BasePopup>()->Shown(); }
    Platform::Storage::Settings& Store() { return Platform::Storage::Settings::Instance(); }
    std::shared_ptr<Platform::Services::RecordingUrlOpener> opener =
        std::make_shared<Platform::Services::RecordingUrlOpener>();
    RateUsPopup* rate = nullptr;
};

TEST_F(RateUsTest, ThePromptShowsAtItsWinCountsUntilThePlayerRates) {
    // No wins yet, and a count of 0 is not one at which the prompt appears.
    RateUsPopup::TryShow();
    EXPECT_FALSE(Shown());
    for (int i = 0; i < 3; ++i)
        RateUsPopup::GameWin();
    EXPECT_EQ(log.Lines().back(), "Win count is 3");
    RateUsPopup::TryShow();
    EXPECT_TRUE(Shown());
    rate->Close();
    // Showing the prompt does not use up the count: it is still 3, so a second call opens it
    // again.
    RateUsPopup::TryShow(); // no new win: the prompt shows again
    EXPECT_TRUE(Shown());
    // The fourth win moves the count past 3, and the prompt stays closed.
    RateUsPopup::GameWin();
    rate->Close();
    RateUsPopup::TryShow();
    EXPECT_FALSE(Shown());
    // A stored 2 is not "rated".
    Store().SetInt(RateUsPopup::AlreadyRatedKey, 2);
    // 30 is another count at which the prompt appears, so only the rated mark could hold it back
    // here.
    Store().SetInt(RateUsPopup::CountKey, 30);
    RateUsPopup::TryShow();
    EXPECT_TRUE(Shown());
}

TEST_F(RateUsTest, RatingCountsOnlyWhenTheStorePageOpened) {
    Store().SetInt(RateUsPopup::CountKey, 3);
    RateUsPopup::TryShow();
    rate->RateUs();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://store.example.com/apps/zuzez/review"});
    EXPECT_TRUE(RateUsPopup::AlreadyRated());
    // The reset clears the win count along with the mark, so the stored 3 becomes 0.
    rate->ResetRated();
    EXPECT_FALSE(RateUsPopup::AlreadyRated());
    EXPECT_EQ(RateUsPopup::WinCount(), 0);
}

TEST_F(RateUsTest, ALinkThatDoesNotOpenLeavesThePromptUnfollowed) {
    auto& object = Platform::UI::DefaultControls::CreateRect(*canvas, "Broken");
    // Assembled by hand so that the link can be chosen. The BasePopup goes onto the same object
    // before the RateUsPopup.
    object.AddComponent<UI::Popups::BasePopup>();
    RateUsPopup::Params params;
    params.applicationURL = "file:///etc/passwd";
    auto& prompt = object.AddComponent<RateUsPopup>(std::move(params));
    // A file link never reaches the opener, and the player is not marked as having rated.
    prompt.RateUs();
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_FALSE(RateUsPopup::AlreadyRated());
}

TEST_F(RateUsTest, TheUpdatePromptOpensItsLinkAndStaysOpen) {
    auto& update = Popups::SuggestUpdateGamePopup::Build(*canvas, "https://store.example.com/apps/zuzez");
    StepFrames(1);
    update.ShowWithoutAwait();
    StepSeconds(0.6);
    for (auto* button : update.GameObject().GetComponentsInChildren<Platform::UI::Button>())
        if (button->GameObject().Name() == "Update") button->onClick.Raise();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://store.example.com/apps/zuzez"});
    // Following the link does not close this prompt.
    EXPECT_TRUE(update.Shown());
}

} // namespace
