/*
 * Turns bytes into text and back by regrouping bits: three bytes fill a 24-bit number that is read
 * as four 6-bit digits, and decoding runs the same steps in reverse. The throwing decoder only
 * wraps the one that returns an empty optional, so both accept the same input. Percent-encoding is
 * separate and works byte by byte. Nothing here keeps state between calls.
 */
#include "Common/System/Convert.h"

#include "Common/System/Exception.h"

namespace System {

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) noexcept {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string Convert::ToBase64String(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups, so 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        // One or two bytes are left, and the absent ones count as zero bits. The single byte 0x4D
        // gives digits 19 and 16, hence "TQ==".
        std::uint32_t v = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Convert::ToBase64String(std::string_view bytes) {
    return ToBase64String(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Convert::TryFromBase64String(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int value = ValueOf(c);
            if (value < 0) {
                // Padding counts only the last two characters, so "A===" fails at k = 1 and "AB=C"
                // at k = 2.
                if (!(last && c == '=' && k >= 4 - padding)) return std::nullopt;
                value = 0;
            }
            v = v << 6 | static_cast<std::uint32_t>(value);
        }
        // Each '=' takes one byte off the last group; the bits left over are dropped unchecked, so
        // "TR==" decodes to 0x4D just as "TQ==" does.
        std::size_t bytes = last ? 3 - padding : 3;
        for (std::size_t k = 0; k < bytes; ++k)
            out.push_back(static_cast<std::uint8_t>(v >> (16 - 8 * k) & 0xFF));
    }
    return out;
}

std::vector<std::uint8_t> Convert::FromBase64String(std::string_view text) {
    auto bytes = TryFromBase64String(text);
    if (!bytes)
        throw FormatException("The input is not a valid Base-64 string as it contains a non-base 64 character, more "
                              "than two padding characters, or an illegal character among the padding characters.");
    // The move is needed because *bytes is not a plain local name and would otherwise be copied.
    return std::move(*bytes);
}

std::string Uri::EscapeDataString(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte above 0x7F would be negative and c >> 4 would index outside
        // Hex.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

} // namespace System
