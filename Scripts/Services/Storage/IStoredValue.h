#pragma once

namespace Services::Storage {

// One typed setting under a fixed key of the stored settings. Nothing is cached: every call reads or
// writes the store; nothing here saves the store to the device.
template <class T>
class IStoredValue {
public:
    using ValueType = T;

    virtual ~IStoredValue() = default;
    virtual bool HasValue() = 0;
    virtual T ValueOr(T defaultValue) = 0;
    virtual void Set(T value) = 0;
};

} // namespace Services::Storage
