/*
 * Drives tweens on scene objects with a stepped clock and compares positions, scales, callbacks
 * and activity after each stretch of time. The usual path is to make a tween, set its options,
 * step one frame that passes no time for it, then step seconds and compare with what the ease
 * gives at that moment. Running tweens sit in a list behind TweenManager's static calls, so cases
 * that count or pace them read or empty that list. The ease curves are tested at the end by direct
 * calls, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Platform::Tweening;

namespace {

class TweenTests : public TestSupport::UiFixture {
protected:
    // Each call makes another rectangle under the canvas, with the same name, so two calls in one
    // test give two separate targets.
    SceneObject& Obj() { return UI::DefaultControls::CreateRect(*canvas, "Obj"); }
};

TEST_F(TweenTests, LinearMoveIsHalfWayAtHalfTimeAndExactAtTheEnd) {
    auto& o = Obj();
    o.SetLocalPosition({0, 0});
    auto t = LocalMove(o, {100, 0}, 1.0f);
    t->SetEase(Ease::Linear);
    StepFrames(1); // the frame it was made in passes no time
    EXPECT_FLOAT_EQ(o.LocalPosition().x, 0);
    StepSeconds(0.5);
    EXPECT_NEAR(o.LocalPosition().x, 50, 0.01);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(o.LocalPosition().x, 100);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTests, GameTimeTweensFollowTheTimeScaleAndRealTimeOnesDoNot) {
    auto& a = Obj();
    auto& b = Obj();
    Engine().SetTimeScale(5);
    bool gameDone = false, realDone = false;
    // At scale 5, 0.2 s of stepping is 1 s of game time, which finishes this tween. The real-time
    // one has then used 0.2 s of its 1 s and needs the later 0.8 s.
    Scale(a, 2.f, 1.0f)->OnComplete([&] { gameDone = true; });
    Scale(b, 2.f, 1.0f)->SetUpdate(TimeBase::Real).OnComplete([&] { realDone = true; });
    StepFrames(1);
    StepSeconds(0.2 - 1e-6, 0.01);
    EXPECT_TRUE(gameDone);
    EXPECT_FALSE(realDone);
    StepSeconds(0.8, 0.01);
    EXPECT_TRUE(realDone);
}

TEST_F(TweenTests, KillStopsWhereItStandsAndKillWithCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float expected;
        std::vector<std::string> calls;
    };
    // Both cases kill at 0.25 s of a 1 s linear move to 100. A plain kill leaves x at 25 and
    // reports the kill alone; with complete, x jumps to 100 and the complete callback runs before
    // the kill callback.
    for (const Case& c : {Case{false, 25, {"kill"}}, Case{true, 100, {"complete", "kill"}}}) {
        auto& o = Obj();
        std::vector<std::string> calls;
        auto t = LocalMove(o, {100, 0}, 1.0f);
        t->SetEase(Ease::Linear).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
        StepFrames(1);
        StepSeconds(0.25);
        t->Kill(c.complete);
        t->Kill(c.complete); // a second kill does nothing
        // Time goes on after the kill, so a tween that was still running would have moved x away
        // from the expected value.
        StepSeconds(0.5);
        EXPECT_NEAR(o.LocalPosition().x, c.expected, 0.01) << c.complete;
        EXPECT_EQ(calls, c.calls) << c.complete;
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTests, TweensOnOneTargetApplyInStartOrderSoTheLaterWins) {
    auto& o = Obj();
    o.SetLocalPosition({0, 0});
    auto older = LocalMove(o, {100, 0}, 1.0f);
    auto newer = LocalMove(o, {-100, 0}, 0.5f);
    older->SetEase(Ease::Linear);
    newer->SetEase(Ease::Linear);
    StepFrames(1);
    StepSeconds(0.25);
    // Both tweens write x in the same frame. The older gives 100 * 0.25 = 25, then the newer gives
    // -100 * 0.25 / 0.5 = -50 and overwrites it.
    EXPECT_NEAR(o.LocalPosition().x, -50, 0.01);
    StepSeconds(0.5); // the newer one is over: the older one moves the object again
    // The older tween works from its own start and its elapsed 0.75 s, not from where the newer
    // one left the object: 100 * 0.75 = 75.
    EXPECT_NEAR(o.LocalPosition().x, 75, 0.01);
}

TEST_F(TweenTests, ATweenDiesWithItsTargetAndRunsItsKillCallback) {
    auto& o = Obj();
    bool killed = false, completed = false;
    auto t = Scale(o, 3.f, 1.0f);
    t->OnKill([&] { killed = true; }).OnComplete([&] { completed = true; });
    StepFrames(2);
    Engine().GetScene().Destroy(o);
    // The callbacks are checked two frames after the Destroy, so the test does not fix whether the
    // kill callback runs inside Destroy or in a later update.
    StepFrames(2);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t->IsActive());
    t->Kill(true); // inert
}

TEST_F(TweenTests, AHandlerSetWhileTheTweenRunsRunsFromThenOn) {
    auto& o = Obj();
    std::vector<std::string> calls;
    auto t = Scale(o, 2.f, 0.1f);
    // The handler captures a plain pointer, because a copy of t stored in the tween's own callback
    // would make the tween hold itself.
    Tween* raw = t.get();
    t->OnUpdate([&calls, raw] {
        // The list is empty at the first update alone, so the complete handler is set once, from
        // inside a running update callback.
        if (calls.empty()) raw->OnComplete([&calls] { calls.push_back("complete"); });
        calls.push_back("update");
    });
    StepFrames(20);
    ASSERT_GE(calls.size(), 2u);
    // Completion is the last entry: the final update is reported before it and no update follows.
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("complete")), 1);
    EXPECT_FLOAT_EQ(o.LocalScale().x, 2.f);
}

TEST_F(TweenTests, KillByTargetStopsEveryTweenOfThatObjectOnly) {
    auto& a = Obj();
    auto& b = Obj();
    auto t1 = LocalMove(a, {10, 0}, 1);
    auto t2 = Scale(a, 2.f, 1);
    auto t3 = Scale(b, 2.f, 1);
    // Kill returns how many tweens it stopped: the move and the scale of a, but not the scale of
    // b.
    EXPECT_EQ(Kill(a), 2);
    EXPECT_FALSE(t1->IsActive());
    EXPECT_FALSE(t2->IsActive());
    EXPECT_TRUE(t3->IsActive());
    EXPECT_TRUE(TweenManager::IsTweening(&b));
}

TEST_F(TweenTests, KillByTargetFollowsTargetsSetLaterAndCompletesInStartOrder) {
    auto& a = Obj();
    auto& b = Obj();
    auto first = LocalMove(a, {10, 0}, 1);
    auto second = LocalMove(a, {20, 0}, 1);
    auto moved = Scale(a, 2.f, 1);
    moved->SetTarget(&b, b.Handle().Life()); // now b's
    StepFrames(2);
    // Completing in start order writes x = 10 from the first tween and then 20 from the second;
    // the reverse order would leave 10. The retargeted tween is not counted, though it was made
    // for a.
    EXPECT_EQ(Kill(a, true), 2);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 20) << "the later tween completes last";
    EXPECT_TRUE(moved->IsActive());
    // The target already counts as free before the next frame has cleared the finished tweens
    // away.
    EXPECT_FALSE(TweenManager::IsTweening(&a));
    EXPECT_EQ(Kill(b), 1);
    StepFrames(1); // finished tweens leave the index with the list
    EXPECT_EQ(Kill(a), 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenTests, YoyoLoopsGoThereAndBackAndEndlessLoopsKeepRunning) {
    auto& o = Obj();
    o.SetLocalScale({1, 1});
    int steps = 0;
    auto t = Scale(o, 2.f, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    StepFrames(1);
    StepSeconds(0.5);
    EXPECT_NEAR(o.LocalScale().x, 2, 1e-3);
    StepSeconds(0.25);
    // This is halfway through the second pass, which runs back from 2 to 1, hence 1.5.
    EXPECT_NEAR(o.LocalScale().x, 1.5, 1e-3);
    StepSeconds(0.25);
    EXPECT_NEAR(o.LocalScale().x, 1, 1e-3);
    StepSeconds(10);
    EXPECT_TRUE(t->IsPlaying());
    // The steps add up to 0.5 + 0.25 + 0.25 + 10 = 11 s, and passes of 0.5 s make that 22
    // completed steps.
    EXPECT_EQ(steps, 22);
    t->Kill(true); // endless: stays where it is
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTests, RestartLoopsStartFromTheStartValueAgain) {
    auto& o = Obj();
    o.SetLocalPosition({0, 0});
    auto t = LocalMove(o, {10, 0}, 1);
    t->SetEase(Ease::Linear).SetLoops(3);
    // Duration covers the loops too: three passes of 1 s.
    EXPECT_FLOAT_EQ(t->Duration(), 3);
    StepFrames(1);
    StepSeconds(1.5);
    // At 1.5 s the second pass is half done and began again from 0, so x is 5. After the third
    // pass the end value stays.
    EXPECT_NEAR(o.LocalPosition().x, 5, 1e-3);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(o.LocalPosition().x, 10);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTests, DelayHoldsTheStartValueUntilItHasPassed) {
    auto& o = Obj();
    o.SetLocalPosition({0, 0});
    bool started = false;
    auto t = LocalMove(o, {10, 0}, 1);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    StepFrames(1);
    o.SetLocalPosition({4, 0}); // read at the start, after the delay
    StepSeconds(0.5);
    EXPECT_TRUE(started);
    StepSeconds(0.5);
    // Half of the way from 4 to 10 is 7. Had the start been read when the tween was made, x would
    // be 5.
    EXPECT_NEAR(o.LocalPosition().x, 7, 1e-3);
}

// The glow-burst shape: a join goes where the last item started, an interval goes to the end.
TEST_F(TweenTests, SequenceJoinsAtTheLastInsertAndIntervalsAppendAtTheEnd) {
    std::vector<std::pair<int, double>> shown;
    auto cycle = MakeSequence();
    for (int i = 0; i < 5; ++i) {
        auto element = MakeSequence();
        // The index is captured by value because the callback runs after the loop variable is
        // gone.
        element->AppendCallback([&, i] { shown.emplace_back(i, Engine().Time()); });
        // This tween has an empty setter and serves to fill 0.8 s of the element.
        element->Append(Float(0, 1, 0.8f, [](float) {}));
        // The last item is the interval appended at the previous element's end, so the join lands
        // there and overlaps that interval. Element 0 takes 0 to 0.8 and its interval 0.8 to 0.9;
        // element 1 then starts at 0.8, not 0.9.
        cycle->Join(element);
        cycle->AppendInterval(0.1f);
    }
    cycle->AppendInterval(1.0f);
    // Element 4 runs from 3.2 to 4.0, its interval ends at 4.1, and the closing 1.0 s gives 5.1.
    EXPECT_NEAR(cycle->Duration(), 5.1, 1e-5);
    cycle->SetLoops(-1);
    StepFrames(1);
    double start = Engine().Time();
    // Half a second into the second cycle the first element has shown again, but the next one is
    // due at 5.9, so six entries are expected. The tolerance of 0.011 allows for one 0.01 s frame.
    StepSeconds(5.1 + 0.5, 0.01);
    ASSERT_EQ(shown.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(shown[i].second - start, 0.8 * i, 0.011) << i;
    EXPECT_EQ(shown[5].first, 0); // the second cycle
    EXPECT_NEAR(shown[5].second - start, 5.1, 0.011);
}

TEST_F(TweenTests, SequenceRunsCallbacksOnceAndNestedTweensStopWithIt) {
    auto& o = Obj();
    int calls = 0;
    auto s = MakeSequence();
    auto grow = Scale(o, 2.f, 0.5f);
    bool nestedKilled = false;
    grow->OnKill([&] { nestedKilled = true; });
    s->Append(grow).AppendCallback([&] { ++calls; }).AppendInterval(1);
    StepFrames(1);
    // At 0.75 s the sequence is past the 0.5 s scale and its callback, and inside the 1 s
    // interval, so the kill comes while the sequence still runs.
    StepSeconds(0.75);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(o.LocalScale().x, 2, 1e-4);
    s->Kill();
    EXPECT_TRUE(nestedKilled);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTests, ASequenceTakesOnlyTweensThatHaveNotStarted) {
    auto& o = Obj();
    auto t = Scale(o, 2.f, 1);
    StepFrames(1);
    auto s = MakeSequence();
    EXPECT_THROW(s->Append(t), System::InvalidOperationException);
    EXPECT_THROW(s->Append(nullptr), System::ArgumentNullException);
    // This tween has not started, so its endless loop is the reason for the refusal: nothing could
    // be placed after it.
    auto endless = Scale(o, 3.f, 1);
    endless->SetLoops(-1);
    EXPECT_THROW(s->Append(endless), System::InvalidOperationException);
}

TEST_F(TweenTests, FadeColourAndIntTweensReachTheirValues) {
    auto& image = UI::DefaultControls::CreateImage(*canvas, "I", Rendering::Color::White());
    int counter = 0;
    Fade(image, 0, 0.5f);
    Int(0, 10, 0.5f, [&](int v) { counter = v; })->SetEase(Ease::Linear);
    StepFrames(1);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_EQ(counter, 10);
    ColorTo(image, Rendering::Color::Red(), 0.1f);
    StepFrames(1);
    StepSeconds(0.1);
    EXPECT_EQ(image.color, Rendering::Color::Red());
}

// The loop draws as often as the fastest running tween asks: a slow one (a pulse) paces it alone, and a
// timer due before its next frame waits for that frame; anything at the full rate, or a frame wait, keeps
// the frame rate; with no tween it waits for the next timer.
TEST_F(TweenTests, TheLoopDrawsAsOftenAsTheFastestRunningTweenAsks) {
    enum class Also { Nothing, TimerSoon, TimerLater, FrameWait };
    struct Case {
        // A rate of 0 stands for the full frame rate, as the {30, 0} case shows, and 120 gains
        // nothing over 60.
        std::vector<int> rates;
        Also also;
        double next;
    };
    const Case cases[] = {
        {{}, Also::Nothing, Platform::Engine::MaxIdleWait},
        {{}, Also::TimerLater, 0.05},
        {{30}, Also::Nothing, 1.0 / 30},
        {{20, 30}, Also::Nothing, 1.0 / 30},
        {{30, 0}, Also::Nothing, 1.0 / 60},
        {{30, 120}, Also::Nothing, 1.0 / 60},
        {{30}, Also::TimerSoon, 1.0 / 30},
        {{30}, Also::FrameWait, 1.0 / 60},
    };
    for (const auto& c : cases) {
        // The cases share one engine, so the tweens of the previous case, which last 5 s, have to
        // go before the next is measured.
        TweenManager::KillAll();
        StepFrames(2);
        for (int rate : c.rates)
            Float(0, 1, 5, [](float) {})->SetFrameRate(rate);
        StepFrames(2);
        // Timers and frame waits are added after the last step, so they are still pending when
        // NextFrameIn is read.
        if (c.also == Also::TimerSoon) Engine().Schedule(TimeBase::Real, 0.005, [] {});
        if (c.also == Also::TimerLater) Engine().Schedule(TimeBase::Real, 0.05, [] {});
        if (c.also == Also::FrameWait) Engine().OnNextFrame([] {});
        EXPECT_NEAR(Engine().NextFrameIn(), c.next, 1e-9)
            << c.rates.size() << " tweens, case " << static_cast<int>(c.also);
        StepFrames(1);
    }
    // A slow tween that ended asks for nothing more.
    TweenManager::KillAll();
    Float(0, 1, 0.1f, [](float) {})->SetFrameRate(30);
    StepSeconds(0.3);
    EXPECT_TRUE(Engine().Idle());
}

TEST(EaseTests, CurvesStartAtZeroAndEndAtOne) {
    // The loop depends on the enumerators running without gaps from 0 and on InOutBounce being the
    // last; a curve added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
    // With the usual bounce formula 0.5 falls in the second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 +
    // 0.75 = 0.765625.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-5);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
}

} // namespace
