#pragma once
// A node that is a plain object. Owners hold it by shared_ptr, attach it once and dispose it (or let its
// parent do so).
#include <memory>
#include <utility>

#include "Framework/Nodes/ContextNode.h"

namespace Tolvix::Framework::Nodes {

// Node<T>: the plain node with context record T. Node<TContext, TParams>: its form whose context carries a
// parameter block (TContext derives from ParametricContext<TParams>).
template <class T, class TParams = void>
class Node;

template <class T>
class Node<T, void> : public detail::ContextNode<T, detail::PlainHost> {
public:
    std::string_view FullTypeName() const override { return "Tolvix.Framework.Nodes.Node`1"; }

    // `disposable` is disposed when this node is.
    void AddTo(std::shared_ptr<System::IDisposable> disposable) { this->life.AddTo(std::move(disposable)); }
};

template <class TContext, class TParams>
class Node : public Node<TContext, void> {
protected:
    const TParams& Params() const { return this->Ctx().Params; }
};

} // namespace Tolvix::Framework::Nodes
