#include "Common/System/TextForm.h"

#include <cmath>
#include <cstdio>

namespace System {

namespace {
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "NaN";
    return std::string(buffer, end);
}
} // namespace

std::string ToString(double value) { return FloatText(value); }
std::string ToString(float value) { return FloatText(value); }

std::string GroupDigits(std::int64_t value, std::string_view separator) {
    // Work on the unsigned magnitude so the smallest int64 does not overflow.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    if (value < 0) out += '-';
    std::size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out.append(digits, 0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += separator;
        out.append(digits, i, 3);
    }
    return out;
}

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buffer[5];
                std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string SanitizeUtf8(std::string_view text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        unsigned char c = byte(i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c == 0xE0) {
            length = 3;
            lo = 0xA0;
        } else if (c >= 0xE1 && c <= 0xEC)
            length = 3;
        else if (c == 0xED) {
            length = 3;
            hi = 0x9F;
        } else if (c >= 0xEE && c <= 0xEF)
            length = 3;
        else if (c == 0xF0) {
            length = 4;
            lo = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3)
            length = 4;
        else if (c == 0xF4) {
            length = 4;
            hi = 0x8F;
        }
        if (length == 0) {
            out += replacement;
            ++i;
            continue;
        }
        // Maximal subpart: stop at the first byte that does not continue the sequence.
        std::size_t k = 1;
        bool ok = true;
        for (; k < length; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            unsigned char b = byte(i + k);
            unsigned char low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
            if (b < low || b > high) {
                ok = false;
                break;
            }
        }
        if (ok) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += replacement;
            i += k;
        }
    }
    return out;
}

} // namespace System
