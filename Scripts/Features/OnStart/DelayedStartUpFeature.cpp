/*
 * Wraps another feature and postpones its Run: a detached coroutine waits out the delay, then
 * starts the feature with the same token.
 */
#include "Scripts/Features/OnStart/DelayedStartUpFeature.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Framework/Utils/CancellationUtils.h"

namespace Features::OnStart {

DelayedStartUpFeature::DelayedStartUpFeature(std::shared_ptr<IStartUpFeature> feature, float delayInSeconds)
    : feature(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(feature))),
      delayInSeconds(delayInSeconds) {}

void DelayedStartUpFeature::Run(Platform::Tasks::CancellationToken token) {
    RunLater(feature, delayInSeconds, token).Detach();
}

// Static, with the feature taken by value: the coroutine frame holds its own share, so the wait
// does not depend on this object staying alive.
Platform::Tasks::Task<void> DelayedStartUpFeature::RunLater(std::shared_ptr<IStartUpFeature> feature,
                                                            float delayInSeconds,
                                                            Platform::Tasks::CancellationToken token) {
    co_await Tolvix::Framework::Utils::CancellationUtils::Await(delayInSeconds, token);
    feature->Run(token);
}

} // namespace Features::OnStart
