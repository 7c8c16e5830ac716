/*
 * Checks a wait that tests a condition frame by frame and runs an action once the condition turns
 * false, or gives up without running it after a time-out. The first test happens inside the call
 * itself and later ones on stepped frames, so the tests can count frames exactly on the virtual
 * clock.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "Scripts/Utils/AndroidUtil.h"
#include "Scripts/Utils/Util.h"
#include "TestSupport/EngineFixture.h"

namespace {

class UtilWait : public TestSupport::EngineFixture {};

TEST_F(UtilWait, RunsAtOnceWhenTheConditionIsAlreadyFalse) {
    int runs = 0;
    auto wait = Util::ExecuteWaitWhenNotNull([] { return false; }, [&] { ++runs; }, 1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(runs, 1);
}

TEST_F(UtilWait, RunsOnTheFirstFrameTheConditionTurnsFalse) {
    bool isNull = true;
    int runs = 0;
    auto wait = Util::ExecuteWaitWhenNotNull([&] { return isNull; }, [&] { ++runs; }, 10);
    StepFrames(5);
    EXPECT_EQ(runs, 0);
    isNull = false;
    StepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(UtilWait, GivesUpOnTheFirstFrameMoreThanTheTimeOutHasPassed) {
    int tests = 0, runs = 0;
    // Quarter-second frames add up exactly: at 1.0 the condition is tested once more, at 1.25 it is not.
    auto wait = Util::ExecuteWaitWhenNotNull(
        [&] {
            ++tests;
            return true;
        },
        [&] { ++runs; }, 1.0f);
    StepFrames(4, 0.25);
    EXPECT_FALSE(wait.IsCompleted());
    // One test inside the call and four on the frames at 0.25, 0.5, 0.75 and 1.0.
    EXPECT_EQ(tests, 5);
    StepFrames(1, 0.25);
    // Giving up counts as success, so a caller can tell it from a normal end only by the action
    // not having run.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(tests, 5);
    EXPECT_EQ(runs, 0);
}

TEST_F(UtilWait, TheTimeOutIsGameTime) {
    Engine().SetTimeScale(5);
    auto wait = Util::ExecuteWaitWhenNotNull([] { return true; }, [] {}, 1.0f);
    StepFrames(5, 0.25); // 1.25 s of game time
    EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(UtilWait, AnErrorOfTheConditionEndsTheWait) {
    // The condition throws during the first test, inside the call; the error ends up in the
    // returned task instead of reaching the caller.
    auto wait = Util::ExecuteWaitWhenNotNull([]() -> bool { throw System::InvalidOperationException("x"); }, [] {}, 1);
    EXPECT_TRUE(wait.IsFaulted());
    AndroidUtil::ShowAndroidToastMessage("no activity on the desktop: nothing happens");
}

} // namespace
