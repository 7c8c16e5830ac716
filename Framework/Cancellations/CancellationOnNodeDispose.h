/*
 * Links a cancellation source to a node's disposal event; the first notification delivered cancels
 * the source and then drops the subscription.
 */
#pragma once
// A cancellation token that is cancelled when a node is disposed.
#include "Common/System/Event.h"
#include "Framework/Nodes/INode.h"
#include "Platform/Tasks/Cancellation.h"

namespace Tolvix::Framework::Cancellations {

class CancellationOnNodeDispose {
public:
    explicit CancellationOnNodeDispose(Nodes::INode& node)
        : _disposableForSubscription(node.Disposed().SubscribeWithSkipFirst([this] { Cancel(); })) {}
    // The subscribed lambda captures `this`, so a copy would not be the object it cancels.
    // Deleting the copies also rules out moves.
    CancellationOnNodeDispose(const CancellationOnNodeDispose&) = delete;
    CancellationOnNodeDispose& operator=(const CancellationOnNodeDispose&) = delete;

    Platform::Tasks::CancellationToken Token() const { return _cancellationTokenSource.Token(); }

private:
    void Cancel() {
        _cancellationTokenSource.Cancel();
        _disposableForSubscription.Dispose();
    }

    // Must stay declared before the subscription, so that it is built first and destroyed last.
    Platform::Tasks::CancellationTokenSource _cancellationTokenSource;
    System::Subscription _disposableForSubscription;
};

} // namespace Tolvix::Framework::Cancellations
