#pragma once
#include "Common/System/IDisposable.h"
#include "Framework/Context/IContextful.h"
#include "Framework/ReactiveTriggers/IReadonlyReactiveTrigger.h"

namespace Tolvix::Framework::Nodes {

class INode : public Context::IContextful, public System::IDisposable {
public:
    // Notified once, when the node is disposed.
    virtual ReactiveTriggers::IReadonlyReactiveTrigger& Disposed() = 0;
};

} // namespace Tolvix::Framework::Nodes
