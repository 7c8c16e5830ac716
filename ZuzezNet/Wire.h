#pragma once
// Bounds-checked little-endian reads and writes of the wire format. Positions are 64-bit so that a
// declared size near the 32-bit limit never overflows the arithmetic that follows it.
#include <cstdint>
#include <span>
#include <vector>

namespace ZuzezNet {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

namespace Wire {

// The failures of the reads below, out of line.
[[noreturn]] void ThrowBadRead(ByteSpan data, std::int64_t position);
[[noreturn]] void ThrowBadByte();
[[noreturn]] void ThrowBadFrom();

// Little-endian; ArgumentOutOfRangeException for a position outside the data, ArgumentException when
// fewer bytes than the width follow it.
inline std::int32_t ReadInt32(ByteSpan data, std::int64_t position) {
    if (position < 0 || static_cast<std::int64_t>(data.size()) - position < 4) [[unlikely]]
        ThrowBadRead(data, position);
    const auto* p = data.data() + position;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t ReadUInt16(ByteSpan data, std::int64_t position) {
    if (position < 0 || static_cast<std::int64_t>(data.size()) - position < 2) [[unlikely]]
        ThrowBadRead(data, position);
    const auto* p = data.data() + position;
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// IndexOutOfRangeException outside the data.
inline std::uint8_t ReadByte(ByteSpan data, std::int64_t position) {
    if (position < 0 || position >= static_cast<std::int64_t>(data.size())) [[unlikely]]
        ThrowBadByte();
    return data[static_cast<std::size_t>(position)];
}
// The bytes from `position` on (empty at the end); ArgumentOutOfRangeException beyond the end or below 0.
inline ByteSpan From(ByteSpan data, std::int64_t position) {
    if (position < 0 || position > static_cast<std::int64_t>(data.size())) [[unlikely]]
        ThrowBadFrom();
    return data.subspan(static_cast<std::size_t>(position));
}

inline void AppendInt32(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}
inline void AppendUInt16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace Wire
} // namespace ZuzezNet
