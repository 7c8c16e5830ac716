#include <gtest/gtest.h>

#include "TestSupport/EngineFixture.h"

using namespace Platform;

namespace {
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
    Engine().SetPaused(true);
    Engine().GetScene().Destroy(object);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.Pause",
                                               "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationAndComponentsUpdateInCreationOrder) {
    auto& parent = Engine().GetScene().CreateObject("P");
    auto& child = parent.CreateChild("C");
    parent.SetActive(false);
    child.AddComponent<Probe>(&calls, "c");
    parent.AddComponent<Probe>(&calls, "p");
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "c.Start", "p.Start",
                                               "c.Update", "p.Update"}));
}

TEST_F(SceneTest, DestroyMarksDeadAtOnceAndFreesAtTheEndOfTheFrame) {
    auto& object = Engine().GetScene().CreateObject("A");
    auto& child = object.CreateChild("B");
    auto ref = RefOf(&child.AddComponent<Probe>(&calls, "b"));
    auto objectRef = object.Handle();
    std::size_t before = Engine().GetScene().ObjectCount();
    Engine().GetScene().Destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objectRef.IsDestroyed());
    EXPECT_THROW(ref->Enabled(), System::NullReferenceException);
    EXPECT_EQ(Engine().GetScene().ObjectCount(), before);
    StepFrames(1);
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
    EXPECT_EQ(top.GetComponentInChildren<Probe>()->name, "s");
}

TEST_F(SceneTest, DestroyCancelsTheComponentsToken) {
    auto& object = Engine().GetScene().CreateObject("A");
    auto token = object.AddComponent<Probe>(&calls, "a").DestroyCancellationToken();
    EXPECT_FALSE(token.IsCancellationRequested());
    Engine().GetScene().Destroy(object);
    EXPECT_TRUE(token.IsCancellationRequested());
}
