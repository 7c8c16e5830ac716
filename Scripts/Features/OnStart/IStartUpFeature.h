#pragma once
// A behaviour that begins once the app is wired and then runs on its own. Run returns at once; the work it
// forks ends when the token is cancelled.
#include "Platform/Tasks/Cancellation.h"

namespace Features::OnStart {

class IStartUpFeature {
public:
    virtual ~IStartUpFeature() = default;
    virtual void Run(Platform::Tasks::CancellationToken token) = 0;
};

} // namespace Features::OnStart
