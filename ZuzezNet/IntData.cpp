#include "ZuzezNet/IntData.h"

#include <charconv>

#include "Common/System/Console.h"

namespace ZuzezNet {

IntData::IntData(ByteSpan data, std::int64_t& offset) : AbstractData(data, offset), value(0) {
    // "Array size {n}", formatted on the stack: every received integer writes it.
    char line[32] = "Array size ";
    constexpr std::size_t prefix = sizeof("Array size ") - 1;
    const auto end = std::to_chars(line + prefix, line + sizeof(line), data.size()).ptr;
    System::Console::WriteLine(std::string_view(line, static_cast<std::size_t>(end - line)));
    value = Wire::ReadInt32(data, 0);
    offset = IntOffset;
}

bool IntData::Equals(const AbstractData& other) const {
    const auto* that = dynamic_cast<const IntData*>(&other);
    return that && that->value == value;
}

std::string_view IntData::TypeName() const { return System::TypeName<IntData>(); }

} // namespace ZuzezNet
