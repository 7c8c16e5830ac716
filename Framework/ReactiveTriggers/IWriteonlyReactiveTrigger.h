#pragma once
#include "Common/System/TypeName.h"

namespace Tolvix::Framework::ReactiveTriggers {

// What the owner of a trigger sees.
class IWriteonlyReactiveTrigger {
public:
    virtual ~IWriteonlyReactiveTrigger() = default;
    virtual void Notify() = 0;
};

} // namespace Tolvix::Framework::ReactiveTriggers

ZUZEZ_TYPE_NAME(Tolvix::Framework::ReactiveTriggers::IWriteonlyReactiveTrigger,
                "Tolvix.Framework.ReactiveTriggers.IWriteonlyReactiveTrigger");
