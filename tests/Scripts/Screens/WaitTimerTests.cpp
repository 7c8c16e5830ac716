/*
 * Checks the label that shows the seconds waited beside an average waiting time. The average comes
 * from a fake value, from the server, or from a fallback when it is unknown. The timer runs while
 * its object is active, so the tests set it up hidden and then switch it on.
 */
#include <gtest/gtest.h>

#include "Scripts/Miscs/Timer.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/UiFixture.h"

namespace {

class WaitTimerTest : public TestSupport::UiFixture {
protected:
    Timer& Make(bool fake) {
        auto& text = Platform::UI::DefaultControls::CreateText(*canvas, "TimerText", "");
        auto& object = Platform::UI::DefaultControls::CreateRect(*canvas, "Timer");
        // Hidden before the component is added, so that the label and the flag are in place by the
        // time the timer is first enabled.
        object.SetActive(false);
        auto& timer = object.AddComponent<Timer>();
        timer._timerText = Platform::RefOf(&text);
        timer.useFakeTime = fake;
        label = &text;
        return timer;
    }
    Platform::UI::Text* label = nullptr;
    TestSupport::ScriptedNetApi net;
};

TEST_F(WaitTimerTest, WithoutAContextItCountsSecondsBesideTheFakeOrTheUnknownAverage) {
    auto& timer = Make(true);
    timer.GameObject().SetActive(true);
    EXPECT_EQ(label->text, "Прошло 0, среднее время ожидания 11 сек");
    StepSeconds(2.05);
    EXPECT_EQ(label->text, "Прошло 2, среднее время ожидания 11 сек");
    timer.useFakeTime = false;
    StepSeconds(1);
    // The count goes on from 2 to 3 when the flag changes, and the average alone switches from the
    // fake 11 to the 63 used while it is unknown.
    EXPECT_EQ(label->text, "Прошло 3, среднее время ожидания 63 сек");
}

TEST_F(WaitTimerTest, WithAContextItAsksForTheAverageAndBoundsALongOne) {
    auto& timer = Make(false);
    timer.SetContext(std::make_shared<const Timer::Context>(net.Handle()));
    timer.GameObject().SetActive(true);
    EXPECT_EQ(net.Count("RequestAverageAwaitTime"), 1);
    net.events.AverageAwaitTime.Raise(20);
    EXPECT_EQ(timer.Average(), 20);
    net.events.AverageAwaitTime.Raise(200);
    ASSERT_TRUE(timer.Average());
    // An average of 20 is kept as it is, while 200 is replaced by a value from 33 to 50. A
    // negative one, below, clears the average.
    EXPECT_GE(*timer.Average(), 33);
    EXPECT_LE(*timer.Average(), 50);
    net.events.AverageAwaitTime.Raise(-1);
    EXPECT_FALSE(timer.Average());
    // Hidden, it stops ticking.
    timer.GameObject().SetActive(false);
    auto pending = Engine().PendingWaits();
    StepFrames(2);
    EXPECT_LE(Engine().PendingWaits(), pending);
}

} // namespace
