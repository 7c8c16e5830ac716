/*
 * Builds a length-prefixed text record from a string or from received bytes, and writes it back.
 * Both ways in pass the text through SanitizeUtf8, so the stored text is well-formed. A received
 * record also keeps the size it declared, because that size decides where the next record begins.
 */
#include "ZuzezNet/StringData.h"

#include <algorithm>
#include <limits>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"

namespace ZuzezNet {

namespace {
std::string_view NotNull(const char* s) {
    // The check runs before the delegated constructor, since making a string_view from a null
    // pointer is undefined.
    if (!s) throw System::ArgumentNullException("Value cannot be null. (Parameter 's')");
    return s;
}
} // namespace

StringData::StringData(std::string_view s) : text(System::SanitizeUtf8(s)) {
    // Tested before the cast below, which would otherwise turn a longer size into a wrong 32-bit
    // count.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw System::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 's')");
    sizeStringBytes = static_cast<std::int32_t>(text.size());
}

StringData::StringData(const char* s) : StringData(NotNull(s)) {}

// DeclaredText reads sizeStringBytes, so that member must stay declared before `text`.
StringData::StringData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), sizeStringBytes(Wire::ReadInt32(data, 0)), text(DeclaredText(data)) {
    offset = GetOffset();
}

std::string StringData::DeclaredText(ByteSpan data) const {
    // Not negative, because ReadInt32 has already thrown for fewer than four bytes; clamp needs
    // its upper bound at or above 0.
    const auto available = static_cast<std::int64_t>(data.size()) - 4;
    // With 7 bytes that declare a size of 10, available is 3 and three bytes are decoded, while
    // GetOffset still reports 14.
    const auto count = std::clamp<std::int64_t>(sizeStringBytes, 0, available);
    return System::SanitizeUtf8(
        std::string_view(reinterpret_cast<const char*>(data.data()) + 4, static_cast<std::size_t>(count)));
}

void StringData::WriteBytes(Bytes& out) const {
    Wire::AppendInt32(out, sizeStringBytes);
    Wire::Append(out, text.data(), text.size());
}

bool StringData::Equals(const AbstractData& other) const {
    const auto* that = dynamic_cast<const StringData*>(&other);
    // The declared size takes no part, which agrees with GetHashCode hashing the text alone.
    return that && that->text == text;
}

std::string_view StringData::TypeName() const { return System::TypeName<StringData>(); }

} // namespace ZuzezNet
