#pragma once
// Bounds-checked little-endian reads and writes of the wire format. Positions are 64-bit so that a
// declared size near the 32-bit limit never overflows the arithmetic that follows it.
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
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

// Bytes added to the end of `out` at once.
inline void Append(Bytes& out, const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), first, first + count);
}
// A few bytes known at compile time, stored where the vector has grown to hold them.
template <std::size_t N>
inline void Append(Bytes& out, const std::uint8_t (&bytes)[N]) {
    const std::size_t at = out.size();
    out.resize(at + N);
    std::memcpy(out.data() + at, bytes, N);
}
// Each value's four bytes, in order.
template <std::same_as<std::int32_t>... I>
inline void AppendInt32(Bytes& out, I... values) {
    std::uint8_t bytes[4 * sizeof...(I)];
    std::uint8_t* p = bytes;
    for (const auto value : {values...}) {
        auto bits = static_cast<std::uint32_t>(value);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        std::memcpy(p, &bits, 4);
        p += 4;
    }
    Append(out, bytes);
}
inline void AppendUInt16(Bytes& out, std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Append(out, bytes);
}

} // namespace Wire
} // namespace ZuzezNet
