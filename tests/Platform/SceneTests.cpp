/*
 * Drives a real engine frame by frame and checks what a scene promises its components: the order
 * of lifecycle calls, which of them run in a given frame, and when destroyed objects go away.
 * Probe appends each callback to a log that a test compares as a whole, while Counter tallies
 * starts and updates and can change the scene from inside its own update. The table-driven tests
 * build a fresh engine for each case, step once to get everything started, apply a change and then
 * count updates over the following frames. Tests that replace the fixture's engine set root to
 * null before they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "Platform/Input/Input.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "TestSupport/EngineFixture.h"

using namespace Platform;

namespace {
// Several probes can share one log, so the entries show the order between components as well as
// within one. The log belongs to the fixture and stays readable after the probe has been freed.
struct Probe : Component {
    std::vector<std::string>* log;
    std::string name;
    Probe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void Awake() override { log->push_back(name + ".Awake"); }
    void OnEnable() override { log->push_back(name + ".OnEnable"); }
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override { log->push_back(name + ".Update"); }
    void OnDisable() override { log->push_back(name + ".OnDisable"); }
    void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { log->push_back(name + (paused ? ".Pause" : ".Resume")); }
};
class SceneTest : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> calls;
};
} // namespace

TEST_F(SceneTest, ComponentLifecycleRunsInOrder) {
    auto& object = Engine().GetScene().CreateObject("A");
    object.AddComponent<Probe>(&calls, "a");
    StepFrames(2);
    // Two frames have given one Start and two Updates, since Start and the first Update fall in
    // the same frame. The third frame adds no Update, because the object is destroyed before it is
    // stepped.
    Engine().SetPaused(true);
    Engine().GetScene().Destroy(object);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.Pause",
                                               "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationAndComponentsUpdateInCreationOrder) {
    auto& parent = Engine().GetScene().CreateObject("P");
    auto& child = parent.CreateChild("C");
    // Switched off before the probes are added, so not even Awake may run yet. The child's probe
    // is added before the parent's, which lets the final check tell creation order from hierarchy
    // order.
    parent.SetActive(false);
    child.AddComponent<Probe>(&calls, "c");
    parent.AddComponent<Probe>(&calls, "p");
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    StepFrames(1);
    // Activation walks the hierarchy, so p wakes before c. Start and Update follow creation order,
    // so c comes before p there.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "c.Start", "p.Start",
                                               "c.Update", "p.Update"}));
}

TEST_F(SceneTest, SwitchingAnObjectOffDisablesItsOwnComponentsAndItsActiveChildrensAndOnAgainEnablesThem) {
    auto& parent = Engine().GetScene().CreateObject("P");
    auto& child = parent.CreateChild("C");
    auto& hidden = parent.CreateChild("H");
    // Off by its own flag, not just through the parent. Switching the parent on again must leave
    // it off, so no "h" entry may appear in the log.
    hidden.SetActive(false);
    parent.AddComponent<Probe>(&calls, "p");
    child.AddComponent<Probe>(&calls, "c");
    hidden.AddComponent<Probe>(&calls, "h");
    StepFrames(1);
    calls.clear();
    // No frame is stepped from here to the check, so the enable and disable calls have to come
    // from within SetActive itself.
    parent.SetActive(false);
    parent.SetActive(true);
    child.SetActive(false);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable", "c.OnDisable"}));
}

TEST_F(SceneTest, DestroyMarksDeadAtOnceAndFreesAtTheEndOfTheFrame) {
    auto& object = Engine().GetScene().CreateObject("A");
    auto& child = object.CreateChild("B");
    auto ref = RefOf(&child.AddComponent<Probe>(&calls, "b"));
    auto objectRef = object.Handle();
    // Taken as a baseline because the scene may hold other objects; only the difference matters.
    std::size_t before = Engine().GetScene().ObjectCount();
    Engine().GetScene().Destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objectRef.IsDestroyed());
    // The component's memory has not been released yet, but a reference to it already reads as
    // null and throws on access.
    EXPECT_THROW(ref->Enabled(), System::NullReferenceException);
    EXPECT_EQ(Engine().GetScene().ObjectCount(), before);
    StepFrames(1);
    // The child goes with its parent, hence two fewer objects although only one was passed to
    // Destroy.
    EXPECT_EQ(Engine().GetScene().ObjectCount(), before - 2);
    EXPECT_EQ(calls.back(), "b.OnDestroy");
}

TEST_F(SceneTest, FindsComponentsInChildrenWithOrWithoutInactiveOnes) {
    auto& top = Engine().GetScene().CreateObject("Top");
    auto& hidden = top.CreateChild("Hidden");
    hidden.AddComponent<Probe>(&calls, "h");
    top.CreateChild("Shown").AddComponent<Probe>(&calls, "s");
    hidden.SetActive(false);
    EXPECT_EQ(top.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(top.GetComponentsInChildren<Probe>(true).size(), 2u);
    // Hidden was created first, so getting "s" shows that the single search passes over an
    // inactive child and goes on to the next.
    EXPECT_EQ(top.GetComponentInChildren<Probe>()->name, "s");
}

TEST_F(SceneTest, DestroyCancelsTheComponentsToken) {
    auto& object = Engine().GetScene().CreateObject("A");
    // The token is held outside the component, so it can still be asked after the destroy.
    // Cancellation is expected at once, without a frame in between.
    auto token = object.AddComponent<Probe>(&calls, "a").DestroyCancellationToken();
    EXPECT_FALSE(token.IsCancellationRequested());
    Engine().GetScene().Destroy(object);
    EXPECT_TRUE(token.IsCancellationRequested());
}

namespace {
// Counts its frames; runs `act` once, in its own first update.
struct Counter : Component {
    int order = 0;
    int starts = 0, updates = 0;
    int* updatesOutside = nullptr; // still readable once the component is freed
    std::function<void()> act;
    explicit Counter(int order = 0) : order(order) {}
    // Components with a lower value are updated earlier; equal values fall back to creation order.
    int ExecutionOrder() const noexcept override { return order; }
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        if (updatesOutside) ++*updatesOutside;
        // The action is moved to a local and the member emptied before the call. A moved-from
        // function is in an unspecified state, so without the explicit null it might run again
        // next frame, and the local keeps the closure alive while it changes the scene.
        if (auto once = std::move(act)) {
            act = nullptr;
            once();
        }
    }
};

enum class Where { Update, LateUpdate, Job, TweenCallback };
enum class What { AddLowerOrder, DestroyLater };
} // namespace

// Changes to the component list made while the frame runs: a newcomer starts next frame whatever its order,
// a component destroyed before its turn is skipped, and nobody is updated twice or missed.
TEST_F(SceneTest, TheUpdateWalkIsSafeUnderChange) {
    struct Case {
        Where where;
        What what;
        int laterUpdatesInFirstFrame; // B's updates in the frame of the change
    };
    // Only a destroy made from A's own update comes before B's turn, so that is the one case with
    // 0. In the others B still gets its update in that frame.
    const Case cases[] = {
        {Where::Update, What::AddLowerOrder, 1},        {Where::Update, What::DestroyLater, 0},
        {Where::LateUpdate, What::AddLowerOrder, 1},    {Where::LateUpdate, What::DestroyLater, 1},
        {Where::Job, What::AddLowerOrder, 1},           {Where::Job, What::DestroyLater, 1},
        {Where::TweenCallback, What::AddLowerOrder, 1}, {Where::TweenCallback, What::DestroyLater, 1},
    };
    for (const auto& c : cases) {
        // Labels a failure by enum values: "2/1" is Job with DestroyLater.
        const std::string name =
            std::to_string(static_cast<int>(c.where)) + "/" + std::to_string(static_cast<int>(c.what));
        engine.reset();
        engine.emplace();
        auto& object = Engine().GetScene().CreateObject("O");
        auto& a = object.AddComponent<Counter>(0);
        // Same order as A but created later, so B's turn comes after A's.
        auto& b = object.AddComponent<Counter>(0);
        // Counted outside B, because B may be freed by the time the count is read.
        int bUpdates = 0;
        b.updatesOutside = &bUpdates;
        Engine().Step(Frame); // both started
        Counter* added = nullptr;
        // Captures by reference, so copies handed to the engine still write to this iteration's
        // variables. The order of -1 puts the newcomer ahead of A, at a place the walk has already
        // passed.
        std::function<void()> change = [&] {
            if (c.what == What::AddLowerOrder)
                added = &object.AddComponent<Counter>(-1);
            else
                Engine().GetScene().Destroy(b);
        };
        // Declared outside the switch so that the subscription is still held during the steps
        // below.
        System::Subscription late;
        switch (c.where) {
        case Where::Update:
            a.act = change;
            break;
        case Where::LateUpdate:
            late = Engine().LateUpdate().Subscribe([&] {
                // LateUpdate fires every frame; emptying the function first keeps the change from
                // being made again in the second step.
                if (auto once = std::exchange(change, nullptr)) once();
            });
            break;
        case Where::Job:
            Engine().Jobs().Add(change);
            break;
        case Where::TweenCallback:
            Tweening::Float(0, 1, 0, [](float) {})->OnComplete(change);
            break;
        }
        Engine().Step(Frame);
        EXPECT_EQ(a.updates, 2) << name;
        if (c.what == What::AddLowerOrder) {
            EXPECT_EQ(bUpdates, 2) << name;
            // Stops the test here if the change never ran, since the pointer is dereferenced next.
            ASSERT_NE(added, nullptr) << name;
            EXPECT_EQ(added->updates, 0) << name;
            Engine().Step(Frame);
            EXPECT_EQ(added->starts, 1) << name;
            EXPECT_EQ(added->updates, 1) << name;
            EXPECT_EQ(a.updates, 3) << name;
        } else {
            // The 1 is the warm-up frame. Destroyed from Update, B ends at 1 + 0 = 1; destroyed
            // from LateUpdate, at 1 + 1 = 2.
            EXPECT_EQ(bUpdates, 1 + c.laterUpdatesInFirstFrame) << name;
            Engine().Step(Frame);
            EXPECT_EQ(a.updates, 3) << name;
            EXPECT_EQ(object.Components().size(), 1u) << name;
        }
    }
    root = nullptr;
}

// The walk updates a component exactly while it and every ancestor are active and it is enabled, however
// that came about.
TEST_F(SceneTest, TheUpdateWalkFollowsActivityAsTheHierarchyChanges) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent, SceneObject& child, SceneObject& hiddenRoot, Counter& c)> change;
        int updates; // in the frame after the change
    };
    // The comma expressions run left to right, and that order is what tells many of the cases
    // apart. A component's enabled flag and its ancestors' activity are separate conditions:
    // bringing the parent back does not enable a disabled component, and enabling one under an
    // inactive parent takes effect only once the parent returns.
    const Case cases[] = {
        {"parent switched off", [](auto& p, auto&, auto&, auto&) { p.SetActive(false); }, 0},
        {"parent off and on", [](auto& p, auto&, auto&, auto&) { p.SetActive(false), p.SetActive(true); }, 1},
        {"moved under an inactive root", [](auto&, auto& c, auto& h, auto&) { c.SetParent(&h); }, 0},
        {"moved there and the root switched on",
         [](auto&, auto& c, auto& h, auto&) { c.SetParent(&h), h.SetActive(true); }, 1},
        {"moved there and back", [](auto& p, auto& c, auto& h, auto&) { c.SetParent(&h), c.SetParent(&p); }, 1},
        {"disabled, then the parent off and on",
         [](auto& p, auto&, auto&, auto& k) { k.SetEnabled(false), p.SetActive(false), p.SetActive(true); }, 0},
        {"enabled again under an inactive parent",
         [](auto& p, auto&, auto&, auto& k) { k.SetEnabled(false), p.SetActive(false), k.SetEnabled(true); }, 0},
        {"enabled under an inactive parent that comes back",
         [](auto& p, auto&, auto&, auto& k) {
             k.SetEnabled(false), p.SetActive(false), k.SetEnabled(true), p.SetActive(true);
         },
         1},
        {"its own object off while the parent is off",
         [](auto& p, auto& c, auto&, auto&) { p.SetActive(false), c.SetActive(false), p.SetActive(true); }, 0},
        {"parent destroyed", [](auto& p, auto&, auto&, auto&) { p.GetScene().Destroy(p); }, 0},
    };
    for (const auto& c : cases) {
        engine.reset();
        engine.emplace();
        auto& parent = Engine().GetScene().CreateObject("P");
        auto& child = parent.CreateChild("C");
        auto& hidden = Engine().GetScene().CreateObject("H");
        hidden.SetActive(false);
        auto& counter = child.AddComponent<Counter>();
        int updates = 0;
        // The last case frees the counter during the step, so its own field could not be read
        // afterwards.
        counter.updatesOutside = &updates;
        Engine().Step(Frame);
        c.change(parent, child, hidden, counter);
        // Drops the update of the warm-up frame, leaving only the frame after the change.
        updates = 0;
        Engine().Step(Frame);
        EXPECT_EQ(updates, c.updates) << c.name;
    }
    root = nullptr;
}

// Start runs in update order: one started by another's Start starts in the same walk when its turn is still
// to come, else in the next frame, and updates from the frame it started in.
TEST_F(SceneTest, AComponentEnabledByAnothersStartStartsAtItsTurn) {
    // Enabler keeps the default order, which lies between the two values: at 1 the waiting
    // component's turn is still to come, at -1 it has passed.
    for (int order : {1, -1}) {
        engine.reset();
        engine.emplace();
        auto& object = Engine().GetScene().CreateObject("O");
        auto& waiting = object.AddComponent<Counter>(order);
        // Disabled before the first frame, so only Enabler's Start can set it going.
        waiting.SetEnabled(false);
        struct Enabler : Component {
            Component* other = nullptr;
            void Start() override { other->SetEnabled(true); }
        };
        object.AddComponent<Enabler>().other = &waiting;
        Engine().Step(Frame);
        // With order 1 the counts go from one start and one update to one start and two updates.
        // With -1 they go from none at all to one of each.
        EXPECT_EQ(waiting.starts, order > 0 ? 1 : 0) << order;
        EXPECT_EQ(waiting.updates, order > 0 ? 1 : 0) << order;
        Engine().Step(Frame);
        EXPECT_EQ(waiting.starts, 1) << order;
        EXPECT_EQ(waiting.updates, order > 0 ? 2 : 1) << order;
    }
    root = nullptr;
}

// What one engine leaves behind never reaches the next: tweens, queued jobs, canvases, the layout's
// reference size and the keys held.
TEST_F(SceneTest, ANewEngineStartsClean) {
    int ran = 0;
    Engine().Jobs().Add([&ran] { ++ran; });
    Tweening::Float(0, 1, 5, [](float) {});
    Engine().GetScene().CreateObject("C").AddComponent<UI::Canvas>();
    UI::Canvas::SetReferenceResolution({800, 600});
    Input::SetKey(KeyCode::Escape, true);
    // Confirms that there is something to leave behind; otherwise the zero counts further down
    // would prove nothing.
    EXPECT_EQ(Tweening::TweenManager::ActiveCount(), 1u);
    EXPECT_EQ(UI::Canvas::DrawOrder().size(), 1u);

    engine.reset();
    engine.emplace();
    EXPECT_EQ(Engine().Jobs().Pending(), 0u);
    EXPECT_EQ(Tweening::TweenManager::ActiveCount(), 0u);
    EXPECT_TRUE(UI::Canvas::DrawOrder().empty());
    EXPECT_EQ(UI::Canvas::ReferenceResolution(), (Vector2{1920, 1080}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Gives a leftover job frames in which to run; the counter would then no longer be 0.
    StepFrames(2);
    EXPECT_EQ(ran, 0);
    root = nullptr;
}

namespace {

// The idle loop: a poll waiting on news does not keep it on the frame rate, a wake-up ends its wait.
TEST_F(SceneTest, APendingPollLetsTheLoopIdleAndAWakeUpEndsTheWait) {
    // Stays false throughout, so the poll remains pending during both idle checks.
    bool ready = false;
    Engine().AddPoll([&ready] { return ready; });
    StepFrames(2);
    EXPECT_TRUE(Engine().Idle()) << "only a poll is pending";
    Engine().OnNextFrame([] {});
    EXPECT_FALSE(Engine().Idle()) << "a frame wait is pending";
    // Lets the next-frame callback run, so that it is no longer pending.
    StepFrames(1);
    // A wake-up that came before the wait ends it at once (else this would wait a minute).
    Platform::Engine::WakeUp();
    const auto before = std::chrono::steady_clock::now();
    // This backend object is created after the wake-up was sent, so the signal has to be
    // remembered outside the instance.
    IEngineBackend{}.WaitForInput(60);
    // Half the full wait: wide enough for a slow machine, yet a wait that ran its whole length
    // would still fail.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
}

} // namespace
