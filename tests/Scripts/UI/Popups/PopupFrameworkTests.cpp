/*
 * Exercises the shared popup machinery: BasePopup with its scale tween, the decorators and helpers
 * of PopupExtensions, and the older AbstractPopup, which a PopUpController slides in and out. Time
 * passes only when a test steps it, so tweens, delays and limits can be checked just before and
 * just after they end. BasePopup runs as a component on the canvas. The guard, delay and click
 * tests use FakePopup objects instead, which count their shows and can be told to stay closed or
 * to throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/PopupExtensions.h"
#include "Scripts/UI/Popups/PopupLook.h"
#include "TestSupport/FakeAds.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/UiFixture.h"

namespace {

using namespace UI::Popups;
using Platform::Tasks::CancellationTokenSource;
using Platform::Tasks::Task;
using Strategy = IPopup::SinglePopupGuardDecorator::Strategy;
namespace DC = Platform::UI::DefaultControls;

class PopupTest : public TestSupport::UiFixture {
protected:
    // A popup with a backdrop, its panel scaled; started closed after one frame.
    BasePopup& MakePopup(BasePopup::Params params = {}) {
        auto& holder = DC::CreateRect(*canvas, "Holder", {}, {1920, 1080});
        auto& zone = PopupLook::Backdrop(holder);
        auto& panel = PopupLook::Panel(holder, "Panel", {600, 400});
        // Replaces any close zone the caller put in params, so the popup is always tied to the
        // backdrop made here.
        params.closeZoneView = Platform::RefOf(&zone);
        auto& popup = panel.AddComponent<BasePopup>(params);
        // The popup closes itself as it starts, and the tests rely on that having happened.
        StepFrames(1);
        return popup;
    }
    float Scale(const BasePopup& popup) const { return popup.GameObject().LocalScale().x; }
};

TEST_F(PopupTest, StartsClosedAndShowEndsOnTheFrameAfterItsScaleTween) {
    auto& popup = MakePopup();
    EXPECT_FALSE(popup.Shown());
    EXPECT_EQ(Scale(popup), 0.f);
    // The backdrop is a sibling of the panel, so the search begins at their parent. It passes true
    // because the backdrop is inactive while the popup is closed.
    auto* zone = popup.GameObject().Parent()->GetComponentInChildren<Features::UI::Generic::CloseZoneView>(true);
    EXPECT_FALSE(zone->GameObject().ActiveSelf());

    auto task = popup.Show({});
    EXPECT_TRUE(popup.Shown());
    EXPECT_TRUE(zone->GameObject().ActiveSelf());
    int frames = 0;
    // The cap of 100 frames makes a tween that never ends fail the check below instead of hanging
    // the run.
    while (Scale(popup) < 1.f && frames < 100) {
        EXPECT_FALSE(task.IsCompleted());
        StepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1); // 0.5 s at 60 frames a second
    // Reaching full scale is not yet the end of the task, which completes one frame later.
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    // Already open: done at once, the tween left alone.
    auto again = popup.Show({});
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(PopupTest, CloseAlwaysRaisesClosedAndACancelledShowStillOpens) {
    auto& popup = MakePopup();
    int closed = 0;
    auto sub = popup.Closed().SubscribeWithSkipFirst([&] { ++closed; });
    // The popup is already closed here, but both forms of Close still raise the event.
    popup.Close();
    popup.Close(true);
    EXPECT_EQ(closed, 2);

    CancellationTokenSource source;
    auto task = popup.Show(source.Token());
    // Five frames are well short of the tween's 30 or so, so the cancellation lands in the middle
    // of it.
    StepFrames(5);
    source.Cancel();
    StepFrames(1);
    EXPECT_TRUE(task.IsCanceled());
    // Cancelling ends only the caller's wait. The tween runs on and the popup reaches full size.
    StepSeconds(0.6);
    EXPECT_TRUE(popup.Shown());
    EXPECT_FLOAT_EQ(Scale(popup), 1.f);

    // With true the close skips the tween: scale 0 after a single frame.
    popup.Close(true);
    StepFrames(1);
    EXPECT_EQ(Scale(popup), 0.f);
    EXPECT_EQ(closed, 3);
}

TEST_F(PopupTest, ExitButtonAndCloseZoneClosePopup) {
    auto& holder = DC::CreateRect(*canvas, "Holder", {}, {1920, 1080});
    auto& zone = PopupLook::Backdrop(holder);
    auto& panel = PopupLook::Panel(holder, "Panel", {600, 400});
    auto& cross = PopupLook::CloseCross(panel);
    auto& exit = cross.GameObject().AddComponent<UI::Elements::ExitButton>(Platform::RefOf(&cross));
    auto& popup =
        panel.AddComponent<BasePopup>(BasePopup::Params{0.5f, true, Platform::RefOf(&exit), Platform::RefOf(&zone)});
    StepFrames(1);
    // The points are offsets from the centre. (254, 154) lies 46 units in from a corner of the 600
    // by 400 panel, on the cross. (-800, 400) is outside the panel but still on the 1920 by 1080
    // backdrop.
    for (auto where : {At(300 - 46, 200 - 46), At(-800, 400)}) {
        popup.Show({}).Detach();
        StepSeconds(0.6);
        ASSERT_TRUE(popup.Shown());
        Click(where);
        EXPECT_FALSE(popup.Shown());
    }
}

TEST_F(PopupTest, AClosedPopupOverAButtonLetsTheClickThrough) {
    auto& button = DC::CreateButton(*canvas, "Under", "OK", {}, {300, 120});
    int clicks = 0;
    auto sub = button.OnClick().Subscribe([&] { ++clicks; });
    // Created after the button and at the same place, so the popup and its own button would take
    // the click if they were still open.
    auto& panel = PopupLook::Panel(*canvas, "Panel", {600, 400});
    PopupLook::Button(panel, "Over", "Да", {}, {300, 120});
    panel.AddComponent<BasePopup>();
    StepFrames(2);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, GuardWaitsForTheGroupOrAbortsWhileOneIsShown) {
    auto other = std::make_shared<TestSupport::FakePopup>();
    auto origin = std::make_shared<TestSupport::FakePopup>();
    auto group = std::make_shared<std::vector<PopupPtr>>(std::vector<PopupPtr>{other});
    other->shown = true;

    auto abort = PopupExtensions::WithSinglePopupGuard(origin, group, Strategy::Abort);
    auto aborted = abort->Show({});
    // An aborted show completes as a success, so the task alone does not tell a caller that
    // nothing opened.
    EXPECT_TRUE(aborted.IsCompletedSuccessfully());
    EXPECT_EQ(origin->shows, 0);

    auto wait = PopupExtensions::WithSinglePopupGuard(origin, group, Strategy::Wait);
    auto waiting = wait->Show({});
    StepFrames(10);
    EXPECT_EQ(origin->shows, 0);
    other->Close();
    // The waiting guard notices the closed popup on the next frame and only then shows its origin.
    StepFrames(1);
    EXPECT_EQ(origin->shows, 1);
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_TRUE(wait->Shown());

    // The group is read at every evaluation: a popup added later counts, the guarded one included.
    group->push_back(origin);
    // By now the other popup is closed and origin is the open one. It is in the group itself, so
    // it blocks its own second show and the count stays at 1.
    EXPECT_TRUE(abort->Show({}).IsCompletedSuccessfully());
    EXPECT_EQ(origin->shows, 1);

    // 7 is no member of Strategy. The error arrives in the returned task and is not thrown by the
    // call to Show.
    auto bad = PopupExtensions::WithSinglePopupGuard(origin, group, static_cast<Strategy>(7))->Show({});
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(bad.Exception()), System::ArgumentOutOfRangeException);
}

TEST_F(PopupTest, DelayRunsInGameTime) {
    auto origin = std::make_shared<TestSupport::FakePopup>();
    auto delayed = PopupExtensions::WithOpenDelay(origin, 5);
    Engine().SetTimeScale(5);
    auto task = delayed->Show({});
    // At time scale 5 the delay of 5 game seconds takes 1 stepped second: 0.95 gives 4.75 and is
    // too early, 1.05 gives 5.25 and is enough.
    StepSeconds(0.95);
    EXPECT_EQ(origin->shows, 0);
    StepSeconds(0.1);
    EXPECT_EQ(origin->shows, 1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    CancellationTokenSource source;
    auto cancelled = delayed->Show(source.Token());
    StepFrames(3);
    source.Cancel();
    // 1.5 stepped seconds are 7.5 game seconds, well past the delay, so the unchanged count shows
    // that the cancelled opening never happens.
    StepSeconds(1.5);
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(origin->shows, 1);
}

TEST_F(PopupTest, ShowPopupOnClickGivesUpAfterItsRealTimeLimitWhateverTheTimeScale) {
    auto& button = DC::CreateButton(*canvas, "Open", "Открыть");
    auto popup = std::make_shared<TestSupport::FakePopup>();
    // The fake accepts the show but does not open, which leaves the helper waiting until its
    // limit.
    popup->opensAtOnce = false;
    int failures = 0;
    PopupExtensions::ShowPopupOnClick(button, popup, 10, [&] { ++failures; });
    Engine().SetTimeScale(5);

    Click(At(0, 0));
    EXPECT_EQ(popup->shows, 1);
    EXPECT_FALSE(button.Interactable());
    Click(At(0, 0)); // disabled: no second attempt
    EXPECT_EQ(popup->shows, 1);
    // A limit counted in game time would have run out after 2 seconds at this scale. At 9.9
    // stepped seconds it has not, and 0.2 more pass the 10.
    StepSeconds(9.9);
    EXPECT_EQ(failures, 0);
    StepSeconds(0.2);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(button.Interactable());

    // An opening in time: no failure; a popup that throws: a failure; the button comes back each time.
    popup->opensAtOnce = true;
    Click(At(0, 0));
    EXPECT_EQ(failures, 1);
    popup->failWith = std::make_exception_ptr(System::InvalidOperationException("broken"));
    Click(At(0, 0));
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(button.Interactable());
}

TEST_F(PopupTest, HideBannerHidesTheBannerAndNeverShowsItAgain) {
    auto banner = std::make_shared<TestSupport::FakeBanner>();
    // The test's own call accounts for the one show counted at the end.
    banner->ShowNewBanner();
    auto& popup = MakePopup();
    auto wrapped = PopupExtensions::WithHideBanner(PopupExtensions::Handle(popup), banner);
    wrapped->Show({}).Detach();
    EXPECT_FALSE(banner->visible);
    EXPECT_TRUE(wrapped->Shown());
    StepSeconds(0.6);
    // Closing the popup does not bring the banner back; whoever wants it again has to show it.
    popup.Close();
    StepSeconds(0.6);
    EXPECT_EQ(banner->shows, 1);
    EXPECT_EQ(banner->hides, 1);
}

TEST_F(PopupTest, AHandleToADestroyedPopupReadsAsClosedAndFailsToShow) {
    auto& popup = MakePopup();
    auto handle = PopupExtensions::Handle(popup);
    // The handle outlives the popup. After the frame that completes the destruction it answers
    // Shown with false, but Show throws.
    Engine().GetScene().Destroy(popup.GameObject());
    StepFrames(1);
    EXPECT_FALSE(handle->Shown());
    EXPECT_THROW(handle->Show({}).Detach(), System::NullReferenceException);
}

TEST_F(PopupTest, FakePopupLogsAnErrorAndCompletes) {
    IPopup::Fake fake;
    EXPECT_TRUE(fake.Show({}).IsCompletedSuccessfully());
    EXPECT_FALSE(fake.Shown());
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error),
              std::vector<std::string>{"I'm a fake popup, replace me with a real one"});
}

// Adds only a name to AbstractPopup, so the sliding seen in the test comes from the base class and
// the controller.
class SlidingPopup final : public Popups::AbstractPopup {
public:
    using AbstractPopup::AbstractPopup;
    ZUZEZ_CONTEXTFUL_NAME("Popups.SlidingPopup")
};

TEST_F(PopupTest, OlderPopupsSlideBetweenHomeAndCentreWithTheirController) {
    auto& a = DC::CreateRect(*canvas, "A", {}, {400, 300}).AddComponent<SlidingPopup>();
    auto& b = DC::CreateRect(*canvas, "B", {}, {400, 300}).AddComponent<SlidingPopup>();
    auto& lonely = DC::CreateRect(*canvas, "Lonely", {}, {400, 300}).AddComponent<SlidingPopup>();
    // The popups were created at the centre and are moved to the home position as soon as the
    // component is added.
    EXPECT_EQ(a.Rect().anchoredPosition, Canvas::PopUpController::HomePos);
    Canvas::PopUpController::Params params;
    // The third popup is left out on purpose: the controller answers only the popups listed here.
    params.controllerPopups = {Platform::RefOf<Popups::AbstractPopup>(&a), Platform::RefOf<Popups::AbstractPopup>(&b)};
    auto& controller = canvas->CreateChild("Controller").AddComponent<Canvas::PopUpController>(params);
    EXPECT_TRUE(controller.AllowShow());

    a.Show(true);
    StepSeconds(0.5);
    // Out-bounce: already past most of the way, not yet still.
    EXPECT_LT(a.Rect().anchoredPosition.x, 1000.f);
    // Brings the total to 1.05 seconds, by which time the slide has settled exactly on the centre.
    StepSeconds(0.55);
    EXPECT_EQ(a.Rect().anchoredPosition, (Platform::Vector2{0, 0}));
    EXPECT_EQ(controller.CurrentPopup(), &a.Rect());

    b.Show(true); // slides a out
    // The same 1.05 seconds suffice for both slides, so the old popup leaves while the new one
    // comes in.
    StepSeconds(1.05);
    EXPECT_EQ(a.Rect().anchoredPosition, Canvas::PopUpController::HomePos);
    EXPECT_EQ(b.Rect().anchoredPosition, (Platform::Vector2{0, 0}));

    b.Exit();
    StepSeconds(1.05);
    EXPECT_EQ(b.Rect().anchoredPosition, Canvas::PopUpController::HomePos);

    // With showing disallowed the request is ignored and the popup stays at home.
    controller.SetAllowShow(false);
    a.Show(true);
    StepSeconds(1.05);
    EXPECT_EQ(a.Rect().anchoredPosition, Canvas::PopUpController::HomePos);

    lonely.Show(true); // no controller listens: nothing happens
    StepSeconds(1.05);
    EXPECT_EQ(lonely.Rect().anchoredPosition, Canvas::PopUpController::HomePos);
}

} // namespace
