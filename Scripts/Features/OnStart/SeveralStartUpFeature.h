#pragma once
// Features run together, in array order, with one token.
#include <memory>
#include <vector>

#include "Scripts/Features/OnStart/IStartUpFeature.h"

namespace Features::OnStart {

class SeveralStartUpFeature final : public IStartUpFeature {
public:
    explicit SeveralStartUpFeature(std::vector<std::shared_ptr<IStartUpFeature>> features);
    void Run(Platform::Tasks::CancellationToken token) override;

private:
    std::vector<std::shared_ptr<IStartUpFeature>> features;
};

} // namespace Features::OnStart
