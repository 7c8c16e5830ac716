#pragma once
// Writes every access of a stored value to the debug log, after the access itself.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"
#include "Platform/Log/Debug.h"
#include "Scripts/Services/Storage/IStoredValue.h"

namespace Services::Storage {

template <class T>
class LogStoredValue final : public IStoredValue<T> {
    // Log lines carry the value: texts (where secrets live) are never wrapped.
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "only plain numbers and flags are logged");

public:
    LogStoredValue(std::shared_ptr<IStoredValue<T>> origin, std::string prefix)
        : origin(std::move(origin)), prefix(std::move(prefix)) {
        if (!this->origin) throw System::ArgumentNullException("origin");
    }

    bool HasValue() override {
        bool result = origin->HasValue();
        Platform::Debug::Log(fmt::format("StoredValue {0}: HasValue - {1}", prefix, System::ToString(result)));
        return result;
    }

    T ValueOr(T defaultValue) override {
        T result = origin->ValueOr(defaultValue);
        Platform::Debug::Log(fmt::format("StoredValue {0}: ValueOr - {1} when default is {2}", prefix,
                                         System::ToString(result), System::ToString(defaultValue)));
        return result;
    }

    void Set(T value) override {
        origin->Set(value);
        Platform::Debug::Log(fmt::format("StoredValue {0}: Set - {1}", prefix, System::ToString(value)));
    }

private:
    std::shared_ptr<IStoredValue<T>> origin;
    std::string prefix;
};

namespace StoredValueExtensions {
// A new LogStoredValue over `value`.
template <class V>
auto WithLog(std::shared_ptr<V> value, std::string prefix) {
    using T = typename V::ValueType;
    return std::make_shared<LogStoredValue<T>>(std::move(value), std::move(prefix));
}
} // namespace StoredValueExtensions

} // namespace Services::Storage
