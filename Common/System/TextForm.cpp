#include "Common/System/TextForm.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {
// The well-formed sequence at `i`: its length; or, for an ill-formed one, 0 and in `skip` the length of its
// maximal subpart (at least 1), which one U+FFFD replaces.
std::size_t SequenceAt(std::string_view text, std::size_t i, std::size_t& skip) {
    const std::size_t n = text.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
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
    skip = 1;
    if (length == 0) return 0;
    // Maximal subpart: stop at the first byte that does not continue the sequence.
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= n) return 0;
        const unsigned char b = byte(i + k);
        const unsigned char low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
        if (b < low || b > high) return 0;
        skip = k + 1;
    }
    return length;
}

// How many of the eight bytes at `bytes` are well-formed text made of ASCII and two-byte sequences alone (8,
// or 7 when a sequence begins in the last byte); 0 when they hold anything else. Each test covers the eight
// bytes at once, bit 7 of each byte standing for it.
inline std::size_t PlainWord(const unsigned char* bytes) {
    if constexpr (std::endian::native != std::endian::little) return 0;
    constexpr std::uint64_t top = 0x8080808080808080ull;
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    const std::uint64_t high = word & top;
    if (high == 0) return 8;
    const std::uint64_t bit6 = (word << 1) & top, bit5 = (word << 2) & top;
    const std::uint64_t lead = high & bit6;          // 11xxxxxx
    const std::uint64_t continuation = high & ~bit6; // 10xxxxxx
    // A lead of three or four bytes, or C0 and C1 (bits 4 to 1 all clear), is for the general reader.
    const std::uint64_t someLow = ((word & 0x1E1E1E1E1E1E1E1Eull) + 0x7F7F7F7F7F7F7F7Full) & top;
    if ((lead & bit5) != 0 || (lead & ~someLow) != 0) return 0;
    // Each continuation right after a lead, each lead but the last byte right before one.
    if ((lead << 8) != continuation) return 0;
    return (lead >> 63) != 0 ? 7 : 8;
}

#if defined(__SSE2__)
// Of a block of sixteen bytes, one bit for each byte where the text stops being ASCII and two-byte sequences
// alone: a lead of three or four bytes or C0 and C1 (bits 4 to 1 all clear), a continuation not right after
// a lead, a lead not right before one. `known` holds the bits of bytes already read, which are neither asked
// nor taken for leads; `carried` is 1 when the byte before the block is a lead. Bit 15 of `lead` tells a lead
// in the last byte.
inline unsigned TwoByteFaults(__m128i block, unsigned high, unsigned carried, unsigned known, unsigned& lead) {
    const auto bit6 = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(block, 1)));
    const auto bit5 = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(block, 2)));
    const auto noLow = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(0x1E)), _mm_setzero_si128())));
    lead = high & bit6 & ~known;
    const unsigned continuation = high & ~bit6, afterLead = (lead << 1) | carried;
    return ((lead & (bit5 | noLow)) | ((afterLead ^ continuation) & 0xFFFF)) & ~known;
}

// Where the first fault of a block at `at` leaves the well-formed text: before it, or before the lead it
// leaves without its continuation.
inline std::size_t BeforeFault(std::size_t at, unsigned faults, unsigned lead, unsigned carried) {
    const auto first = static_cast<unsigned>(std::countr_zero(faults));
    return at + first - ((((lead << 1) | carried) >> first) & 1);
}

// Where the well-formed text of ASCII and two-byte sequences alone that begins at `i` ends, read sixteen
// bytes at a time (ASCII, most of what is read, forty-eight), or at least sixteen bytes long. A sequence may
// span two blocks: a lead in a block's last byte is carried into the next. The last bytes are read as the
// sixteen that end the text.
inline std::size_t TwoByteRun(const unsigned char* bytes, std::size_t i, std::size_t n) {
    auto load = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)); };
    unsigned carry = 0, lead = 0;
    while (n - i >= 16) {
        const __m128i block = load(i);
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if ((high | carry) == 0) {
            if (n - i >= 48 && _mm_movemask_epi8(_mm_or_si128(load(i + 16), load(i + 32))) == 0)
                i += 48;
            else
                i += 16;
            continue;
        }
        if (const unsigned faults = TwoByteFaults(block, high, carry, 0, lead))
            return BeforeFault(i, faults, lead, carry);
        carry = lead >> 15;
        i += 16;
    }
    i -= carry;
    if (i == n || n < 16) return i;
    const std::size_t at = n - 16;
    const __m128i block = load(at);
    const unsigned known = (1u << (i - at)) - 1;
    if (const unsigned faults = TwoByteFaults(block, static_cast<unsigned>(_mm_movemask_epi8(block)), 0, known, lead))
        return BeforeFault(at, faults, lead, 0);
    return n - (lead >> 15);
}
#endif

// Where the well-formed text that begins at `i` ends. ASCII and two-byte letters, most of what is read, are
// passed sixteen or eight bytes at a time.
std::size_t WellFormedUntil(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    while (i < n) {
#if defined(__SSE2__)
        i = TwoByteRun(bytes, i, n);
        if (i == n) break;
#endif
        if (n - i >= 8) {
            if (const std::size_t plain = PlainWord(bytes + i)) {
                i += plain;
                continue;
            }
        }
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t skip;
        const std::size_t length = SequenceAt(text, i, skip);
        if (length == 0) return i;
        i += length;
    }
    return n;
}
} // namespace

std::string SanitizeUtf8(std::string_view text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t i = WellFormedUntil(text, 0);
    if (i == text.size()) return std::string(text);
    std::string out;
    out.reserve(text.size() + 2 * replacement.size());
    out.append(text.data(), i);
    while (i < text.size()) {
        // At an ill-formed subpart: one replacement for it, then the well-formed run that follows, at once.
        std::size_t skip;
        SequenceAt(text, i, skip);
        out += replacement;
        i += skip;
        const std::size_t end = WellFormedUntil(text, i);
        out.append(text.data() + i, end - i);
        i = end;
    }
    return out;
}

} // namespace System
