/*
 * Runs a RootNode inside a real scene object and checks what it logs and which callbacks it makes.
 * Start adds a TestRoot component, notes how many errors are logged so far and steps one frame,
 * and Error() then returns the first error that came after that point. TestRoot and its Child
 * write to the fixture's shared `calls` vector, which shows whether Initialize ran and in which
 * order the tree was disposed. The dependency and state structs differ in their registered fields
 * and in being serializable, so each test picks the pair that makes one check pass or fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Nodes/Node.h"
#include "Framework/Nodes/RootNode.h"
#include "TestSupport/EngineFixture.h"

using namespace Tolvix::Framework;

namespace RootTests {
struct Config : Tolvix::Framework::Config::RootConfig {};
struct Screen {};
// _menu and _popup give the null check one shared and one raw pointer. _count is left out of the
// registered fields. The string in the macro is the type name that the error messages quote.
struct Dependencies : Tolvix::Framework::Config::RootDependencies {
    std::shared_ptr<Screen> _menu;
    int _count = 0;
    Screen* _popup = nullptr;
    ZUZEZ_DEPENDENCY_FIELDS("Tests.Root.Dependencies", RootDependencies, _menu, _popup)
};
// A weak pointer added on top of two inherited fields, to show in which order the levels are
// checked.
struct MoreDependencies : Dependencies {
    std::weak_ptr<Screen> _extra;
    ZUZEZ_DEPENDENCY_FIELDS("Tests.Root.MoreDependencies", Dependencies, _extra)
};
// Its one registered field is an int, so the null check has nothing to reject and later checks can
// be reached.
struct ValuesOnly : Tolvix::Framework::Config::RootDependencies {
    int _a = 0;
    ZUZEZ_DEPENDENCY_FIELDS("Tests.Root.ValuesOnly", RootDependencies, _a)
};
struct State : Tolvix::Framework::Config::RootReactiveState {};
struct PlainState : Tolvix::Framework::Config::RootReactiveState {};
} // namespace RootTests
// ValuesOnly and PlainState must stay out of this list: SerializableCheckOnlyWithTheFlag needs one
// dependency type and one state type that are not registered.
ZUZEZ_SERIALIZABLE(RootTests::Dependencies);
ZUZEZ_SERIALIZABLE(RootTests::State);

namespace {
using namespace RootTests;

template <class D, class S = State>
class TestRoot : public Nodes::RootNode<RootTests::Config, D, S> {
public:
    using Base = Nodes::RootNode<RootTests::Config, D, S>;
    // The vector is borrowed, so it must outlive the node.
    TestRoot(std::shared_ptr<RootTests::Config> c, std::shared_ptr<D> d, std::shared_ptr<S> s, bool check,
             std::vector<std::string>* log)
        : Base(std::move(c), std::move(d), std::move(s), check), log(log) {}
    // Reached once the config, dependency and serializable checks have passed, so an "Initialize"
    // entry in the log proves that none of them threw. The child is attached here so that
    // disposing the root has something below it to dispose.
    void Initialize(std::shared_ptr<RootTests::Config>, std::shared_ptr<D>, std::shared_ptr<S>) override {
        log->push_back("Initialize");
        child = std::make_shared<Child>(log);
        child->AttachTo(this, std::make_shared<Context::EmptyContext>(*Context::EmptyContext::Instance()));
    }

protected:
    void OnDispose() override { log->push_back("Root.OnDispose"); }

private:
    struct Child : Nodes::Node<Context::EmptyContext> {
        explicit Child(std::vector<std::string>* log) : log(log) {}
        void OnDispose() override { log->push_back("Child.OnDispose"); }
        std::vector<std::string>* log;
    };
    std::vector<std::string>* log;
    std::shared_ptr<Child> child;
};

class RootNodeTest : public TestSupport::EngineFixture {
protected:
    std::vector<std::string> calls;
    // Number of error lines that were there before the frame under test.
    std::size_t seen = 0;

    static std::shared_ptr<Dependencies> Full() {
        auto d = std::make_shared<Dependencies>();
        d->_menu = std::make_shared<Screen>();
        // Static, because the dependencies hold a raw pointer that must stay valid after Full
        // returns.
        static Screen popup;
        d->_popup = &popup;
        return d;
    }

    // No test passes a state object. Initialize still runs with the null state, even when `check`
    // is true, so the serializable check looks at the type S and not at an instance.
    template <class D, class S = State>
    Platform::SceneObject& Start(std::shared_ptr<RootTests::Config> config, std::shared_ptr<D> deps, bool check = false,
                                 std::shared_ptr<S> state = nullptr) {
        auto& object = Engine().GetScene().CreateObject("Root");
        object.AddComponent<TestRoot<D, S>>(std::move(config), std::move(deps), std::move(state), check, &calls);
        // Taken after the component is added and before the frame, because the checks report
        // during that frame. Taking it later would hide the error from Error().
        seen = log.Lines(Platform::LogLevel::Error).size();
        StepFrames(1);
        return object;
    }
    std::string Error() {
        auto lines = log.Lines(Platform::LogLevel::Error);
        return lines.size() > seen ? lines[seen] : std::string();
    }
};
} // namespace

TEST_F(RootNodeTest, ChecksRunInOrderWithTheirMessagesAndStopInitialize) {
    struct Case {
        std::shared_ptr<RootTests::Config> config;
        std::shared_ptr<Dependencies> deps;
        std::string error;
    };
    auto config = std::make_shared<RootTests::Config>();
    auto empty = std::make_shared<Dependencies>();
    // Cases one and three each have more than one thing wrong, which is what proves the order: a
    // null config is reported before the empty fields, and _menu before _popup.
    auto noPopup = Full();
    noPopup->_popup = nullptr;
    std::vector<Case> cases{
        {nullptr, empty,
         "Tolvix.Framework.Exceptions.NoConfigException: Exception of type "
         "'Tolvix.Framework.Exceptions.NoConfigException' was thrown."},
        {config, nullptr, "System.NullReferenceException: Object reference not set to an instance of an object."},
        {config, empty, "System.NullReferenceException: Null value in field _menu config Tests.Root.Dependencies"},
        {config, noPopup, "System.NullReferenceException: Null value in field _popup config Tests.Root.Dependencies"},
    };
    for (auto& c : cases) {
        // Each Start moves `seen` forward, so an error from an earlier case is not read again.
        Start(c.config, c.deps);
        EXPECT_EQ(Error(), c.error);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(RootNodeTest, OwnFieldsAreCheckedBeforeInheritedOnesAndValueFieldsPass) {
    auto more = std::make_shared<MoreDependencies>();
    Start(std::make_shared<RootTests::Config>(), more);
    EXPECT_EQ(Error(), "System.NullReferenceException: Null value in field _extra config Tests.Root.MoreDependencies");
    // The local keeps the screen alive; without it the weak pointer would expire at once and count
    // as null again.
    auto screen = std::make_shared<Screen>();
    more->_extra = screen;
    Start(std::make_shared<RootTests::Config>(), more);
    // The field is inherited, yet the message names the type of the object passed in, not the base
    // that declares _menu.
    EXPECT_EQ(Error(), "System.NullReferenceException: Null value in field _menu config Tests.Root.MoreDependencies");
    Start(std::make_shared<RootTests::Config>(), std::make_shared<ValuesOnly>());
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize"}));
}

TEST_F(RootNodeTest, SerializableCheckOnlyWithTheFlag) {
    auto config = std::make_shared<RootTests::Config>();
    Start(config, std::make_shared<ValuesOnly>(), true);
    EXPECT_EQ(Error(), "System.Runtime.Serialization.SerializationException: Dependencies is not serializable");
    // The dependencies are valid and registered here, so the check gets as far as the state type.
    Start<Dependencies, PlainState>(config, Full(), true);
    EXPECT_EQ(Error(), "System.Runtime.Serialization.SerializationException: Reactive state is not serializable");
    EXPECT_TRUE(calls.empty());
    // The same unregistered state type is accepted once the flag is off.
    Start<Dependencies, PlainState>(config, Full(), false);
    Start(config, Full(), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "Initialize"}));
}

TEST_F(RootNodeTest, DestroyingTheRootDisposesTheTree) {
    auto& object = Start(std::make_shared<RootTests::Config>(), Full());
    // More frames must not run Initialize a second time.
    StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize"}));
    Engine().GetScene().Destroy(object);
    StepFrames(1);
    // Children are disposed before the root's own OnDispose.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "Child.OnDispose", "Root.OnDispose"}));
}

TEST_F(RootNodeTest, DestroyingADisposedRootReportsItByTheObjectsName) {
    auto& object = Start(std::make_shared<RootTests::Config>(), Full());
    // Disposing by hand first makes the scene's own disposal the second one, and that second one
    // is reported. The expected text has a backslash and an n as two characters, not a line break.
    object.GetComponent<TestRoot<Dependencies>>()->Dispose();
    Engine().GetScene().Destroy(object);
    StepFrames(1);
    EXPECT_EQ(Error(), "System.ObjectDisposedException: Cannot access a disposed object.\\nObject name: 'Root'.");
}
