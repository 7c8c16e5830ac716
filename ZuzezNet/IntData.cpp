/*
 * Parses an integer while logging the size of the array it was given, and compares integer records
 * by value.
 */
#include "ZuzezNet/IntData.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "Common/System/Console.h"

namespace ZuzezNet {

IntData::IntData(ByteSpan data, std::int64_t& offset) : AbstractData(data, offset), value(0) {
    // "Array size {n}", formatted on the stack: every received integer writes it. The sizes met are a few
    // digits long.
    constexpr std::string_view prefix = "Array size ";
    // Twenty characters hold the largest 64-bit size in decimal.
    char line[prefix.size() + 20];
    std::memcpy(line, prefix.data(), prefix.size());
    char* digits = line + prefix.size();
    char* end;
    if (const std::size_t n = data.size(); n < 100) {
        *digits = static_cast<char>('0' + n / 10);
        // For 42 the tens digit stays and the 2 follows it; for 7 `end` does not advance, so the 7
        // overwrites the leading 0.
        end = digits + (n >= 10);
        *end++ = static_cast<char>('0' + n % 10);
    } else {
        end = std::to_chars(digits, line + sizeof(line), n).ptr;
    }
    // Logged before the read, so the size is written even if reading throws.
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
