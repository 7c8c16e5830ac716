/*
 * Pins down how ReactiveTrigger and its value-carrying counterpart ReactiveEvent deliver: what a
 * subscriber gets at once, the order of a pass, what happens when a handler unsubscribes or
 * throws, and what disposal silences. Handlers append names to one list, which the tests compare
 * as a whole. Tests of waits step frames, because a pending wait finishes on a later frame and not
 * inside Notify. A group of disposables is checked with the same list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/DisposablesGroup.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "TestSupport/EngineFixture.h"

using namespace Tolvix::Framework;
using namespace Tolvix::Framework::ReactiveTriggers;
using namespace Tolvix::Framework::ReactiveEvents;
using Platform::Tasks::CancellationTokenSource;

namespace {
class TriggerTest : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> calls;
    // The name is copied into the handler, so it outlives the argument, while the list is reached
    // through the fixture.
    auto Mark(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

// Does not guard against repeated disposal: each call logs again, which lets the group test count
// passes.
struct Disposable : System::IDisposable {
    std::vector<std::string>* log;
    std::string name;
    Disposable(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void Dispose() override { log->push_back(name); }
};
} // namespace

TEST_F(TriggerTest, SubscribeReplaysAtOnceAndSkipFirstWaitsForNotify) {
    ReactiveTrigger trigger;
    auto replaying = trigger.Subscribe(Mark("replay"));
    auto skipping = trigger.SubscribeWithSkipFirst(Mark("skip"));
    EXPECT_EQ(calls, (std::vector<std::string>{"replay"}));
    trigger.Notify();
    trigger.Notify();
    // One replay on subscribing, then each Notify calls both handlers in the order they
    // subscribed.
    EXPECT_EQ(calls, (std::vector<std::string>{"replay", "replay", "skip", "replay", "skip"}));
}

TEST_F(TriggerTest, HandlerEndingItsOwnSubscriptionLetsTheRestOfThePassRun) {
    ReactiveTrigger trigger;
    // Declared before it is assigned so that the handler can capture it by reference and end its
    // own subscription.
    System::Subscription first;
    first = trigger.SubscribeWithSkipFirst([&] {
        calls.push_back("first");
        first.Dispose();
    });
    auto second = trigger.SubscribeWithSkipFirst(Mark("second"));
    trigger.Notify();
    trigger.Notify();
    // Ending the first subscription mid-pass does not cost the second handler its turn. The next
    // pass runs the second alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TriggerTest, HandlerEndedEarlierInThePassIsNotRunAndFirstExceptionEndsThePass) {
    ReactiveTrigger trigger;
    System::Subscription later;
    auto first = trigger.SubscribeWithSkipFirst([&] { later.Dispose(); });
    later = trigger.SubscribeWithSkipFirst(Mark("later"));
    // The first handler ends the later subscription before its turn, so that handler is skipped
    // within the same pass.
    trigger.Notify();
    EXPECT_TRUE(calls.empty());

    ReactiveTrigger failing;
    auto a = failing.SubscribeWithSkipFirst([] { throw System::InvalidOperationException("boom"); });
    auto b = failing.SubscribeWithSkipFirst(Mark("b"));
    // The exception leaves Notify at once, so b gets no call in this pass.
    EXPECT_THROW(failing.Notify(), System::InvalidOperationException);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TriggerTest, DisposeSilencesNotifyAndLaterSubscriptions) {
    ReactiveTrigger trigger;
    auto before = trigger.SubscribeWithSkipFirst(Mark("before"));
    trigger.Dispose();
    trigger.Dispose();
    trigger.Notify();
    // Even a plain subscription gets no replay once the trigger is disposed.
    auto after = trigger.Subscribe(Mark("after"));
    auto afterSkip = trigger.SubscribeWithSkipFirst(Mark("afterSkip"));
    trigger.Notify();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TriggerTest, WaitCompletesOnTheFrameAfterNotifyNotInsideIt) {
    ReactiveTrigger trigger;
    auto wait = trigger.WaitNextTriggered({});
    StepFrames(2);
    EXPECT_FALSE(wait.IsCompleted());
    trigger.Notify();
    // A second notification before the frame is stepped must do no harm to a wait that has already
    // been triggered.
    trigger.Notify();
    EXPECT_FALSE(wait.IsCompleted());
    StepFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(TriggerTest, CancelledWaitEndsQuietlyAndAtOnceWhenCancelledBeforehand) {
    ReactiveTrigger trigger;
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto early = trigger.WaitNextTriggered(cancelled.Token());
    // Cancellation ends the wait as a success, so the task's state does not tell a caller whether
    // the trigger fired. Callers who care must look at their token.
    EXPECT_TRUE(early.IsCompletedSuccessfully());

    CancellationTokenSource source;
    auto wait = trigger.WaitNextTriggered(source.Token());
    source.Cancel();
    StepFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(TriggerTest, WaitOnADisposedTriggerEndsOnlyThroughItsToken) {
    CancellationTokenSource source;
    auto trigger = std::make_unique<ReactiveTrigger>();
    auto wait = trigger->WaitNextTriggered(source.Token());
    // Disposal does not release a pending wait, and the later Notify is silent. A caller without a
    // cancellable token would go on waiting.
    trigger->Dispose();
    trigger->Notify();
    StepFrames(3);
    EXPECT_FALSE(wait.IsCompleted());
    trigger.reset(); // the wait outlives its trigger
    source.Cancel();
    StepFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(TriggerTest, DisposablesGroupDisposesInOrderAndStopsAtANullElement) {
    DisposablesGroup({}).Dispose();
    DisposablesGroup group({std::make_shared<Disposable>(&calls, "a"), std::make_shared<Disposable>(&calls, "b")});
    group.Dispose();
    // The group keeps no record of having been disposed, so a second call runs through its
    // elements again.
    group.Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    calls.clear();
    DisposablesGroup broken(
        {std::make_shared<Disposable>(&calls, "a"), nullptr, std::make_shared<Disposable>(&calls, "c")});
    // The null is noticed when its turn comes: a is already disposed by then, and c is not
    // reached.
    EXPECT_THROW(broken.Dispose(), System::NullReferenceException);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(TriggerTest, EventHandsOutTheDefaultAtFirstAndNotifiesEqualValuesAgain) {
    ReactiveEvent<int> event;
    // Subscribing and reading go through the read-only interface, while notifying stays with the
    // event itself.
    IReadonlyReactiveEvent<int>& reader = event;
    std::vector<int> replayed, skipped;
    EXPECT_EQ(reader.Value(), 0);
    auto a = reader.Subscribe([&](int v) { replayed.push_back(v); });
    auto b = reader.SubscribeWithSkipFirst([&](int v) { skipped.push_back(v); });
    event.Notify(5);
    event.Notify(5);
    // The leading 0 is the default replayed on subscribing. The second 5 arrives although nothing
    // changed, unlike the pose property, which stays quiet on an equal value.
    EXPECT_EQ(replayed, (std::vector<int>{0, 5, 5}));
    EXPECT_EQ(skipped, (std::vector<int>{5, 5}));

    event.Dispose();
    event.Notify(7);
    // After disposal Notify still stores its value, but the handlers are no longer called.
    EXPECT_EQ(event.Value(), 7);
    EXPECT_EQ(skipped.size(), 2u);
}

TEST_F(TriggerTest, EventValueIsStoredBeforeAHandlerThrows) {
    ReactiveEvent<std::string> event;
    auto a = event.SubscribeWithSkipFirst([](const std::string&) { throw System::InvalidOperationException("x"); });
    EXPECT_THROW(event.Notify("kept"), System::InvalidOperationException);
    // The value is stored before the handlers run, so a throwing handler does not undo it.
    EXPECT_EQ(event.Value(), "kept");
}

TEST_F(TriggerTest, EventWaitDeliversTheNewestValueOnTheNextFrame) {
    ReactiveEvent<int> event;
    auto wait = event.WaitNextEvent({});
    event.Notify(1);
    event.Notify(2);
    EXPECT_FALSE(wait.IsCompleted());
    StepFrames(1);
    // Asserted, not merely expected, so that the test stops here before it reads a result that
    // does not exist.
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    // Both notifications came before the frame, and the wait yields the later value, so values
    // raised in between are lost to it.
    EXPECT_EQ(wait.Result(), 2);
}

TEST_F(TriggerTest, EventWaitEndsWithTheDefaultOnCancellationButANotificationWins) {
    ReactiveEvent<int> event;
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto early = event.WaitNextEvent(cancelled.Token());
    ASSERT_TRUE(early.IsCompletedSuccessfully());
    // A cancelled wait yields the default, which looks the same as a real notification of 0.
    EXPECT_EQ(early.Result(), 0);

    CancellationTokenSource source;
    auto wait = event.WaitNextEvent(source.Token());
    event.Notify(9);
    // The token is cancelled after the notification but before the wait resumes, and the value 9
    // must still get through.
    source.Cancel();
    StepFrames(1);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Result(), 9);
}
