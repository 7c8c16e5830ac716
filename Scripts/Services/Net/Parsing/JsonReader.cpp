/*
 * Holds the parts of the reader that do not depend on the target type: the type mismatch error and
 * the range-checked integer read.
 */
#include "Scripts/Services/Net/Parsing/JsonReader.h"

#include <fmt/format.h>

namespace Services::Net::Parsing::JsonReader {

void ThrowUnexpected(JsonCursor::Kind found, std::string_view field, std::string_view expected) {
    throw System::FormatException(
        fmt::format("Unexpected JSON {0} for '{1}': {2} was expected.", JsonCursor::NameOf(found), field, expected));
}

std::int64_t ReadInteger(JsonCursor& cursor, std::string_view field, std::int64_t min, std::int64_t max) {
    const auto kind = cursor.Peek();
    if (kind != JsonCursor::Kind::Number) ThrowUnexpected(kind, field, "an integer");
    const auto number = cursor.ReadNumber();
    // Decided by spelling, not value: 1.0 and 1e2 are format errors even though they are whole
    // numbers.
    if (!number.Integral) ThrowUnexpected(kind, field, "an integer");
    // Overflow is tested first because Value is then 0, which would pass the range check.
    if (number.Overflow || number.Value < min || number.Value > max)
        throw System::OverflowException(fmt::format("JSON integer is too large or small for '{0}'.", field));
    return number.Value;
}

} // namespace Services::Net::Parsing::JsonReader
