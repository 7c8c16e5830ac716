#pragma once
#include <functional>

namespace ZuzezCore::GameTable::Tables {

class IDelay {
public:
    virtual ~IDelay() = default;
    // Seconds.
    virtual float Value() const = 0;
};

} // namespace ZuzezCore::GameTable::Tables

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
