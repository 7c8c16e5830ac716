/*
 * Wraps one integer as a payload record that is also a building block of larger ones. Equality and
 * hash both follow the value, unlike the identity default of the base.
 */
#pragma once
#include <cstdint>
#include <string>

#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// A 32-bit little-endian integer.
class IntData final : public AbstractData {
public:
    static constexpr std::int64_t IntOffset = 4;

    // Explicit, so a plain number does not silently become a record; the way back, below, is
    // implicit.
    explicit IntData(std::int32_t value) : value(value) {}
    // Writes "Array size {n}" to the console (the debug log), then reads bytes 0-3.
    IntData(ByteSpan data, std::int64_t& offset);

    std::int32_t Int() const { return value; }
    operator std::int32_t() const { return value; }
    operator std::string() const { return ToString(); }

    Bytes GetBytes() const override { return Encoded(IntOffset); }
    // Appends to `out` without clearing it, which lets several records share one array.
    void WriteBytes(Bytes& out) const override { Wire::AppendInt32(out, value); }
    std::int64_t GetOffset() const override { return IntOffset; }
    bool Equals(const AbstractData& other) const override;
    // Equal values must give equal hashes, so this has to change together with Equals.
    std::size_t GetHashCode() const override { return std::hash<std::int32_t>{}(value); }
    std::string ToString() const override { return std::to_string(value); }
    std::string_view TypeName() const override;

private:
    std::int32_t value;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::IntData, "ZuzezNet.IntData");
