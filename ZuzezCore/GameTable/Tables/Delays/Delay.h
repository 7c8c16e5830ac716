#pragma once
#include <functional>

#include "ZuzezCore/GameTable/Tables/IDelay.h"

namespace ZuzezCore::GameTable::Tables::Delays {

// Asks its function on every read, so a changing source is followed.
class Delay final : public IDelay {
public:
    explicit Delay(std::function<float()> delayFunc);
    float Value() const override { return delayFunc(); }

private:
    std::function<float()> delayFunc;
};

} // namespace ZuzezCore::GameTable::Tables::Delays
