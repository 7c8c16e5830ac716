#pragma once
#include <memory>
#include <utility>

namespace Tolvix::Framework {

// A reference that may be absent.
template <class T>
class Option {
public:
    explicit Option(std::shared_ptr<T> value) : Value(std::move(value)) {}
    std::shared_ptr<T> Value;
    bool HasValue() const noexcept { return Value != nullptr; }
};

} // namespace Tolvix::Framework
