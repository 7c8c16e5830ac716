/*
 * Reads and writes flags and integers directly in the shared settings store. Both kinds check for
 * the key before reading, so a stored 0 is told apart from a missing key.
 */
#include "Platform/Storage/Settings.h"
#include "Scripts/Services/Storage/BoolStoredValue.h"
#include "Scripts/Services/Storage/IntStoredValue.h"

namespace Services::Storage {

using Platform::Storage::Settings;

bool BoolStoredValue::HasValue() { return Settings::Instance().HasKey(key); }
bool BoolStoredValue::ValueOr(bool defaultValue) {
    auto& settings = Settings::Instance();
    // A stored 0 gives false even when the default is true.
    return settings.HasKey(key) ? settings.GetInt(key) == 1 : defaultValue;
}
void BoolStoredValue::Set(bool value) { Settings::Instance().SetInt(key, value ? 1 : 0); }

bool IntStoredValue::HasValue() { return Settings::Instance().HasKey(key); }
int IntStoredValue::ValueOr(int defaultValue) {
    auto& settings = Settings::Instance();
    // With a default of 5, a stored 0 still gives 0.
    return settings.HasKey(key) ? settings.GetInt(key) : defaultValue;
}
void IntStoredValue::Set(int value) { Settings::Instance().SetInt(key, value); }

} // namespace Services::Storage
