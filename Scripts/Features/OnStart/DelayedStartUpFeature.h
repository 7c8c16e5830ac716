#pragma once
// A feature started after a wait of game time; a cancellation during the wait ends it without running the
// feature.
#include <memory>

#include "Platform/Tasks/Task.h"
#include "Scripts/Features/OnStart/IStartUpFeature.h"

namespace Features::OnStart {

class DelayedStartUpFeature final : public IStartUpFeature {
public:
    DelayedStartUpFeature(std::shared_ptr<IStartUpFeature> feature, float delayInSeconds);
    void Run(Platform::Tasks::CancellationToken token) override;

private:
    static Platform::Tasks::Task<void> RunLater(std::shared_ptr<IStartUpFeature> feature, float delayInSeconds,
                                                Platform::Tasks::CancellationToken token);

    std::shared_ptr<IStartUpFeature> feature;
    float delayInSeconds;
};

} // namespace Features::OnStart
