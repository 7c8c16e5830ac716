/*
 * Drives an InputHandler through simulated pointer events and checks the swipes, hold state and
 * awaitable tasks that come out. Tests that need a live handler call Make, which also records its
 * swipes in the fixture, then move the backend pointer directly or through DragBy. Frames are
 * stepped between pointer events, and expectations read the recorded swipes or the returned tasks
 * afterwards. MockInput is checked against the same waits, and contexts are compared without any
 * panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/UI/InputPanels/InputHandler.h"
#include "Framework/UI/InputPanels/MockInput.h"
#include "Platform/UI/Image.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using Tolvix::UI::InputPanels::InputHandler;
using Direction = InputHandler::Direction;
namespace DC = Platform::UI::DefaultControls;

namespace {

class InputPanel : public TestSupport::UiFixture {
protected:
    // A template so that MockInput gets the same setup as the real handler. The context is set
    // before the first subscription, and skipping the first call keeps whatever Swiped replays on
    // subscription out of the recorded swipes.
    template <class H = InputHandler>
    H& Make() {
        auto& area = DC::CreateImage(*canvas, "Area", Rendering::Color::White(), {}, {1900, 1000});
        auto& h = area.GameObject().AddComponent<H>();
        h.SetContext(std::make_shared<InputHandler::Context>(std::make_shared<InputHandler::Params>()));
        subs.push_back(h.Swiped().SubscribeWithSkipFirst([this](const Direction& d) { swipes.push_back(d); }));
        return h;
    }
    // A drag whose begin-drag lands at the centre, then moves by each offset from there.
    void DragBy(std::vector<Vector2> offsets) {
        // The press lies 20 left of the point where the drag begins, and distance counts from the
        // latter: an offset of {90, 0} is 110 from the press but is judged as 90.
        Vector2 start = At(-20, 0);
        backend->PointerDown(start);
        backend->PointerMove(At(0, 0)); // past the drag threshold: the drag begins here
        StepFrames(1);
        // Offsets are measured from the centre, not from one another, and the frame after each
        // move lets it arrive as a drag event of its own.
        for (auto d : offsets) {
            backend->PointerMove(At(0, 0) + d);
            StepFrames(1);
        }
        // Reads the last offset, so the list must not be empty. Releasing where the pointer
        // already is adds no further movement.
        backend->PointerUp(At(0, 0) + offsets.back());
        StepFrames(1);
    }
    std::vector<Direction> swipes;
    std::vector<System::Subscription> subs;
};

TEST_F(InputPanel, ASwipeNeedsMoreThanTheMinimumDistance) {
    Make();
    // Exactly 90 yields nothing while 90.5 does, so the minimum itself does not count as a swipe.
    DragBy({{90, 0}});
    EXPECT_TRUE(swipes.empty());
    DragBy({{90.5f, 0}});
    EXPECT_EQ(swipes, (std::vector<Direction>{Direction::Right}));
    EXPECT_EQ(log.Lines(LogLevel::Info).back(), "Direction is Right");
}

TEST_F(InputPanel, DirectionsFollowTheLargerComponentAndTiesGoVertical) {
    // {100, 100} is a tie and goes to the vertical axis, where the sign of y picks Up. {-101, 100}
    // has the larger horizontal part, so it is Left.
    struct Case {
        Vector2 delta;
        Direction expected;
    } cases[] = {{{100, 100}, Direction::Up},
                 {{100, -100}, Direction::Down},
                 {{-101, 100}, Direction::Left},
                 {{101, 100}, Direction::Right},
                 {{0, -91}, Direction::Down}};
    for (auto c : cases)
        EXPECT_EQ(InputHandler::CalculateDirection(c.delta), c.expected) << c.delta.x << "," << c.delta.y;
}

TEST_F(InputPanel, EveryDragEventBeyondTheThresholdSwipesAgainFromTheDragStart) {
    Make();
    DragBy({{50, 0}, {100, 0}, {100, 120}, {-30, -200}});
    // Four moves give three swipes: 50 is too short, {100, 0} is Right, {100, 120} is Up because
    // 120 exceeds 100, and {-30, -200} is Down.
    EXPECT_EQ(swipes, (std::vector<Direction>{Direction::Right, Direction::Up, Direction::Down}));
}

TEST_F(InputPanel, PointerSignalsAndPositions) {
    auto& h = Make();
    int downs = 0, ups = 0;
    std::vector<Vector2> positions;
    subs.push_back(h.PointerDown().SubscribeWithSkipFirst([&] { ++downs; }));
    subs.push_back(h.PointerUp().SubscribeWithSkipFirst([&] { ++ups; }));
    subs.push_back(h.InputPosition().SubscribeWithSkipFirst([&](const Vector2& p) { positions.push_back(p); }));
    backend->PointerDown(At(0, 0));
    StepFrames(1);
    EXPECT_TRUE(h.Holding());
    backend->PointerUp(At(10, 10));
    StepFrames(1);
    EXPECT_FALSE(h.Holding());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // One entry, from the press: the release at (10, 10) raises PointerUp but publishes no
    // position.
    EXPECT_EQ(positions, (std::vector<Vector2>{At(0, 0)}));
}

TEST_F(InputPanel, AwaitForSwipeIgnoresOtherDirectionsAndCancellationEndsIt) {
    auto& h = Make();
    auto left = h.AwaitForSwipeWithDirection(Direction::Left, {});
    DragBy({{0, 100}});
    DragBy({{0, -100}});
    DragBy({{100, 0}});
    // Up, Down and Right have all been swiped by now, and none of them may end a wait for Left.
    EXPECT_FALSE(left.IsCompleted());
    DragBy({{-100, 0}});
    EXPECT_TRUE(left.IsCompletedSuccessfully());

    Tasks::CancellationTokenSource source;
    auto up = h.AwaitForSwipeWithDirection(Direction::Up, source.Token());
    StepFrames(2);
    source.Cancel();
    StepFrames(1);
    // Cancelling this wait shows up as a cancelled task, unlike the mock's hold below, which
    // completes successfully when cancelled.
    EXPECT_TRUE(up.IsCanceled());
}

TEST_F(InputPanel, AwaitForUnHoldAndPointerUp) {
    auto& h = Make();
    EXPECT_TRUE(h.AwaitForUnHold({}).IsCompletedSuccessfully()); // nothing held: within the call
    backend->PointerDown(At(0, 0));
    StepFrames(1);
    // Both waits start while the pointer is down, so they stay pending until the release.
    auto unhold = h.AwaitForUnHold({});
    auto up = h.AwaitForPointerUp();
    StepFrames(2);
    EXPECT_FALSE(unhold.IsCompleted());
    backend->PointerUp(At(0, 0));
    StepFrames(2);
    EXPECT_TRUE(unhold.IsCompletedSuccessfully());
    EXPECT_TRUE(up.IsCompletedSuccessfully());
}

TEST_F(InputPanel, AwaitForActionEndsAfterTheActionIsRaised) {
    auto& h = Make();
    System::Event<void()> action;
    auto wait = h.AwaitForAction(action);
    StepFrames(2);
    EXPECT_FALSE(wait.IsCompleted());
    action.Raise();
    StepFrames(1);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(InputPanel, MockInputAnswersAtOnceButHoldsUntilCancelled) {
    auto& m = Make<Game::Scripts::UI::MockInput>();
    // Nobody raises this event, so a completed AwaitForAction proves that the mock does not wait
    // for it.
    System::Event<void()> never;
    EXPECT_TRUE(m.AwaitForPointerUp().IsCompletedSuccessfully());
    EXPECT_TRUE(m.AwaitForAction(never).IsCompletedSuccessfully());
    auto swipe = m.AwaitForSwipeWithDirection(Direction::Down, {});
    StepFrames(2);
    EXPECT_FALSE(swipe.IsCompleted()); // a real swipe wait
    Tasks::CancellationTokenSource source;
    auto hold = m.AwaitForUnHold(source.Token());
    StepSeconds(5);
    EXPECT_FALSE(hold.IsCompleted());
    source.Cancel();
    StepFrames(2);
    // The hold outlasts five simulated seconds and ends through its token, as a success and not as
    // a cancelled task.
    EXPECT_TRUE(hold.IsCompletedSuccessfully());
    // With both flags off the two waits answer within the call, even with an empty token.
    m._realAwaitForSwipeWithDirection = m._infinityAwaitForUnHold = false;
    EXPECT_TRUE(m.AwaitForSwipeWithDirection(Direction::Down, {}).IsCompleted());
    EXPECT_TRUE(m.AwaitForUnHold({}).IsCompleted());
}

TEST_F(InputPanel, TheContextComparesItsParamsByIdentity) {
    auto params = std::make_shared<InputHandler::Params>();
    EXPECT_EQ(InputHandler::Context(params), InputHandler::Context(params));
    // Two freshly made Params hold the same defaults, yet the contexts differ because they point
    // at different objects.
    EXPECT_FALSE(InputHandler::Context(params) == InputHandler::Context(std::make_shared<InputHandler::Params>()));
    EXPECT_EQ(InputHandler::Context(params).ToString(),
              "Context { Params = Tolvix.UI.InputPanels.InputHandler+Params }");
}

} // namespace
