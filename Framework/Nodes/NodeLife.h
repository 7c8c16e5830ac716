#pragma once
// What every node form shares: its disposal trigger, its subscription to the parent and the disposal steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Framework/Nodes/INode.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"

namespace Platform {
class Component;
}

namespace Tolvix::Framework::Nodes::detail {

class NodeLife {
public:
    ReactiveTriggers::ReactiveTrigger& Disposed() noexcept { return _disposed; }
    bool IsDisposed() const noexcept { return isDisposed; }

    // Subscribes `dispose` to the parent's disposal (later notifications only), tied to `tiedTo`'s life when
    // given. An earlier parent subscription ends first, so no stale one can dispose the node again.
    void Attach(INode* parent, std::function<void()> dispose, Platform::Component* tiedTo);

    // Marks disposed, disposes the children in attach order and leaves the parent. Throws
    // ObjectDisposedException naming `name` when already disposed.
    void Dispose(const std::string& name);

    // `disposable` is disposed with the node; the registration is kept for the node's life.
    void AddTo(std::shared_ptr<System::IDisposable> disposable);

private:
    ReactiveTriggers::ReactiveTrigger _disposed;
    System::Subscription _disposableForParent;
    std::vector<System::Subscription> added;
    bool isDisposed = false;
};

} // namespace Tolvix::Framework::Nodes::detail
