/*
 * Routes haptic calls to whichever implementation the service slot holds, making a logging one by
 * default; the slot is a function-local static, so it is built on first use.
 */
#include "Platform/Services/Haptics.h"

#include "Platform/Log/Debug.h"
#include "Platform/Services/ServiceSlot.h"

namespace Platform::Services {

namespace {
ServiceSlot<IHaptics>& Slot() {
    static ServiceSlot<IHaptics> slot([] { return std::make_shared<LogHaptics>(); });
    return slot;
}
} // namespace

IHaptics& IHaptics::Current() { return Slot().Get(); }
void IHaptics::SetCurrent(std::shared_ptr<IHaptics> haptics) { Slot().Set(std::move(haptics)); }

void LogHaptics::LightImpact() { Debug::Log("Haptics: light impact"); }

} // namespace Platform::Services
