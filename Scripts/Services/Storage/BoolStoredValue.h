#pragma once
#include <string>

#include "Scripts/Services/Storage/IStoredValue.h"

namespace Services::Storage {

// Stored as the integer 1 (true) or 0 (false); any other integer reads as false.
class BoolStoredValue final : public IStoredValue<bool> {
public:
    explicit BoolStoredValue(std::string key) : key(std::move(key)) {}
    bool HasValue() override;
    bool ValueOr(bool defaultValue) override;
    void Set(bool value) override;

private:
    std::string key;
};

} // namespace Services::Storage
