#pragma once
// The one implementation of the node forms that carry a context record: a plain object (Host = PlainHost)
// or a scene component (Host = Platform::Component), whose parent subscription ends with its scene object.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "Framework/Exceptions/NoContextException.h"
#include "Framework/Nodes/IAttachableNode.h"
#include "Framework/Nodes/NodeLife.h"
#include "Platform/Scene/SceneObject.h"

namespace Tolvix::Framework::Nodes::detail {

struct PlainHost {};

template <class T, class Host>
class ContextNode : public Host, public IAttachableNode<T> {
    static constexpr bool isComponent = std::is_base_of_v<Platform::Component, Host>;

public:
    ContextNode() = default;
    ContextNode(const ContextNode&) = delete;
    ContextNode& operator=(const ContextNode&) = delete;

    // Subscribes to the parent's disposal, stores the context, then runs ApplyContext.
    void AttachTo(INode* parent, std::shared_ptr<const T> context) final {
        Platform::Component* tiedTo = nullptr;
        if constexpr (isComponent) tiedTo = this;
        life.Attach(
            parent, [this] { Dispose(); }, tiedTo);
        _context = std::move(context);
        ApplyContext(_context);
    }
    ReactiveTriggers::IReadonlyReactiveTrigger& Disposed() final { return life.Disposed(); }
    bool HasContext() const final { return _context != nullptr; }
    // Disposes the children depth first in attach order, leaves the parent, then runs OnDispose. A second
    // call names a plain node by its short type name, a component by its scene object's name.
    void Dispose() final {
        if constexpr (isComponent)
            life.Dispose(this->GameObject().Name());
        else
            life.Dispose(std::string(Context::ShortTypeName(this->FullTypeName())));
        OnDispose();
    }

    bool IsDisposed() const noexcept { return life.IsDisposed(); }

protected:
    // The start-up of the node, called last in AttachTo.
    virtual void ApplyContext(const std::shared_ptr<const T>& /*context*/) {}
    // Called last in Dispose.
    virtual void OnDispose() {}

    const T& Ctx() const {
        if (!_context) throw Exceptions::NoContextException(*this);
        return *_context;
    }

    NodeLife life;

private:
    std::shared_ptr<const T> _context;
};

} // namespace Tolvix::Framework::Nodes::detail
