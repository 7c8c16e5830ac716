/*
 * Feeds pointer and key input in through the fixture's backend and checks which UI object receives
 * which events, and in what order. Target puts an image and a Recorder on one object; every
 * Recorder of a test appends "name event" to the same vector, so a single comparison shows the
 * receiver, the order and the absence of further events. Input given straight to the backend is
 * followed by StepFrames before the result is checked. The last test stands apart from the fixture
 * and checks which EventSystem is current as they are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "TestSupport/UiFixture.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// Writes every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The vector is borrowed, not owned: it must outlive every event this component can still
    // receive.
    explicit Recorder(std::vector<std::string>* out) : out(out) {}
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnBeginDrag(const PointerEventData& d) override {
        Write("begin " + std::to_string(static_cast<int>(d.position.x)));
    }
    // The cast drops the fraction, so the position can be compared as exact text. Positions count
    // from another origin than At does: At(10, 0) arrives as 970 and At(50, 0) as 1010, an offset
    // of 960.
    void OnDrag(const PointerEventData& d) override { Write("drag " + std::to_string(static_cast<int>(d.position.x))); }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }

private:
    void Write(const std::string& s) { out->push_back(GameObject().Name() + " " + s); }
    std::vector<std::string>* out;
};

class PointerTests : public TestSupport::UiFixture {
protected:
    // With the defaults, all targets of a test lie on the same spot and reach 100 units to each
    // side, so At(0, 0) hits the whole stack and At(300, 0) misses it. The Image is returned, not
    // the Recorder, so a caller that disables the result leaves the Recorder enabled.
    Image& Target(SceneObject& parent, const std::string& name, Vector2 pos = {}, Vector2 size = {200, 200}) {
        auto& image = DefaultControls::CreateImage(parent, name, Rendering::Color::White(), pos, size);
        image.GameObject().AddComponent<Recorder>(&events);
        return image;
    }
    std::vector<std::string> events;
};

TEST_F(PointerTests, AReleaseWithoutADragIsAClick) {
    Target(*canvas, "A");
    Click(At(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "A click"}));
}

TEST_F(PointerTests, TheTopmostTargetGetsTheEventThroughLaterSiblingsAndHigherCanvases) {
    Target(*canvas, "Below");
    Target(*canvas, "Above");
    Click(At(0, 0));
    EXPECT_EQ(events.front(), "Above down");

    events.clear();
    auto& top = DefaultControls::CreateCanvas(Engine().GetScene(), "Top", 5);
    Target(top.GameObject(), "OnTop");
    // Created last but sorted lowest: if creation order decided between canvases, OnLow would get
    // the press.
    auto& low = DefaultControls::CreateCanvas(Engine().GetScene(), "Low", -5);
    Target(low.GameObject(), "OnLow");
    Click(At(0, 0));
    EXPECT_EQ(events.front(), "OnTop down");
}

TEST_F(PointerTests, InactiveObjectsAndNonTargetsLetThePointerThrough) {
    Target(*canvas, "Below");
    auto& cover = Target(*canvas, "Cover");
    // Each of the three covers drops out in its own way: this one by its flag, the next by an
    // inactive object, the last by a disabled Image. All lie above Below, so one that still caught
    // the pointer would put its own name in the list.
    cover.raycastTarget = false;
    auto& hidden = Target(*canvas, "Hidden");
    hidden.GameObject().SetActive(false);
    auto& disabled = Target(*canvas, "Disabled");
    disabled.SetEnabled(false);
    Click(At(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"Below down", "Below up", "Below click"}));
    events.clear();
    Click(At(300, 0)); // outside every rectangle
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerTests, EventsBubbleToTheFirstParentThatHandlesThem) {
    auto& parent = Target(*canvas, "Parent");
    // A child graphic without handlers of its own.
    DefaultControls::CreateImage(parent.GameObject(), "Child", Rendering::Color::White(), {}, {50, 50});
    Click(At(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"Parent down", "Parent up", "Parent click"}));
}

TEST_F(PointerTests, ADragStartsAtTheThresholdAndEndsWithoutAClick) {
    Target(*canvas, "A", {}, {400, 400});
    backend->PointerDown(At(0, 0));
    // The threshold is inclusive: 9.9 units start nothing, while exactly 10 begin the drag.
    backend->PointerMove(At(9.9f, 0)); // under the 10-unit threshold
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A down"}));
    backend->PointerMove(At(10, 0));
    // Both moves come before one frame step and are still reported one by one. The move that
    // crosses the threshold gives a begin and a drag at the same position, 970; the release gives
    // up before end, and no click.
    backend->PointerMove(At(50, 0));
    backend->PointerUp(At(50, 0));
    StepFrames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"A down", "A begin 970", "A drag 970", "A drag 1010", "A up", "A end"}));
}

TEST_F(PointerTests, AReleaseOverAnotherObjectIsNoClick) {
    Target(*canvas, "A", {-300, 0});
    Target(*canvas, "B", {300, 0});
    backend->PointerDown(At(-300, 0));
    backend->PointerUp(At(300, 0)); // moved without a move event: no drag either
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up"}));
}

TEST_F(PointerTests, AnObjectDeactivatedWhilePressedReceivesNothingMore) {
    auto& a = Target(*canvas, "A");
    backend->PointerDown(At(0, 0));
    // This frame delivers the press while A is still active; without it the test would not show
    // that a press already under way is cut off.
    StepFrames(1);
    a.GameObject().SetActive(false);
    backend->PointerUp(At(0, 0));
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"A down"}));
}

TEST_F(PointerTests, RotatedAndScaledTargetsAreHitInTheirOwnShape) {
    auto& a = Target(*canvas, "A", {}, {400, 40});
    // Turned by 90 degrees, the 400 x 40 bar reaches 20 units sideways and 200 up, so (0, 150) is
    // inside and (150, 0) is not.
    a.GameObject().SetLocalRotation(90);
    Click(At(0, 150)); // inside once turned upright
    Click(At(150, 0)); // inside only unturned
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up", "A click"}));
    events.clear();
    a.GameObject().SetLocalRotation(0);
    // Half of 400 is 200 wide, 100 to each side, so 150 now falls outside although the unscaled
    // bar would contain it.
    a.GameObject().SetLocalScale({0.5f, 1});
    Click(At(150, 0));
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerTests, CanvasGroupThatBlocksNoRaycastsHidesItsSubtree) {
    Target(*canvas, "Below");
    auto& over = Target(*canvas, "Over");
    over.GameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Click(At(0, 0));
    EXPECT_EQ(events.front(), "Below down");
}

TEST_F(PointerTests, TheBackKeyIsEscapeAndIsDownForOneFrame) {
    backend->Key(KeyCode::Escape, true);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // The key is still held here: only the down edge expires after a frame, and GetKey stays true
    // until the release.
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    backend->Key(KeyCode::Escape, false);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(PointerTests, ACloseRequestQuitsTheEngineCleanly) {
    backend->CloseRequest();
    StepFrames(1);
    EXPECT_TRUE(Engine().QuitRequested());
    EXPECT_EQ(Engine().ExitCode(), 0);
}

} // namespace

TEST(EventSystemTests, TheNewestLiveEventSystemIsCurrentWhateverOrderTheyGo) {
    auto a = std::make_unique<Platform::UI::EventSystem>();
    auto b = std::make_unique<Platform::UI::EventSystem>();
    EXPECT_EQ(Platform::UI::EventSystem::Current(), b.get());
    // The older one goes first: its destruction must not clear or replace the current one, which
    // is b.
    a.reset();
    EXPECT_EQ(Platform::UI::EventSystem::Current(), b.get());
    b.reset();
    EXPECT_EQ(Platform::UI::EventSystem::Current(), nullptr);
}
