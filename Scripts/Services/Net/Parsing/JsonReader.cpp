#include "Scripts/Services/Net/Parsing/JsonReader.h"

#include <fmt/format.h>

namespace Services::Net::Parsing::JsonReader {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

void ThrowUnexpected(JsonCursor::Kind found, std::string_view field, std::string_view expected) {
    throw System::FormatException(
        fmt::format("Unexpected JSON {0} for '{1}': {2} was expected.", JsonCursor::NameOf(found), field, expected));
}

std::int64_t ReadInteger(JsonCursor& cursor, std::string_view field, std::int64_t min, std::int64_t max) {
    const auto kind = cursor.Peek();
    if (kind != JsonCursor::Kind::Number) ThrowUnexpected(kind, field, "an integer");
    const auto number = cursor.ReadNumber();
    if (!number.Integral) ThrowUnexpected(kind, field, "an integer");
    if (number.Overflow || number.Value < min || number.Value > max)
        throw System::OverflowException(fmt::format("JSON integer is too large or small for '{0}'.", field));
    return number.Value;
}

} // namespace Services::Net::Parsing::JsonReader
