#pragma once
#include "Common/System/IDisposable.h"

namespace Tolvix::Framework::ObjectPooling {

// An object that a pool lends out; told each time it is handed out and put back. Pools never dispose it.
class IPoolCacheable : public System::IDisposable {
public:
    virtual void OnGetFromPool() = 0;
    virtual void OnReturnToCachedInPool() = 0;
};

} // namespace Tolvix::Framework::ObjectPooling
