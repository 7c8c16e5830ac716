/*
 * Covers the player's own profile popup and the two daily reward notices. In the profile tests a
 * button press starts a scripted sign-in or sign-up popup, the test then sets its outcome, and the
 * active scenario object tells whether the profile treats the player as a guest. Slide requests
 * are recorded and not carried out. The notice tests install recording analytics services first,
 * then open a notice and read the alpha of a shared tinting image to see how far the screen is
 * dimmed.
 */
#include <gtest/gtest.h>

#include "Platform/Services/Analytics.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/UI/Popups/DailyReward/DailyRewardNoticePopups.h"
#include "Scripts/UI/Popups/Obsolete/PopupProfile.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"

using Popups::PopupProfile;
namespace Tasks = Platform::Tasks;

namespace {

// A sign-in or sign-up popup whose outcome the test gives.
class ScriptedResultPopup final : public UI::Popups::IPopupWithResult {
public:
    int shows = 0;
    Tasks::TaskCompletionSource<Utils::Result<>> outcome;
    Tasks::Task<Utils::Result<>> ShowForResultAsync(Tasks::CancellationToken) override {
        ++shows;
        // Every show gets a new completion source, so a test must press the button first and set
        // the outcome afterwards. A result set earlier would go to the source replaced here.
        outcome = {};
        return outcome.GetTask();
    }
};

class OwnProfileTest : public TestSupport::UiFixture {
protected:
    OwnProfileTest() {
        // The player starts as a guest with an id and a name. The tests turn him into an account
        // by setting auth.email.
        auth.id = 9;
        auth.name = "Гость";
        profile = &PopupProfile::Build(*canvas);
        profile->SetContext(
            std::make_shared<const PopupProfile::Context>(net.Handle(), auth.Handle(), &avatars, signIn, signUp));
        requests = profile->UpdateShowStateRequest().Subscribe(
            [this](Popups::AbstractPopup&, bool shown) { slides.push_back(shown); });
        StepFrames(1);
    }
    bool SignShown() { return profile->Scene().signScenario->ActiveSelf(); }
    bool ExitShown() { return profile->Scene().exitScenario->ActiveSelf(); }

    TestSupport::ScriptedNetApi net;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader avatars;
    std::shared_ptr<ScriptedResultPopup> signIn = std::make_shared<ScriptedResultPopup>();
    std::shared_ptr<ScriptedResultPopup> signUp = std::make_shared<ScriptedResultPopup>();
    PopupProfile* profile = nullptr;
    std::vector<bool> slides;
    // Last member, so it is destroyed before the slides vector that its callback fills.
    System::Subscription requests;
};

TEST_F(OwnProfileTest, AGuestSignsInAndTheOpenProfileSwitchesToTheLogOutPart) {
    profile->Show(true);
    EXPECT_EQ(slides, std::vector<bool>{true});
    EXPECT_TRUE(profile->Shown());
    EXPECT_TRUE(SignShown());
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(profile->Scene().title->text, "Гость");
    EXPECT_EQ(profile->Scene().winsPercentageText->text, "-");
    EXPECT_EQ(avatars.requested.back(), 9);

    profile->Scene().logInButton->OnClick().Raise();
    EXPECT_EQ(signIn->shows, 1);
    // The email must be set before the outcome: the profile chooses its part while TrySetResult
    // runs, and the checks below follow without a frame in between.
    auth.email = "olya@example.com";
    signIn->outcome.TrySetResult(Utils::Result<>::MakeSuccess());
    EXPECT_FALSE(SignShown());
    EXPECT_TRUE(ExitShown());
    EXPECT_EQ(slides.size(), 1u); // not reopened

    profile->Scene().exitButton->OnClick().Raise();
    EXPECT_EQ(auth.logouts, 1);
    // Logging out also asks for the profile to slide out.
    EXPECT_EQ(slides.back(), false);
}

TEST_F(OwnProfileTest, AFailedSignUpChangesNothing) {
    profile->Show(true);
    profile->Scene().createNewProfileButton->OnClick().Raise();
    // With the email already set, only the error result can be what keeps the sign-in part in
    // place.
    auth.email = "x@example.com";
    signUp->outcome.TrySetResult(Utils::Result<>::MakeError(std::make_exception_ptr(System::Exception("no"))));
    EXPECT_TRUE(SignShown());
}

TEST_F(OwnProfileTest, WhileDisconnectedItNeitherOpensNorCloses) {
    net.connected = false;
    profile->Show(true);
    EXPECT_TRUE(slides.empty());
    net.connected = true;
    profile->Show(true);
    net.connected = false;
    // The close click is dropped while the connection is down, so no false joins the recorded
    // requests and the profile still counts as shown.
    profile->CloseButton()->NotifyClicked().Raise();
    EXPECT_EQ(slides, std::vector<bool>{true});
    EXPECT_TRUE(profile->Shown());
}

TEST_F(OwnProfileTest, ItsAwaitableShowIsNotSupported) {
    // The cast picks the awaitable Show of IPopup over the profile's own Show(bool). It completes
    // at once, logs one error and asks for no slide.
    auto shown = static_cast<UI::Popups::IPopup&>(*profile).Show({});
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(slides.empty());
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error).size(), 1u);
}

class DailyNoticesTest : public TestSupport::UiFixture {
protected:
    // Member initialisers run before this body, so analytics already exists although it is
    // declared further down. Passing false leaves GameStatistics out of the scene.
    explicit DailyNoticesTest(bool withStatistics = true) {
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() =
            std::make_shared<Platform::Services::RecordingAttributionSdk>();
        if (withStatistics)
            Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>().Construct(auth.Handle());
        // The image starts fully transparent, so an alpha above 0 in Dim() comes from the tinting.
        auto& dim = Platform::UI::DefaultControls::CreateImage(*canvas, "Tinting", Platform::Rendering::Color::Clear());
        tinting = &dim.GameObject().AddComponent<Miscs::Tinting>();
        StepFrames(1);
    }
    float Dim() { return tinting->GameObject().GetComponent<Platform::UI::Image>()->color.a; }

    TestSupport::StubAuth auth;
    std::shared_ptr<Platform::Services::RecordingAnalyticsSdk> analytics =
        std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    Miscs::Tinting* tinting = nullptr;
};

TEST_F(DailyNoticesTest, TheRewardNoticeSendsThePresentFillsTheMessageAndDimsWhileOpen) {
    auto& popup = Popups::DailyReward::DairyRewardedPopup::Build(*canvas);
    popup.SetContext(std::make_shared<const Popups::DailyReward::DimmedPopup::Context>(tinting));
    StepFrames(1);
    EXPECT_FLOAT_EQ(Dim(), 0); // the closing at start leaves the dimmer alone
    popup.Show(150);
    EXPECT_EQ(popup.Scene().text->text, "Вы получили 150 монет");
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().name, "present");
    StepSeconds(0.6);
    EXPECT_GT(Dim(), 0.5f);
    // The dimming fades out after the close, hence the further 0.6 seconds before the alpha is
    // read as 0.
    popup.Close();
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Dim(), 0);
}

// No statistics instance has an account here.
class DailyNoticesWithoutAccountTest : public DailyNoticesTest {
protected:
    // Without the base's component, the test can add a GameStatistics that never gets its
    // Construct call and so has no account.
    DailyNoticesWithoutAccountTest() : DailyNoticesTest(false) {}
};

TEST_F(DailyNoticesWithoutAccountTest, TheRewardNoticeOpensWithItsTextWhateverTheAnalyticsState) {
    struct Case {
        const char* name;
        bool analyticsComponent;
    };
    // The order of the cases matters: the component added for the second one stays in the scene,
    // so the case without it has to come first.
    for (const auto& c : {Case{"no analytics component", false}, Case{"analytics without an account", true}}) {
        if (c.analyticsComponent) Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>();
        // Events and log lines are shared by both passes. Clearing them lets each pass expect no
        // event and exactly one warning.
        analytics->events.clear();
        log.Sink().Clear();
        auto& popup = Popups::DailyReward::DairyRewardedPopup::Build(*canvas);
        popup.SetContext(std::make_shared<const Popups::DailyReward::DimmedPopup::Context>(tinting));
        StepFrames(1);
        popup.Show(150);
        EXPECT_EQ(popup.Scene().text->text, "Вы получили 150 монет") << c.name;
        StepSeconds(0.6);
        EXPECT_TRUE(popup.Shown()) << c.name;
        EXPECT_GT(Dim(), 0.5f) << c.name;
        EXPECT_TRUE(analytics->events.empty()) << c.name;
        // Both states give the same warning, and neither keeps the notice from opening.
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning),
                  std::vector<std::string>{
                      "The present event was not sent: element of type Services.Net.Auths.IAuth is null"})
            << c.name;
        popup.Close();
        // Lets the dimming end before the next pass opens another popup on the same tinting.
        StepSeconds(0.6);
    }
}

TEST_F(DailyNoticesTest, TheWaitingNoticeRaisesItsTriggerAndCloses) {
    auto& popup = UI::Popups::DailyReward::NotifyDairyRewardPopup::Build(*canvas);
    popup.SetContext(std::make_shared<const Popups::DailyReward::DimmedPopup::Context>(tinting));
    StepFrames(1);
    int clicks = 0;
    auto heard = popup.RewardButtonClicked().SubscribeWithSkipFirst([&] { ++clicks; });
    popup.ShowWithoutAwait();
    StepSeconds(0.6);
    // The button's event is raised directly, so this test does not depend on where the button lies
    // on the screen.
    for (auto* button : popup.GameObject().GetComponentsInChildren<Platform::UI::Button>())
        if (button->GameObject().Name() == "GetReward") button->onClick.Raise();
    EXPECT_EQ(clicks, 1);
    // Closed within the click itself, with no frame stepped.
    EXPECT_FALSE(popup.Shown());
}

} // namespace
