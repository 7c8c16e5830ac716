/*
 * Drives coroutine tasks frame by frame and checks when each one resumes, in which order and on
 * which thread. A task runs at once up to its first real wait; after that it moves on only when
 * the test steps the engine, or when the source it awaits is given its result. Small helper
 * coroutines report through pointers and references to the test's locals, so those locals must
 * outlive the task. Failures and cancellation are followed to where they surface: in Result, in
 * the log or in a catch block.
 */
#include <gtest/gtest.h>

#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Background.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/HeldWorker.h"
#include "TestSupport/Net/StepUntil.h"

using namespace Platform;
using namespace Platform::Tasks;

namespace {
// The event list belongs to the fixture, so it outlives the tasks that hold a pointer to it within
// a test.
class CoroutineTasks : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> order;
};

Task<int> Immediate(int v) { co_return v; }

// Coroutines take what they use as parameters: a capturing lambda would be gone before they resume.
Task<void> Record(bool endOfFrame, std::vector<std::string>* order, std::string name) {
    if (endOfFrame)
        co_await EndOfFrame();
    else
        co_await NextFrame();
    order->push_back(name);
}

// The predicate copies the two pointers and lives in the coroutine's own frame, so it stays valid
// while the task is suspended. The counter shows how often WaitUntil calls it.
Task<void> PollUntil(int* tests, const bool* flag) {
    auto ready = [=] {
        ++*tests;
        return *flag;
    };
    co_await WaitUntil(ready);
}

// A cancelled delay throws out of co_await, so done stays false unless the full time has passed.
Task<void> WaitThenMark(double seconds, TimeBase base, bool& done, CancellationToken token = {}) {
    co_await Delay(seconds, base, token);
    done = true;
}
} // namespace

TEST_F(CoroutineTasks, StartsEagerlyAndAFinishedTaskContinuesAtOnce) {
    auto task = [](std::vector<std::string>* order) -> Task<int> {
        order->push_back("start");
        int v = co_await Immediate(5);
        order->push_back("after " + std::to_string(v));
        co_return v + 1;
    }(&order);
    // No frame has been stepped yet: both entries come from the call itself, because Immediate was
    // already finished when it was awaited.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "after 5"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 6);
}

TEST_F(CoroutineTasks, GameDelayFollowsTheTimeScale) {
    Engine().SetTimeScale(5);
    bool done = false;
    auto task = WaitThenMark(2.0, TimeBase::Game, done);
    // At scale 5 the 2.0 game seconds take 2.0 / 5 = 0.4 real seconds. Stopping one frame short
    // and then adding that frame pins the exact frame of completion.
    StepSeconds(0.4 - Frame);
    EXPECT_FALSE(done);
    StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(CoroutineTasks, GameDelayStallsAtTimeScaleZeroWhileRealDelayRuns) {
    Engine().SetTimeScale(0);
    bool game = false, real = false;
    auto a = WaitThenMark(0.1, TimeBase::Game, game);
    auto b = WaitThenMark(0.1, TimeBase::Real, real);
    StepSeconds(1);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

// A delay of zero still suspends, so the code after it does not run inside the call that started
// it.
TEST_F(CoroutineTasks, ZeroDelayWaitsForTheNextFrame) {
    bool done = false;
    auto task = WaitThenMark(0, TimeBase::Game, done);
    EXPECT_FALSE(done);
    StepFrames(1, 0);
    EXPECT_TRUE(done);
}

TEST_F(CoroutineTasks, CancelledDelayResumesWithTheCancellationErrorOnTheNextFrame) {
    CancellationTokenSource source;
    bool done = false;
    auto task = WaitThenMark(10, TimeBase::Game, done, source.Token());
    StepFrames(1);
    source.Cancel();
    // Cancel only marks the request; the waiting coroutine is resumed by the next frame, not from
    // inside Cancel.
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(done);
    EXPECT_THROW(task.Result(), System::OperationCanceledException);
}

TEST_F(CoroutineTasks, CancelAfterCountsRealTimeAndLinkedSourcesFollowTheirParents) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    // With game time stopped, only real time can trigger the cancellation: 0.45 s is short of the
    // 0.5 s limit, and 0.1 s more brings it to 0.55 s.
    Engine().SetTimeScale(0);
    parent.CancelAfter(0.5);
    StepSeconds(0.45);
    EXPECT_FALSE(linked.IsCancellationRequested());
    StepSeconds(0.1);
    EXPECT_TRUE(parent.IsCancellationRequested());
    EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST_F(CoroutineTasks, WaitUntilIsTestedOncePerFrame) {
    int tests = 0;
    bool flag = false;
    auto task = PollUntil(&tests, &flag);
    EXPECT_EQ(tests, 1); // tested at once
    StepFrames(3);
    // One test at the start plus one for each of 3 frames makes 4. The frame that sees the flag
    // makes the fifth, and a finished wait is not tested again.
    EXPECT_EQ(tests, 4);
    flag = true;
    StepFrames(1);
    EXPECT_TRUE(task.IsCompleted());
    StepFrames(2);
    EXPECT_EQ(tests, 5);
}

TEST_F(CoroutineTasks, NextFrameAndEndOfFrameResumeInTheirPhases) {
    struct Recorder : Component {
        std::vector<std::string>* order;
        void Update() override { order->push_back("update"); }
    };
    root->AddComponent<Recorder>().order = &order;
    auto next = Record(false, &order, "next");
    auto end = Record(true, &order, "end");
    // One frame runs the component's Update first, then what waits for the next frame, then what
    // waits for its end.
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "next", "end"}));
}

TEST_F(CoroutineTasks, WhenAllWaitsForEveryTaskAndWhenAnyCancelsTheLoser) {
    bool a = false, b = false;
    auto all =
        WhenAll(std::vector<Task<void>>{WaitThenMark(0.1, TimeBase::Game, a), WaitThenMark(0.3, TimeBase::Game, b)});
    // After 0.2 s only the 0.1 s task is over, so the combined task must still be open; at 0.4 s
    // the 0.3 s task is over too.
    StepSeconds(0.2);
    EXPECT_TRUE(a);
    EXPECT_FALSE(all.IsCompleted());
    StepSeconds(0.2);
    EXPECT_TRUE(all.IsCompletedSuccessfully());

    bool fast = false, slow = false;
    // Each entry is a factory rather than a task, so that WhenAny can hand it a token and cancel
    // the loser through it. The result is the index of the winner, here 0.
    auto any =
        WhenAny(CancellationToken{}, {[&](CancellationToken t) { return WaitThenMark(0.1, TimeBase::Game, fast, t); },
                                      [&](CancellationToken t) { return WaitThenMark(5, TimeBase::Game, slow, t); }});
    StepSeconds(0.2);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 0);
    // 6 s is past the loser's own 5 s delay, so slow would be true by now had it kept running.
    StepSeconds(6);
    EXPECT_FALSE(slow);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()); // the cancelled loser is not a failure
}

TEST_F(CoroutineTasks, DetachedFailureIsLoggedOnTheErrorChannel) {
    // The failure comes after a wait, when the caller has already let go of the task, so nobody is
    // left to catch it and the log is the only place it shows.
    [](double delay) -> Task<void> {
        co_await Delay(delay);
        throw System::InvalidOperationException("went wrong");
    }(0.1)
                            .Detach();
    StepSeconds(0.2);
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"System.InvalidOperationException: went wrong"}));
}

TEST_F(CoroutineTasks, TaskCompletionSourceResumesTheAwaiter) {
    TaskCompletionSource<std::string> source;
    std::string got;
    auto task = [](Task<std::string> from, std::string* to) -> Task<void> { *to = co_await from; }(source.GetTask(),
                                                                                                   &got);
    EXPECT_TRUE(source.TrySetResult("value"));
    EXPECT_FALSE(source.TrySetResult("again"));
    // No frame is stepped here: setting the result resumes the awaiter directly.
    EXPECT_EQ(got, "value");
}

// Uses its own Engine instead of the fixture, because the engine has to be destroyed inside the
// test. The two live frames are the outer coroutine and the inner one it awaits; neither would
// finish by itself for 1000 s.
TEST(TaskTeardown, SuspendedCoroutinesAreFreedWithTheEngine) {
    {
        Engine engine;
        auto forever = []() -> Task<void> { co_await Delay(1000); };
        auto waiting = [](Task<void> inner) -> Task<void> { co_await inner; };
        waiting(forever()).Detach();
        engine.Step(0.1);
        EXPECT_EQ(detail::LiveFrameCount(), 2u);
    }
    EXPECT_EQ(detail::LiveFrameCount(), 0u);
}

// Work on the worker holds no frame up; its value or its failure comes back on the main thread afterwards.
TEST_F(CoroutineTasks, BackgroundWorkRunsOffTheMainThreadAndItsOutcomeComesBackOnIt) {
    const auto main = std::this_thread::get_id();
    struct Case {
        bool fails;
    };
    for (Case c : {Case{false}, Case{true}}) {
        // Keeps the worker busy so the work stays queued: 30 frames go by with no outcome and one
        // item waiting, until Release lets it run.
        TestSupport::HeldWorker held;
        std::optional<std::thread::id> ranOn, resumedOn;
        std::string outcome;
        // The work writes to ranOn from the worker thread through a reference, so this iteration
        // must not end before the work has run. Waiting for resumedOn below ensures that.
        std::function<int()> work = [&ranOn, fails = c.fails] {
            ranOn = std::this_thread::get_id();
            if (fails) throw System::InvalidOperationException("no picture");
            return 7;
        };
        // resumedOn is set last, after either branch has filled in outcome, so once it has a value
        // the outcome can be read.
        [](std::function<int()> work, std::optional<std::thread::id>* resumedOn, std::string* outcome) -> Task<void> {
            try {
                *outcome = std::to_string(co_await RunInBackground(std::move(work)));
            } catch (const System::InvalidOperationException& e) { *outcome = e.Message(); }
            *resumedOn = std::this_thread::get_id();
        }(std::move(work), &resumedOn, &outcome)
                                                                                                              .Detach();
        const auto frames = Engine().FrameCount();
        StepFrames(30);
        EXPECT_EQ(Engine().FrameCount(), frames + 30);
        EXPECT_EQ(outcome, "");
        EXPECT_EQ(BackgroundWorker::Current().Waiting(), 1u);
        held.Release();
        ASSERT_TRUE(TestSupport::Net::StepUntil(Engine(), [&] { return resumedOn.has_value(); })) << c.fails;
        EXPECT_EQ(outcome, c.fails ? "no picture" : "7");
        EXPECT_EQ(*resumedOn, main);
        EXPECT_NE(*ranOn, main);
    }
}
