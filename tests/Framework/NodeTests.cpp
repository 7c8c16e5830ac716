/*
 * Checks that attaching a node gives it its context and ties its disposal to the parent, so that
 * disposing a root runs down through its children. The probes append their names to one shared
 * list from OnDispose, and the tests read order and count from that list. Contexts carry a bare
 * id, which tells one attachment from another. Behaviours on scene objects, an entity that gets
 * its context without a parent, and contexts that wrap parameters are covered with the same
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Cancellations/CancellationOnNodeDispose.h"
#include "Framework/Context/ParametricContext.h"
#include "Framework/Entities/EntityBehaviour.h"
#include "Framework/Nodes/Node.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "TestSupport/EngineFixture.h"

using namespace Tolvix::Framework;
using namespace Tolvix::Framework::Nodes;

namespace {
struct Deps final : Context::Record<Deps> {
    int Id;
    explicit Deps(int id) : Id(id) {}
    ZUZEZ_RECORD("Context", Id)
};

// Borrows the log by pointer, so the list must outlive the node. Reading Id goes through the
// stored context and throws NoContextException when there is none.
class Probe : public Node<Deps> {
public:
    Probe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ZUZEZ_CONTEXTFUL_NAME("Tests.Nodes.Probe")
    int Id() const { return Ctx().Id; }
    int applied = 0;

protected:
    // Counts calls and ignores the context passed, so the tests can tell whether this hook ran at
    // all.
    void ApplyContext(const std::shared_ptr<const Deps>&) override { ++applied; }
    void OnDispose() override { log->push_back(name); }

private:
    std::vector<std::string>* log;
    std::string name;
};

class BehaviourProbe : public NodeBehaviour<Deps> {
public:
    explicit BehaviourProbe(std::vector<std::string>* log) : log(log) {}
    ZUZEZ_CONTEXTFUL_NAME("Tests.Nodes.BehaviourProbe")
    int Id() const { return Ctx().Id; }

protected:
    // Logs the name of the game object, so it needs that object to be alive at disposal.
    void OnDispose() override { log->push_back(GameObject().Name()); }

private:
    std::vector<std::string>* log;
};

// Takes no context type, which is why it reports having a context before it is attached to
// anything.
class Plain : public NodeBehaviour<> {};

class Holder : public Entities::EntityBehaviour<Deps> {
public:
    ZUZEZ_CONTEXTFUL_NAME("Tests.Entities.Holder")
    int Id() const { return Ctx().Id; }
    int applied = 0;

protected:
    // Keeps the id instead of a call count, so a test sees which context reached the hook.
    void ApplyContext(const std::shared_ptr<const Deps>& context) override { applied = context->Id; }
};

class NodeTest : public TestSupport::EngineFixture {
protected:
    // Each Probe made here gets this list's address. Nodes local to a test body are gone before
    // the fixture is, so the pointer stays valid for them.
    std::vector<std::string> disposed;
    std::shared_ptr<Probe> Make(const std::string& name) { return std::make_shared<Probe>(&disposed, name); }
    static std::shared_ptr<const Deps> Ctx(int id) { return std::make_shared<Deps>(id); }
};
} // namespace

TEST_F(NodeTest, DisposalRunsTheSubtreeDepthFirstInAttachOrder) {
    auto p = Make("P"), a = Make("A"), a1 = Make("A1"), b = Make("B");
    // Builds P with children A and B, and A1 below A.
    a->AttachTo(p.get(), Ctx(1));
    a1->AttachTo(a.get(), Ctx(2));
    b->AttachTo(p.get(), Ctx(3));
    p->Dispose();
    // A node's children finish before its own OnDispose: A1 precedes A, then B follows as the
    // second child attached to P, and P comes last.
    EXPECT_EQ(disposed, (std::vector<std::string>{"A1", "A", "B", "P"}));
    EXPECT_TRUE(a1->IsDisposed() && b->IsDisposed());
}

TEST_F(NodeTest, SecondDisposeNamesTheNodeAndAChildDisposedEarlierIsSkipped) {
    auto p = Make("P"), a = Make("A");
    a->AttachTo(p.get(), Ctx(1));
    a->Dispose();
    // Disposing A again would throw, so P has to pass over a child that is already disposed.
    p->Dispose();
    EXPECT_EQ(disposed, (std::vector<std::string>{"A", "P"}));
    try {
        p->Dispose();
        FAIL();
    } catch (const System::ObjectDisposedException& e) {
        // A plain node is reported by its class name. A behaviour is reported by its object's name
        // instead, as the test with Kept shows.
        EXPECT_EQ(e.ObjectName(), "Probe");
        EXPECT_EQ(std::string(e.what()), "Cannot access a disposed object.\nObject name: 'Probe'.");
    }
    EXPECT_EQ(disposed.size(), 2u);
}

TEST_F(NodeTest, ContextIsReadableFromApplyContextOnAndMissingOneNamesTheType) {
    auto node = Make("N");
    EXPECT_FALSE(node->HasContext());
    try {
        (void)node->Id();
        // Without this, a call that returned normally would let the test pass with no exception
        // checked.
        FAIL();
    } catch (const Exceptions::NoContextException& e) {
        // The text comes from the name given to ZUZEZ_CONTEXTFUL_NAME, and the exception also
        // carries a pointer to the node itself.
        EXPECT_EQ(std::string(e.what()), "No context passed for Tests.Nodes.Probe");
        EXPECT_EQ(e.Contextful(), node.get());
    }
    auto parent = Make("P");
    node->AttachTo(parent.get(), Ctx(4));
    EXPECT_TRUE(node->HasContext());
    EXPECT_EQ(node->Id(), 4);
    EXPECT_EQ(node->applied, 1);

    auto empty = Make("E");
    // A null context does not make AttachTo throw, but the node still counts as having none.
    empty->AttachTo(parent.get(), nullptr);
    EXPECT_FALSE(empty->HasContext());
    EXPECT_THROW((void)empty->Id(), Exceptions::NoContextException);
}

TEST_F(NodeTest, NullParentFailsBeforeAnythingChanges) {
    auto node = Make("N");
    // The parent is checked first: afterwards no context is stored and ApplyContext has not run.
    EXPECT_THROW(node->AttachTo(nullptr, Ctx(1)), System::NullReferenceException);
    EXPECT_FALSE(node->HasContext());
    EXPECT_EQ(node->applied, 0);
}

TEST_F(NodeTest, DisposedReplaysOnPlainSubscribeOnly) {
    auto node = Make("N");
    int plain = 0, skipping = 0;
    auto a = node->Disposed().Subscribe([&] { ++plain; });
    auto b = node->Disposed().SubscribeWithSkipFirst([&] { ++skipping; });
    // A plain subscription calls its handler at once, although the node is not disposed. A handler
    // must therefore not take the first call as proof of disposal. The real disposal then brings
    // the counts to 2 and 1.
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(skipping, 0);
    node->Dispose();
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(skipping, 1);
}

TEST_F(NodeTest, RepeatedAttachLeavesOnlyTheNewestParent) {
    auto first = Make("First"), second = Make("Second"), child = Make("Child");
    child->AttachTo(first.get(), Ctx(1));
    // Moving to another parent drops the tie to the first, and attaching twice to the same parent
    // must not leave two ties. A second one would dispose the child again, which throws and would
    // stop the parent before its own OnDispose.
    child->AttachTo(second.get(), Ctx(2));
    child->AttachTo(second.get(), Ctx(3));
    first->Dispose();
    EXPECT_FALSE(child->IsDisposed());
    second->Dispose(); // one subscription left: the child is disposed once and the parent finishes
    EXPECT_EQ(disposed, (std::vector<std::string>{"First", "Child", "Second"}));
}

TEST_F(NodeTest, FailingChildStopsTheParentsDisposalButLeavesItDisposed) {
    // Inherits Probe's constructors but throws in place of logging its name.
    struct Failing : Probe {
        using Probe::Probe;
        void OnDispose() override { throw System::InvalidOperationException("child failed"); }
    };
    auto p = Make("P"), b = Make("B");
    auto a = std::make_shared<Failing>(&disposed, "A");
    a->AttachTo(p.get(), Ctx(1));
    b->AttachTo(p.get(), Ctx(2));
    // A was attached first, so its exception leaves P's disposal before B is reached and before P
    // logs its own name. P counts as disposed all the same, so a retry could not reach B through
    // it.
    EXPECT_THROW(p->Dispose(), System::InvalidOperationException);
    EXPECT_TRUE(p->IsDisposed());
    EXPECT_FALSE(b->IsDisposed());
    EXPECT_TRUE(disposed.empty());
}

TEST_F(NodeTest, AddedDisposablesGoWithTheNodeAndADisposedNodeCanStillBeDisposedAlone) {
    struct Counter : System::IDisposable {
        int* count;
        explicit Counter(int* count) : count(count) {}
        void Dispose() override { ++*count; }
    };
    int count = 0;
    auto node = Make("N");
    node->AddTo(std::make_shared<Counter>(&count));
    Platform::Tasks::CancellationToken token;
    {
        // The block ends this object's life before the token is read, which shows that the
        // cancellation request outlasts it. The node must be disposed inside the block, while the
        // link still exists.
        Cancellations::CancellationOnNodeDispose cancellation(*node);
        token = cancellation.Token();
        node->Dispose();
    }
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(disposed, (std::vector<std::string>{"N"}));
}

TEST_F(NodeTest, BehaviourWhoseObjectWasDestroyedIsNotDisposedByItsParent) {
    auto parent = Make("P");
    auto& gone = Engine().GetScene().CreateObject("Gone").AddComponent<BehaviourProbe>(&disposed);
    auto& kept = Engine().GetScene().CreateObject("Kept").AddComponent<BehaviourProbe>(&disposed);
    gone.AttachTo(parent.get(), Ctx(1));
    kept.AttachTo(parent.get(), Ctx(2));
    // The object dies before the parent is disposed. The parent must skip this behaviour, so its
    // name is not logged and it stays undisposed.
    Engine().GetScene().Destroy(gone.GameObject());
    parent->Dispose();
    EXPECT_EQ(disposed, (std::vector<std::string>{"Kept", "P"}));
    EXPECT_FALSE(gone.IsDisposed());
    // The parent has already disposed this one, so a direct call is a second disposal.
    EXPECT_THROW(kept.Dispose(), System::ObjectDisposedException);
    try {
        kept.Dispose();
    } catch (const System::ObjectDisposedException& e) { EXPECT_EQ(e.ObjectName(), "Kept"); }
    // Frames are stepped last because gone is still read above, after its object was destroyed.
    StepFrames(1);
}

TEST_F(NodeTest, BehaviourAttachedAfterItsObjectDiedIsNeverDisposedByTheParent) {
    auto parent = Make("P");
    auto& late = Engine().GetScene().CreateObject("Late").AddComponent<BehaviourProbe>(&disposed);
    Engine().GetScene().Destroy(late.GameObject());
    // Attaching to a live parent still stores the context, so Id gives 1, but the parent's
    // disposal leaves this behaviour alone.
    late.AttachTo(parent.get(), Ctx(1));
    EXPECT_EQ(late.Id(), 1);
    parent->Dispose();
    EXPECT_EQ(disposed, (std::vector<std::string>{"P"}));
}

TEST_F(NodeTest, ContextlessBehaviourHasContextAndFollowsItsParent) {
    auto parent = Make("P");
    auto& plain = Engine().GetScene().CreateObject("Plain").AddComponent<Plain>();
    EXPECT_TRUE(plain.HasContext());
    plain.AttachTo(parent.get());
    parent->Dispose();
    EXPECT_TRUE(plain.IsDisposed());
}

TEST_F(NodeTest, EntityBehaviourStoresItsContextThenApplies) {
    auto& holder = Engine().GetScene().CreateObject("H").AddComponent<Holder>();
    EXPECT_FALSE(holder.HasContext());
    EXPECT_THROW((void)holder.Id(), Exceptions::NoContextException);
    // No parent is involved: SetContext alone makes the context readable and passes it to
    // ApplyContext.
    holder.SetContext(Ctx(8));
    EXPECT_EQ(holder.applied, 8);
    EXPECT_EQ(holder.Id(), 8);
}

namespace {
// Supplies the equality and text that SpeedContext needs to compare and print its parameters by
// value.
struct Speed {
    float value = 2;
    bool operator==(const Speed&) const = default;
    std::string ToString() const { return System::ToString(value); }
};
// The second template argument puts ParametricContext between the record and this type, and the
// constructor hands the speed on to it.
struct SpeedContext final : Context::Record<SpeedContext, Context::ParametricContext<Speed>> {
    explicit SpeedContext(Speed speed) : Record(speed) {}
    ZUZEZ_RECORD("Context", Params)
};
class Mover : public Node<SpeedContext, Speed> {
public:
    float Value() const { return Params().value; }
};
} // namespace

TEST_F(NodeTest, ParametricNodeReadsItsParamsThroughItsContext) {
    Mover mover;
    // Without a context the read throws and does not fall back to the default speed of 2.
    EXPECT_THROW((void)mover.Value(), Exceptions::NoContextException);
    auto parent = Make("P");
    mover.AttachTo(parent.get(), std::make_shared<SpeedContext>(Speed{3}));
    EXPECT_EQ(mover.Value(), 3);
    // Separate contexts with equal speeds are equal, since the parameters are held by value and
    // compared field by field.
    EXPECT_EQ(SpeedContext(Speed{3}), SpeedContext(Speed{3}));
    EXPECT_FALSE(SpeedContext(Speed{3}) == SpeedContext(Speed{4}));
    EXPECT_EQ(SpeedContext(Speed{2.5}).ToString(), "Context { Params = 2.5 }");
}
