/*
 * Checks when subscribers are called and when they stop being called. A ReactiveProperty holds a
 * value, replays it to a new subscriber and then reports changes; a Subject only passes on what
 * arrives; Observable timers fire as the engine fixture steps frames. Subscribe returns a handle
 * whose Dispose ends the subscription, and AddTo also ties that handle to the life of a component.
 * Most tests collect the values in a vector, so that missing, extra and misordered calls all show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/SubscriptionLifetime.h"
#include "TestSupport/EngineFixture.h"

using namespace Platform;
using namespace Platform::Reactive;

namespace {
class ReactiveTest : public TestSupport::EngineFixture {
protected:
    std::vector<int> seen;
    // The handler captures the fixture and writes to its seen vector, so it must not be called
    // after the fixture is gone.
    auto Record() {
        return [this](const int& v) { seen.push_back(v); };
    }
};
struct Plain : Component {};
} // namespace

TEST(ReactivePropertyTest, ReplaysOnSubscribeAndNotifiesOnlyOnChange) {
    ReactiveProperty<int> property(3);
    std::vector<int> seen;
    auto sub = property.Subscribe([&](const int& v) { seen.push_back(v); });
    property.SetValue(3);
    property.SetValue(4);
    property.SetValue(4);
    // Of the four sets, 3 and the second 4 equal the current value and stay silent; the forced one
    // reports 4 again. With the replayed 3 that makes 3, 4, 4.
    property.SetValueAndForceNotify(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
    sub.Dispose();
    property.SetValue(5);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(property.Value(), 5);
}

TEST(ReactivePropertyTest, ReadOnlyViewAndSkipDropTheReplay) {
    ReactiveProperty<std::string> property;
    IReadOnlyReactiveProperty<std::string>& view = property;
    std::vector<std::string> seen;
    auto sub = view.Skip(1).Subscribe([&](const std::string& v) { seen.push_back(v); });
    // The replay counts as a skipped value: Skip(1) drops just the initial empty string, Skip(2)
    // also drops "a".
    auto two = view.Skip(2).Subscribe([&](const std::string& v) { seen.push_back("2:" + v); });
    property.SetValue("a");
    property.SetValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "2:b"}));
    EXPECT_THROW((void)view.Skip(-1), System::ArgumentOutOfRangeException);
}

TEST(ReactivePropertyTest, HandlersGetTheValueOfTheirPassEvenWhenOneChangesIt) {
    ReactiveProperty<int> property;
    std::vector<int> seen;
    auto first = property.Skip(1).Subscribe([&](const int& v) {
        seen.push_back(v);
        // Setting the property from inside a handler starts a full pass at once. The first handler
        // sees 1, then the nested pass gives 2 and 12, and only then does the outer pass reach the
        // second handler with 11. A handler can therefore be told an older value last, and one
        // that needs the latest must read Value().
        if (v == 1) property.SetValue(2);
    });
    auto second = property.Skip(1).Subscribe([&](const int& v) { seen.push_back(10 + v); });
    property.SetValue(1);
    // The nested pass runs inside the first; the outer pass still hands its own value to the second.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 12, 11}));
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReactivePropertyTest, DisposeEndsSubscriptionsButKeepsTheValue) {
    ReactiveProperty<int> property;
    int calls = 0;
    auto sub = property.Subscribe([&](const int&) { ++calls; });
    property.Dispose();
    property.SetValue(7);
    auto late = property.Subscribe([&](const int&) { ++calls; });
    // The one call is the replay at the first Subscribe. After Dispose a new value is stored but
    // not reported, and a late subscriber gets neither a replay nor a live handle.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(property.Value(), 7);
    EXPECT_FALSE(late.Active());
}

TEST(SubjectTest, PassesEveryValueWithoutReplay) {
    Subject<int> subject;
    subject.OnNext(1);
    std::vector<int> seen;
    auto sub = subject.Subscribe([&](const int& v) { seen.push_back(v); });
    subject.OnNext(2);
    // A Subject does not compare values, so the repeated 2 is passed on, unlike with a
    // ReactiveProperty.
    subject.OnNext(2);
    subject.Dispose();
    subject.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
}

TEST_F(ReactiveTest, TimerFiresOnceOnTheGameClockAndIntervalRepeatsWithoutDrift) {
    int timer = 0, interval = 0;
    auto once = Observable::Timer(0.5).Subscribe([&](const Unit&) { ++timer; });
    auto every = Observable::Interval(0.1).Subscribe([&](const Unit&) { ++interval; });
    EXPECT_EQ(timer + interval, 0);
    StepFrames(29); // 0.483 s
    EXPECT_EQ(timer, 0);
    StepFrames(1);
    EXPECT_EQ(timer, 1);
    StepFrames(60); // 1.5 s in all
    EXPECT_EQ(timer, 1);
    // At 60 frames a second, 0.1 s is 6 frames, so 90 frames give 15 ticks. If rounding or a
    // restart from the firing frame cost one frame per tick, it would be 7 frames a tick and only
    // 12 ticks.
    EXPECT_EQ(interval, 15);
    every.Dispose();
    StepFrames(30);
    EXPECT_EQ(interval, 15);
}

TEST_F(ReactiveTest, GameTimersFollowTheTimeScaleAndRealTimersDoNot) {
    Engine().SetTimeScale(5);
    int game = 0, real = 0;
    auto a = Observable::Timer(1).Subscribe([&](const Unit&) { ++game; });
    auto b = Observable::Timer(1, TimeBase::Real).Subscribe([&](const Unit&) { ++real; });
    // A quarter second at scale 5 is 1.25 s of game time, past the game timer's 1 s, while the
    // real timer has seen only 0.25 s.
    StepSeconds(0.25);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 0);
    StepSeconds(0.75);
    EXPECT_EQ(real, 1);
}

TEST_F(ReactiveTest, IntervalHandlerMayEndItsOwnSubscription) {
    int ticks = 0;
    // Declared before it is assigned so that the handler can capture it by reference. The first
    // tick comes with a later frame, when the handle is already in place.
    System::Subscription sub;
    sub = Observable::Interval(0.1).Subscribe([&](const Unit&) {
        if (++ticks == 2) sub.Dispose();
    });
    StepSeconds(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(sub.Active());
}

TEST_F(ReactiveTest, SubscriptionTiedToAComponentEndsWhenItsObjectIsDestroyed) {
    ReactiveProperty<int> property;
    auto& object = Engine().GetScene().CreateObject("Owner");
    auto& component = object.AddComponent<Plain>();
    auto tied = AddTo(property.Skip(1).Subscribe(Record()), component);
    property.SetValue(1);
    // The subscription ends with this call, not at the next frame: the value set right after it is
    // not seen, though no frame has run in between.
    Engine().GetScene().Destroy(object);
    property.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(tied.Active());
    StepFrames(1);
    tied.Dispose(); // safe after the component is gone
}

TEST_F(ReactiveTest, TiedSubscriptionEndsAtOnceOnADestroyedComponentAndWithItsHandle) {
    ReactiveProperty<int> property;
    auto& object = Engine().GetScene().CreateObject("Owner");
    auto& live = object.AddComponent<Plain>();
    auto& dead = Engine().GetScene().CreateObject("Dead").AddComponent<Plain>();
    Engine().GetScene().Destroy(dead);
    // The component is already destroyed, so AddTo must end the subscription at once instead of
    // waiting for a destruction that has already happened.
    auto onDead = AddTo(property.Skip(1).Subscribe(Record()), dead);
    auto onLive = AddTo(property.Skip(1).Subscribe(Record()), live);
    // Here the component lives on and the handle alone ends the subscription, so an empty list
    // proves both ways.
    onLive.Dispose();
    property.SetValue(1);
    EXPECT_TRUE(seen.empty());
}
