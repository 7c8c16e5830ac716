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

// Little-endian; ArgumentOutOfRangeException for a position outside the data, ArgumentException when
// fewer bytes than the width follow it.
std::int32_t ReadInt32(ByteSpan data, std::int64_t position);
std::uint16_t ReadUInt16(ByteSpan data, std::int64_t position);
// IndexOutOfRangeException outside the data.
std::uint8_t ReadByte(ByteSpan data, std::int64_t position);
// The bytes from `position` on (empty at the end); ArgumentOutOfRangeException beyond the end or below 0.
ByteSpan From(ByteSpan data, std::int64_t position);

void AppendInt32(Bytes& out, std::int32_t value);
void AppendUInt16(Bytes& out, std::uint16_t value);

} // namespace Wire
} // namespace ZuzezNet
