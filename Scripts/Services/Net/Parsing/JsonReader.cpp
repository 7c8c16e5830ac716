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

void ThrowUnexpected(const JsonValue& value, std::string_view field, std::string_view expected) {
    throw System::FormatException(
        fmt::format("Unexpected JSON {0} for '{1}': {2} was expected.", value.type_name(), field, expected));
}

std::int64_t ReadInteger(const JsonValue& value, std::string_view field, std::int64_t min, std::int64_t max) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max))
            throw System::OverflowException(
                fmt::format("JSON integer {0} is too large or small for '{1}'.", number, field));
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max)
            throw System::OverflowException(
                fmt::format("JSON integer {0} is too large or small for '{1}'.", number, field));
        return number;
    }
    ThrowUnexpected(value, field, "an integer");
}

JsonValue ParseText(std::string_view text) {
    try {
        return JsonValue::parse(text);
    } catch (const JsonValue::exception& error) { throw System::FormatException(error.what()); }
}

} // namespace Services::Net::Parsing::JsonReader
