#include "ZuzezNet/Wire.h"

#include "Common/System/Exception.h"

namespace ZuzezNet::Wire {

namespace {
std::uint32_t ReadLittleEndian(ByteSpan data, std::int64_t position, int width) {
    const auto size = static_cast<std::int64_t>(data.size());
    if (position < 0 || position >= size)
        throw System::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter "
            "'startIndex')");
    if (size - position < width)
        throw System::ArgumentException("Destination array is not long enough to copy all the items in the "
                                        "collection. Check array index and length. (Parameter 'value')");
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | data[static_cast<std::size_t>(position + i)];
    return value;
}
} // namespace

std::int32_t ReadInt32(ByteSpan data, std::int64_t position) {
    return static_cast<std::int32_t>(ReadLittleEndian(data, position, 4));
}

std::uint16_t ReadUInt16(ByteSpan data, std::int64_t position) {
    return static_cast<std::uint16_t>(ReadLittleEndian(data, position, 2));
}

std::uint8_t ReadByte(ByteSpan data, std::int64_t position) {
    if (position < 0 || position >= static_cast<std::int64_t>(data.size())) throw System::IndexOutOfRangeException();
    return data[static_cast<std::size_t>(position)];
}

ByteSpan From(ByteSpan data, std::int64_t position) {
    if (position < 0 || position > static_cast<std::int64_t>(data.size()))
        throw System::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'offset')");
    return data.subspan(static_cast<std::size_t>(position));
}

void AppendInt32(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void AppendUInt16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace ZuzezNet::Wire
