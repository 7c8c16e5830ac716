#pragma once
// Base64 (the standard alphabet with '=' padding, no line breaks): the one implementation for protected
// values, uploads and anything else that carries bytes as text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace System {

class Convert {
public:
    static std::string ToBase64String(std::span<const std::uint8_t> bytes);
    static std::string ToBase64String(std::string_view bytes);
    // Absent for text that is not Base64: a length that is not a multiple of 4, a character outside the
    // alphabet, padding anywhere but at the end.
    static std::optional<std::vector<std::uint8_t>> TryFromBase64String(std::string_view text);
    // As above; throws FormatException for text that is not Base64.
    static std::vector<std::uint8_t> FromBase64String(std::string_view text);
};

class Uri {
public:
    // Percent-encodes every byte except the unreserved letters, digits and "-._~" (RFC 3986), as a query
    // value or a form field needs: "a b&c" -> "a%20b%26c".
    static std::string EscapeDataString(std::string_view text);
};

} // namespace System
