#pragma once
// The phone's haptics. The desktop has no vibration motor: the stand-in writes a debug line for each
// impact. Tests install a RecordingHaptics.
#include <memory>

namespace Platform::Services {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // One short, light impact.
    virtual void LightImpact() = 0;

    // The haptics of the running engine (the logging stand-in unless replaced); null restores it.
    static IHaptics& Current();
    static void SetCurrent(std::shared_ptr<IHaptics> haptics);
};

// Writes "Haptics: light impact" to the debug log.
class LogHaptics final : public IHaptics {
public:
    void LightImpact() override;
};

class RecordingHaptics final : public IHaptics {
public:
    void LightImpact() override { ++lightImpacts; }
    int lightImpacts = 0;
};

} // namespace Platform::Services
