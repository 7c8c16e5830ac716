/*
 * Checks the coin flights, the pot that counts what they bring and the labels that show a sum.
 * MoneyFlow sends pooled coins from a source to a target and returns a task that completes once
 * they have landed or been cancelled. MoneySafe sends its receipts through such a flow and runs
 * its text towards the new sum over the following frames, so the sum can be ahead of the text. The
 * tests step frames themselves, and the time stepped decides whether they meet a flight in its
 * burst, hold or move.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Audio/AudioPlays.h"
#include "Platform/Core/Random.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Tweening/Tween.h"
#include "Scripts/UI/Money/MoneyFlow.h"
#include "Scripts/UI/Money/MoneyHeapWithText.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/UI/Money/MoneySums.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "TestSupport/FakeSelfMoney.h"
#include "TestSupport/UiFixture.h"

using namespace UI::Money;
using Platform::Vector2;
namespace Controls = Platform::UI::DefaultControls;

namespace {

class MoneyFlowTest : public TestSupport::UiFixture {
protected:
    MoneyFlowTest() { Build(); }
    MoneyFlowTest(int width, int height) : TestSupport::UiFixture(width, height) { Build(); }
    // Called by both constructors, so the default canvas and one of a chosen size get the same
    // scene.
    void Build() {
        parent = &root->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
        // A fixed seed makes whatever is drawn from Random the same in each run.
        Platform::Random::InitState(7);
        auto& flowObject = Controls::CreateRect(*canvas, "MoneyFlow");
        flow = &flowObject.AddComponent<MoneyFlow>();
        source = &Controls::CreateRect(*canvas, "Source", {-600, -300});
        target = &Controls::CreateRect(*canvas, "Target", {600, 300});
        StepFrames(1);
    }

    // Frames until `task` ends, at most `limit`.
    template <class T>
    int FramesUntil(const Platform::Tasks::Task<T>& task, int limit = 600) {
        // A task that has not ended by the limit gives the limit itself, so callers check the task
        // as well.
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }
    int ActiveCoins() const {
        int n = 0;
        // The search includes inactive objects, since coins waiting in the pool stay under the
        // canvas; the ActiveSelf test then leaves them out of the count.
        for (auto* coin : canvas->GetComponentsInChildren<Coin>(true))
            n += coin->GameObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    Tolvix::Framework::Nodes::NodeBehaviour<>* parent = nullptr;
    MoneyFlow* flow = nullptr;
    Platform::SceneObject* source = nullptr;
    Platform::SceneObject* target = nullptr;
};

TEST_F(MoneyFlowTest, CoinsBurstHoldAndLandOnATargetThatMoves) {
    auto flight = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    StepFrames(2);
    EXPECT_EQ(ActiveCoins(), 10);
    EXPECT_EQ(flow->RunningFlights(), 1u);
    StepSeconds(0.3); // in the move now
    // The target jumps while the coins are under way. The bound of 60 frames below shows that the
    // jump does not prolong the flight much.
    target->SetWorldPosition({100, 900});
    int frames = FramesUntil(flight);
    EXPECT_LT(frames, 60);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(flow->RunningFlights(), 0u);
}

TEST_F(MoneyFlowTest, ACoinFollowsTheTargetToItsFinalPositionAndKeepsItsLastPositionWhenItGoes) {
    flow->_defaultCount = 1;
    // One coin with a burst distance of zero has no random scatter, so where it ends depends on
    // the target alone.
    flow->_defaultSplashParams._minDistance = flow->_defaultSplashParams._maxDistance = 0;
    // Watch the one coin's last position before it goes back to the pool.
    auto flight = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    auto* coin = canvas->GetComponentInChildren<Coin>();
    ASSERT_NE(coin, nullptr);
    Vector2 last;
    auto& probe = coin->GameObject();
    StepSeconds(0.4);
    target->SetWorldPosition({300, 200});
    StepSeconds(0.2);
    // Read before the target is destroyed, because the pointer must not be used afterwards.
    Vector2 seenTarget = target->WorldPosition();
    engine->GetScene().Destroy(*target);
    while (!flight.IsCompleted()) {
        // A coin back in the pool no longer tells where it landed, so its position is taken only
        // while it is active. It is read before the step, so the last value can be a frame short
        // of the landing; the tolerance of 40 allows for that.
        if (probe.ActiveSelf()) last = probe.WorldPosition();
        StepFrames(1);
    }
    // The target's position when it was destroyed is where the coin ends.
    EXPECT_NEAR(last.x, seenTarget.x, 40);
    EXPECT_NEAR(last.y, seenTarget.y, 40);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
}

TEST_F(MoneyFlowTest, CancellingAllSplashesInTheHoldEndsEveryFlightQuietlyAtTheNextFrame) {
    auto first = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    auto second = flow->SplashAndMoveFlow(target->Handle(), source->Handle());
    auto everyDone = flow->AwaitEveryFlowComplete();
    StepFrames(1);
    // Two flights of ten coins each, in opposite directions.
    EXPECT_EQ(ActiveCoins(), 20);
    // Disposing a screen's scope cancels the flow's flights, whoever started them.
    IMoneyFlow::SplashScope(*flow).Dispose();
    EXPECT_EQ(log.Lines().back(), "Splashes are canceled");
    // Cancelling takes the flights out of the running count at once, but their tasks finish in the
    // next frame, so the two groups of checks have a frame between them.
    EXPECT_EQ(flow->RunningFlights(), 0u);
    EXPECT_FALSE(first.IsCompleted());
    StepFrames(1);
    // A cancelled flight completes as a success, so code awaiting it simply goes on.
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(everyDone.IsCompletedSuccessfully());
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(MoneyFlowTest, AwaitEveryFlowCompleteWithNothingRunningCompletesAtOnce) {
    EXPECT_TRUE(flow->AwaitEveryFlowComplete().IsCompletedSuccessfully());
}

TEST_F(MoneyFlowTest, AWarmPoolMakesNoNewSceneObjectForTheNextFlight) {
    auto first = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    FramesUntil(first);
    // Counted when the first flight has ended and its ten coins are back in the pool; the second
    // flight must get by with those.
    std::size_t objects = engine->GetScene().ObjectCount();
    EXPECT_EQ(flow->CoinsMade(), 10u);
    auto second = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    FramesUntil(second);
    EXPECT_EQ(engine->GetScene().ObjectCount(), objects);
    EXPECT_EQ(flow->CoinsMade(), 10u);
}

TEST_F(MoneyFlowTest, TheFlightRunsOnGameTime) {
    engine->SetTimeScale(5);
    auto flight = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    // Hold and move take 0.75 s of game time: 0.15 s of real time at scale 5.
    StepSeconds(0.2);
    // 0.2 s at scale 5 is 1 s of game time, past the 0.75 s needed; on unscaled time the coins
    // would still be in the air.
    EXPECT_TRUE(flight.IsCompleted());
}

TEST_F(MoneyFlowTest, DisposingTheFlowOnlyLogsIgnore) {
    // Disposing must not stop the flow: a flight started afterwards still runs to its end.
    flow->Dispose();
    EXPECT_EQ(log.Lines().back(), "Ignore");
    auto flight = flow->SplashAndMoveFlow(source->Handle(), target->Handle());
    FramesUntil(flight);
    EXPECT_TRUE(flight.IsCompletedSuccessfully());
}

// The pot over a real flow.
class MoneySafeTest : public MoneyFlowTest {
protected:
    // The base constructor builds the scene first, so flow and parent exist by the time the pot is
    // attached to them.
    MoneySafeTest() : MoneyFlowTest(480, 270) {
        safe = &MoneySafe::Create(*canvas);
        safe->AttachTo(parent, std::make_shared<const MoneySafe::Context>(flow));
    }
    std::string Text() const { return safe->_text->text; }
    MoneySafe* safe = nullptr;
};

TEST_F(MoneySafeTest, TwoReceiptsOneFrameApartEndAtTheSummedText) {
    safe->SetForceMoney(300);
    // Lets the count up to 300 finish, so that what follows comes from the two receipts alone.
    StepSeconds(1);
    safe->ReceiveMoneyFrom(100, source->Handle());
    StepFrames(1);
    // The second receipt comes while the first flight is still in the air. The text has to end at
    // 300 + 100 + 100; a goal fixed by one receipt without the other would stop at 400.
    safe->ReceiveMoneyFrom(100, source->Handle());
    StepSeconds(2);
    EXPECT_EQ(safe->CurrentSum(), 500);
    EXPECT_EQ(Text(), "500");
}

TEST_F(MoneySafeTest, ACancelledFlightStillAddsItsCount) {
    safe->ReceiveMoneyFrom(200, source->Handle());
    StepFrames(2);
    flow->CancelAllSplashes();
    // The cancelled flight's task ends in this frame, and the amount is in the sum by then; the
    // text gets a further second to catch up.
    StepFrames(1);
    EXPECT_EQ(safe->CurrentSum(), 200);
    StepSeconds(1);
    EXPECT_EQ(Text(), "200");
}

TEST_F(MoneySafeTest, DrawingMoreThanThePotShowsANegativeSumAndClearJumpsToZeroWithoutASpin) {
    safe->SetForceMoney(100);
    StepSeconds(1);
    safe->DrawMoney(250);
    StepSeconds(1);
    EXPECT_EQ(Text(), "-150");
    safe->SetForceMoney(1000);
    // Three frames leave the count towards 1000 unfinished when Clear is called.
    StepFrames(3);
    float rotation = safe->_spinner->LocalRotation();
    // Clear has to end the running count too: otherwise the text would show 0 for a moment and
    // then climb again, which the check a second later would catch.
    safe->Clear();
    EXPECT_EQ(Text(), "0");
    StepSeconds(1);
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(safe->CurrentSum(), 0);
    // The spin that was running goes on to its end; Clear adds none.
    EXPECT_NEAR(std::fmod(safe->_spinner->LocalRotation(), 360.f), 0, 0.01);
    EXPECT_GE(safe->_spinner->LocalRotation(), rotation);
}

TEST_F(MoneySafeTest, SumsStopAtTheEndsOfTheirRange) {
    safe->SetForceMoney(std::numeric_limits<std::int32_t>::max() - 5);
    // The plain sum would pass the largest 32-bit value by 95, and signed overflow is undefined in
    // C++, so the sum has to be held at the limit.
    safe->ReceiveMoneyFrom(100, source->Handle());
    StepSeconds(2);
    EXPECT_EQ(safe->CurrentSum(), std::numeric_limits<std::int32_t>::max());
    safe->SetForceMoney(std::numeric_limits<std::int32_t>::min() + 1);
    // Drawing changes the sum at once, so no frame is stepped before the check.
    safe->DrawMoney(10);
    EXPECT_EQ(safe->CurrentSum(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(MoneySafeTest, TheCountRasterisesTheLabelOncePerShownNumber) {
    StepFrames(2);
    auto* surface = backend->Surface();
    ASSERT_NE(surface, nullptr);
    // The two frames above have already drawn the scene, so uploads from here on belong to the
    // count.
    std::uint64_t before = surface->Uploads();
    std::set<std::string> shown{Text()}; // drawn already
    safe->SetForceMoney(37);
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        // The set keeps a number once however many frames show it, so its size less the text drawn
        // at the start is the number of new rasters expected.
        shown.insert(Text());
    }
    // The spinning chest is one texture uploaded long ago; only the label's rasters are new.
    EXPECT_EQ(surface->Uploads() - before, shown.size() - 1);
    EXPECT_EQ(Text(), "37");
}

class MoneyHeapTest : public TestSupport::UiFixture {
protected:
    Tolvix::Framework::Nodes::NodeBehaviour<>* parent =
        &root->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
};

TEST_F(MoneyHeapTest, DotsGroupThousandsAndPlainLabelsShowDigits) {
    // 1000 is the smallest value here that takes a dot and 999 stays without one. The minus sign
    // does not count as a digit, so -1234 becomes -1.234.
    struct Case {
        bool dots;
        std::int32_t value;
        const char* text;
    } cases[] = {{true, 1000, "1.000"},        {true, 999, "999"},          {true, -1234, "-1.234"},
                 {true, 1234567, "1.234.567"}, {false, 1234567, "1234567"}, {false, -5, "-5"}};
    // One label serves the whole table, so the separator flag must take effect at the next
    // ValueUpdate and not just when the label is made.
    auto& heap = MoneyHeapWithText::Create(*canvas);
    for (auto& c : cases) {
        heap.useDotsSeparator = c.dots;
        heap.ValueUpdate(c.value);
        EXPECT_EQ(heap._text->text, c.text) << c.value;
        EXPECT_EQ(heap.CurrentValue(), c.value);
    }
}

TEST_F(MoneyHeapTest, AttachedItFollowsTheOwnBalanceUntilItIsDestroyed) {
    auto money = std::make_shared<TestSupport::FakeSelfMoney>();
    money->amount.SetValue(1500);
    auto& heap = MoneyHeapWithText::Create(*canvas);
    heap.AttachTo(parent, std::make_shared<const MoneyHeapWithText::Context>(money));
    // Attaching shows the present balance straight away, with no frame stepped.
    EXPECT_EQ(heap._text->text, "1500");
    money->amount.SetValue(1700);
    EXPECT_EQ(heap.CurrentValue(), 1700);
    // The label must not be touched through heap after this; the later change of balance just has
    // to pass without reaching it.
    engine->GetScene().Destroy(heap.GameObject());
    StepFrames(1);
    money->amount.SetValue(1900); // reaches nobody
}

} // namespace

namespace {

class MoneySoundTest : public TestSupport::UiFixture {};

TEST_F(MoneySoundTest, AFlightJinglesOnlyWithTheVolumeFlagOn) {
    // One object serves as both source and target below, as the path of the coins does not matter
    // for the sound.
    auto& flow = Platform::UI::DefaultControls::CreateRect(*canvas, "MoneyFlow").AddComponent<UI::Money::MoneyFlow>();
    auto& from = Platform::UI::DefaultControls::CreateRect(*canvas, "From");
    Platform::Audio::AudioPlayCounter plays;
    auto first = flow.SplashAndMoveFlow(from.Handle(), from.Handle());
    // The sound starts with the flight, before any frame is stepped.
    EXPECT_EQ(plays.count, 1);
    // The flag was on without being set here, as the first flight's sound shows; with it off the
    // count has to stay at 1.
    Popups::PopupSettings::RemoveFlag(Popups::Setting::Volume);
    auto second = flow.SplashAndMoveFlow(from.Handle(), from.Handle());
    EXPECT_EQ(plays.count, 1);
    // One second covers the 0.75 s of hold and move, so the silent flight is seen to finish as
    // usual.
    StepSeconds(1);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

} // namespace
