/*
 * Gives one integer setting a typed face; whether the key exists, not what it holds, decides if
 * the default applies.
 */
#pragma once
#include <string>

#include "Scripts/Services/Storage/IStoredValue.h"

namespace Services::Storage {

class IntStoredValue final : public IStoredValue<int> {
public:
    explicit IntStoredValue(std::string key) : key(std::move(key)) {}
    bool HasValue() override;
    int ValueOr(int defaultValue) override;
    void Set(int value) override;

private:
    std::string key;
};

} // namespace Services::Storage
