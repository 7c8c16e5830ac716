/*
 * Ties a node to its parent's disposal signal, passes its own disposal on to subscribed children
 * and added objects, and refuses to be disposed twice.
 */
#include "Framework/Nodes/NodeLife.h"

#include "Common/System/Exception.h"
#include "Platform/Reactive/SubscriptionLifetime.h"
#include "Platform/Scene/Component.h"

namespace Tolvix::Framework::Nodes::detail {

void NodeLife::Attach(INode* parent, std::function<void()> dispose, Platform::Component* tiedTo) {
    if (!parent) throw System::NullReferenceException();
    auto& parentDisposed = parent->Disposed();
    _disposableForParent.Dispose();
    auto subscription = parentDisposed.SubscribeWithSkipFirst(std::move(dispose));
    _disposableForParent =
        tiedTo ? Platform::Reactive::AddTo(std::move(subscription), *tiedTo) : std::move(subscription);
}

void NodeLife::Dispose(const std::string& name) {
    if (isDisposed) throw System::ObjectDisposedException(name);
    // Set before notifying, so a handler that calls back into Dispose gets the exception instead
    // of starting a second round.
    isDisposed = true;
    _disposed.Notify();
    _disposableForParent.Dispose();
}

void NodeLife::AddTo(std::shared_ptr<System::IDisposable> disposable) {
    if (!disposable) throw System::NullReferenceException();
    // The first call is skipped because the trigger replays on subscribing, which would dispose
    // the object at once.
    added.push_back(_disposed.SubscribeWithSkipFirst([disposable] { disposable->Dispose(); }));
}

} // namespace Tolvix::Framework::Nodes::detail
