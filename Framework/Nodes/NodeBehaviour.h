#pragma once
// A node that is a component of a scene object. Its parent subscription ends when its scene object is
// destroyed: from then on it is no longer disposed with its parent.
#include <memory>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/ContextNode.h"

namespace Tolvix::Framework::Nodes {

// NodeBehaviour<T>: with context record T. NodeBehaviour<TContext, TParams>: its context carries a parameter
// block. NodeBehaviour<>: without a context of its own.
template <class T = void, class TParams = void>
class NodeBehaviour;

template <class T>
class NodeBehaviour<T, void> : public detail::ContextNode<T, Platform::Component> {
public:
    std::string_view FullTypeName() const override { return "Tolvix.Framework.Nodes.NodeBehaviour`1"; }
};

template <class TContext, class TParams>
class NodeBehaviour : public NodeBehaviour<TContext, void> {
protected:
    const TParams& Params() const { return this->Ctx().Params; }
};

template <>
class NodeBehaviour<void, void> : public Platform::Component, public IAttachableNode<Context::EmptyContext> {
public:
    // Stores no context and calls no hook.
    void AttachTo(INode* parent, std::shared_ptr<const Context::EmptyContext>) final {
        life.Attach(
            parent, [this] { Dispose(); }, this);
    }
    void AttachTo(INode* parent) { AttachTo(parent, Context::EmptyContext::Instance()); }
    ReactiveTriggers::IReadonlyReactiveTrigger& Disposed() final { return life.Disposed(); }
    bool HasContext() const final { return true; }
    void Dispose() final {
        life.Dispose(GameObject().Name());
        OnDispose();
    }
    std::string_view FullTypeName() const override { return "Tolvix.Framework.Nodes.NodeBehaviour"; }

    bool IsDisposed() const noexcept { return life.IsDisposed(); }

protected:
    virtual void OnDispose() {}

private:
    detail::NodeLife life;
};

} // namespace Tolvix::Framework::Nodes
