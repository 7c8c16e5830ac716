#include "ZuzezNet/IntData.h"

#include <fmt/format.h>

#include "Common/System/Console.h"

namespace ZuzezNet {

IntData::IntData(ByteSpan data, std::int64_t& offset) : AbstractData(data, offset), value(0) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "Array size {0}", data.size());
    System::Console::WriteLine(std::string_view(line.data(), line.size()));
    value = Wire::ReadInt32(data, 0);
    offset = IntOffset;
}

Bytes IntData::GetBytes() const {
    Bytes bytes;
    bytes.reserve(4);
    Wire::AppendInt32(bytes, value);
    return bytes;
}

bool IntData::Equals(const AbstractData& other) const {
    const auto* that = dynamic_cast<const IntData*>(&other);
    return that && that->value == value;
}

std::string_view IntData::TypeName() const { return System::TypeName<IntData>(); }

} // namespace ZuzezNet
