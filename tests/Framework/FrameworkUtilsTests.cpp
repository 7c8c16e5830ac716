/*
 * Checks the framework's helpers for waiting, moving, subscribing and looking up components, with
 * time driven by hand. Nothing advances until a test steps frames, so each wait can be examined
 * just before and just after it should end. Clicks come through the fixture's pointer input and
 * are noticed by the waiting task during a frame. The last test covers plain value helpers and
 * needs no scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/System/Exception.h"
#include "Framework/CustomReactiveProperties/PoseReactiveProperty.h"
#include "Framework/Lazy/LazyGet.h"
#include "Framework/Option/Option.h"
#include "Framework/Utils/CancellationUtils.h"
#include "Framework/Utils/ListUtil.h"
#include "Framework/Utils/MovableUtil.h"
#include "Framework/Utils/NumberExtension.h"
#include "Framework/Utils/TaskUtil.h"
#include "Framework/Utils/TransformUtils.h"
#include "Framework/Utils/TweeningUtils.h"
#include "Framework/Utils/UIExtensions.h"
#include "Framework/Utils/VectorUtil.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Tolvix::Framework::Utils;
namespace DC = Platform::UI::DefaultControls;

namespace {

class FrameworkUtils : public TestSupport::UiFixture {};

TEST_F(FrameworkUtils, AwaitCountsGameTimeSoTheFastForwardShortensIt) {
    // At five times the speed, two seconds of game time pass in 0.4 real seconds: the wait is
    // still open after 0.39 and done after 0.41.
    Engine().SetTimeScale(5);
    auto wait = CancellationUtils::Await(2);
    StepSeconds(0.39, 0.01);
    EXPECT_FALSE(wait.IsCompleted());
    StepSeconds(0.02, 0.01);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(FrameworkUtils, AwaitWithATokenEndsWithTheCancellationErrorAndWaitForCancelEndsQuietly) {
    Tasks::CancellationTokenSource source;
    auto wait = CancellationUtils::Await(10, source.Token());
    auto forCancel = CancellationUtils::WaitForCancel(source.Token());
    StepFrames(3);
    EXPECT_FALSE(forCancel.IsCompleted());
    source.Cancel();
    StepFrames(2);
    // One cancellation ends the two waits differently: for Await it is an interruption and the
    // task is cancelled, for WaitForCancel it is the awaited event and the task succeeds.
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_TRUE(forCancel.IsCompletedSuccessfully());
}

TEST_F(FrameworkUtils, AwaitForClickCompletesWithinAFrameOfTheClick) {
    auto& button = DC::CreateButton(*canvas, "B", "OK");
    auto wait = UIExtensions::AwaitForClick(button, {});
    StepFrames(3);
    EXPECT_FALSE(wait.IsCompleted());
    Click(At(0, 0)); // the click lands in this frame's input, the check in its wait step
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    StepFrames(1);
    // The wait removes its own listener when it ends, so repeated waits on one button don't pile
    // up handlers.
    EXPECT_EQ(button.onClick.Count(), 0u);
}

TEST_F(FrameworkUtils, AwaitForClickCancelledFirstFailsAndLeavesNoListener) {
    auto& button = DC::CreateButton(*canvas, "B", "OK");
    Tasks::CancellationTokenSource source;
    // Cancelled before the wait begins, so the task must end within the call, and the later click
    // must not change its outcome.
    source.Cancel();
    auto wait = UIExtensions::AwaitForClick(button, source.Token()); // checked within the call
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_EQ(button.onClick.Count(), 0u);
    Click(At(0, 0));
    EXPECT_TRUE(wait.IsCanceled());
}

TEST_F(FrameworkUtils, AClickAndACancellationBeforeTheSameCheckLetTheClickWin) {
    auto& button = DC::CreateButton(*canvas, "B", "OK");
    Tasks::CancellationTokenSource source;
    auto wait = UIExtensions::AwaitForClick(button, source.Token());
    // The pointer is driven directly, without a frame in between, so that the click and the
    // cancellation are both pending when the next check comes.
    backend->PointerDown(At(0, 0));
    backend->PointerUp(At(0, 0));
    source.Cancel();
    StepFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(FrameworkUtils, TaskUtilWaitUntilPollsEveryTenthOfASecondOfGameTime) {
    int tests = 0;
    bool ready = true;
    auto now = TaskUtil::WaitUntil([&] {
        ++tests;
        return ready;
    });
    // The condition is tested once within the call itself, so a wait that is already satisfied
    // finishes without a frame.
    EXPECT_TRUE(now.IsCompletedSuccessfully());
    EXPECT_EQ(tests, 1);
    ready = false;
    tests = 0;
    auto later = TaskUtil::WaitUntil([&] {
        ++tests;
        return ready;
    });
    StepSeconds(0.35, 0.01);
    EXPECT_EQ(tests, 4); // within the call, then about 0.1, 0.2 and 0.3 later
    ready = true;
    StepSeconds(0.1, 0.01);
    EXPECT_TRUE(later.IsCompletedSuccessfully());
    bool hold = true;
    // The first test, made within the call, still sees hold as true. The next comes half a second
    // later, so clearing the flag at once doesn't end the wait any sooner.
    auto whileHeld = TaskUtil::WaitWhile([&] { return hold; }, 0.5f);
    hold = false;
    StepSeconds(0.51, 0.01);
    EXPECT_TRUE(whileHeld.IsCompletedSuccessfully());
}

TEST_F(FrameworkUtils, APredicateThatThrowsEndsTheWaitWithItsError) {
    auto wait = TaskUtil::WaitUntil([]() -> bool { throw System::InvalidOperationException("broken"); });
    // The predicate already throws at the test made within the call. The error is kept in the task
    // and doesn't escape from WaitUntil.
    ASSERT_TRUE(wait.IsFaulted());
    EXPECT_TRUE(System::Holds<System::InvalidOperationException>(wait.Exception()));
}

TEST_F(FrameworkUtils, AsyncWaitForCompletionEndsWhenTheTweenStopsPlaying) {
    auto& o = DC::CreateRect(*canvas, "O");
    auto tween = Tweening::Scale(o, 2.f, 0.5f);
    auto wait = TweeningUtils::AsyncWaitForCompletion(tween);
    StepSeconds(0.4);
    EXPECT_FALSE(wait.IsCompleted());
    StepSeconds(0.2);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    auto paused = Tweening::Scale(o, 1.f, 1);
    // A paused tween isn't playing, so waiting for it ends at once although it hasn't reached its
    // end value.
    paused->Pause();
    EXPECT_TRUE(TweeningUtils::AsyncWaitForCompletion(paused).IsCompleted());
}

TEST_F(FrameworkUtils, MoveWithRotationToReachesTheTargetsWorldPose) {
    auto& movable = DC::CreateRect(*canvas, "M", {-200, 0});
    auto& parent = DC::CreateRect(*canvas, "P", {300, 100});
    // The rotated parent makes the target's world pose differ from its local one, so a move that
    // used the local position or rotation would miss.
    parent.SetLocalRotation(30);
    auto& target = DC::CreateRect(parent, "T", {50, 0});
    auto move = MovableUtil::MoveWithRotationTo(movable, target, 0.5f);
    StepSeconds(0.5);
    // One more frame lets the waiting task notice that the movement has ended.
    StepFrames(1);
    EXPECT_TRUE(move.IsCompletedSuccessfully());
    EXPECT_NEAR(movable.WorldPosition().x, target.WorldPosition().x, 1e-3);
    EXPECT_NEAR(movable.WorldPosition().y, target.WorldPosition().y, 1e-3);
    EXPECT_NEAR(movable.WorldRotation(), 30, 1e-3);

    auto local = MovableUtil::MoveWithRotationLocalTo(movable, target, 0.25f);
    // The object is put under the target at the start, before any frame; the movement then brings
    // its local position and rotation to zero.
    EXPECT_EQ(movable.Parent(), &target);
    StepSeconds(0.25);
    StepFrames(1);
    EXPECT_TRUE(local.IsCompletedSuccessfully());
    EXPECT_NEAR(movable.LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(movable.LocalRotation(), 0, 1e-3);
}

TEST_F(FrameworkUtils, APoseSubscriptionAppliesAtOnceFollowsAndEndsWithTheObject) {
    Tolvix::Framework::CustomReactiveProperties::PoseReactiveProperty pose(Pose{{10, 20}, 45});
    auto& o = DC::CreateRect(*canvas, "O");
    auto sub = TransformUtils::SubscribeOnChangesAndAddTo(pose, *o.GetRectTransform());
    EXPECT_EQ(o.LocalPosition(), (Vector2{10, 20}));
    EXPECT_FLOAT_EQ(o.LocalRotation(), 45);
    pose.SetValue(Pose{{-5, 0}, 0});
    EXPECT_EQ(o.LocalPosition(), (Vector2{-5, 0}));
    Engine().GetScene().Destroy(o);
    // The subscription is tied to the object's life, so after the destruction the value set below
    // must not reach the object.
    StepFrames(1);
    EXPECT_FALSE(sub.Active());
    pose.SetValue(Pose{{1, 1}, 1}); // nobody listens
}

TEST_F(FrameworkUtils, RectToScreenSpaceScalesTheRectangleAroundTheWorldPosition) {
    auto& o = DC::CreateRect(*canvas, "O", {100, 50}, {200, 100});
    o.SetLocalScale({2, 0.5f});
    Rect r = UIExtensions::RectToScreenSpace(*o.GetRectTransform());
    // The canvas centre is (960, 540), so the object stands at (1060, 590). Its 200 by 100 size,
    // scaled by 2 and 0.5, becomes 400 by 50, and half of that is taken off for the lower left
    // corner.
    EXPECT_EQ(r, (Rect{1060 - 200, 590 - 25, 400, 50}));
}

TEST_F(FrameworkUtils, LazyGetCachesWhatItFindsAndLooksAgainForWhatIsMissing) {
    auto& o = DC::CreateRect(*canvas, "O");
    auto* rt = o.GetRectTransform();
    Tolvix::Framework::Lazy::LazyGet<UI::Image> image;
    // A failed search isn't remembered; otherwise the image added next would never be found.
    EXPECT_EQ(image.Get(*rt), nullptr);
    auto& added = o.AddComponent<UI::Image>();
    EXPECT_EQ(image.Get(*rt), &added);
    Tolvix::Framework::Lazy::ProxedLazyGet<UI::Graphic, UI::Image> graphic;
    EXPECT_EQ(graphic.Get(*rt), &added);
}

TEST(FrameworkValueUtils, VectorsListsNumbersAndOptions) {
    EXPECT_EQ(VectorUtil::FlatVector({1, 2, 3}), (Vector2{1, 3}));
    EXPECT_EQ(VectorUtil::VolumeVector({1, 3}), (Vector3{1, 0, 3}));
    EXPECT_THROW(ListUtil::GetRandomElement(std::vector<int>{}), System::IndexOutOfRangeException);
    EXPECT_EQ(ListUtil::GetRandomElement(std::vector<int>{7}), 7);
    // The fixed seed makes the 64 draws the same on each run, so the demand that both signs turn
    // up can't fail by chance.
    Platform::Random::InitState(1);
    bool positive = false, negative = false;
    for (int i = 0; i < 64; ++i) {
        int v = NumberExtension::PositiveOrNegative(3);
        EXPECT_TRUE(v == 3 || v == -3);
        (v > 0 ? positive : negative) = true;
    }
    EXPECT_TRUE(positive && negative);
    EXPECT_TRUE(Tolvix::Framework::Option<int>(std::make_shared<int>(1)).HasValue());
    EXPECT_FALSE(Tolvix::Framework::Option<int>(nullptr).HasValue());
}

} // namespace
