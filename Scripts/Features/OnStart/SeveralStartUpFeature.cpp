/*
 * Starts its features one after another without waiting for their work; an exception from one Run
 * leaves the later ones unstarted.
 */
#include "Scripts/Features/OnStart/SeveralStartUpFeature.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace Features::OnStart {

SeveralStartUpFeature::SeveralStartUpFeature(std::vector<std::shared_ptr<IStartUpFeature>> features)
    : features(std::move(features)) {
    // Reads the member, since the parameter was moved from.
    for (const auto& feature : this->features)
        DataDrivenDevelopment::Framework::Data::EnsureNotNull(feature.get());
}

void SeveralStartUpFeature::Run(Platform::Tasks::CancellationToken token) {
    for (const auto& feature : features)
        feature->Run(token);
}

} // namespace Features::OnStart
