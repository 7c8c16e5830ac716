/*
 * Walks JSON text with a single advancing position and hands out values as the caller asks for
 * them. Each read first passes blanks, then either consumes exactly one value or mark, or throws
 * with the position reached. A stack holds one flag per open container, which tells whether a
 * comma is due, so every begin call must be followed by next calls until one returns false. Blanks
 * and keys take block-wise paths where SSE2 is available, and the scalar loops after them finish
 * the rest with the same result.
 */
#include "Scripts/Services/Net/Parsing/JsonCursor.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "Common/System/Exception.h"

namespace Services::Net::Parsing {

void JsonCursor::Fail(std::string_view what) const {
    throw System::FormatException(fmt::format("Invalid JSON at position {0}: {1}.", position, what));
}

// Reached when the position stands on a blank, on a control character or at the end of the text,
// since the inline check has already returned for the rest.
void JsonCursor::SkipBlanks() {
    // The blank after a colon.
    if (text.size() - position >= 2 && text[position] == ' ' && static_cast<unsigned char>(text[position + 1]) > ' ')
        [[likely]] {
        ++position;
        return;
    }
    // The server indents its texts: a line end and the blanks after it are passed thirty-two bytes at a time;
    // a tab or a carriage return among them is passed one by one.
    while (position < text.size()) {
#if defined(__SSE2__)
        // A full block must remain, as the two loads read thirty-two bytes from the position;
        // shorter tails go to the scalar step below.
        if (text.size() - position >= 32) {
            auto blanks = [&](std::size_t at) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                    _mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')))));
            };
            // Bit i stands for the byte at position + i, the second load filling the upper half. A
            // line end, four spaces and a quote set bits 0 to 4 and clear bit 5, so countr_one
            // gives 5 and the position lands on the quote.
            const unsigned mask = blanks(position) | blanks(position + 16) << 16;
            position += static_cast<std::size_t>(std::countr_one(mask));
            // All thirty-two were blanks: test the length again before loading the next block.
            if (mask == ~0u) continue;
            if (static_cast<unsigned char>(text[position]) > ' ') [[likely]]
                return;
        }
#endif
        const char c = text[position];
        // Other control characters are not JSON blanks; they stop the loop and are left for the
        // caller to refuse.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++position;
    }
}

const char* JsonCursor::NameOf(Kind kind) {
    switch (kind) {
    case Kind::Object:
        return "object";
    case Kind::Array:
        return "array";
    case Kind::String:
        return "string";
    case Kind::Number:
        return "number";
    case Kind::Boolean:
        return "boolean";
    case Kind::Null:
        return "null";
    case Kind::End:
        break;
    }
    return "end of text";
}

void JsonCursor::FailExpected(char c) const { Fail(fmt::format("'{0}' expected", c)); }

// The substring is cut short at the end of the text, so a truncated word compares unequal instead
// of reading past it. What follows the word is left to the next read: in "nullx" the x fails
// there.
void JsonCursor::ExpectWord(std::string_view word) {
    if (text.substr(position, word.size()) != word) Fail("unexpected word");
    position += word.size();
}

void JsonCursor::ReadNull() {
    SkipWhitespace();
    ExpectWord("null");
}

bool JsonCursor::ReadBool() {
    SkipWhitespace();
    if (position < text.size() && text[position] == 't') {
        ExpectWord("true");
        return true;
    }
    // Anything not starting with t must be the word false, so other input fails here.
    ExpectWord("false");
    return false;
}

// Checks the whole JSON number grammar but computes a value just for integers. A fraction or
// exponent is passed over digit by digit, leaving Integral false and Value 0.
JsonCursor::Number JsonCursor::ReadAnyNumber() {
    SkipWhitespace();
    Number number;
    number.Integral = true;
    const bool negative = position < text.size() && text[position] == '-';
    if (negative) ++position;
    if (position >= text.size() || !IsDigit(text[position])) Fail("digit expected");
    // Magnitude accumulated as unsigned so that the most negative 64-bit value still fits.
    std::uint64_t magnitude = 0;
    // The negative side reaches one further: 9223372036854775808 is allowed after a minus sign and
    // overflows without it.
    const std::uint64_t limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    // A leading zero ends the integer part. In "01" the 1 stays unread and fails where a comma, a
    // closing mark or the end is due.
    if (text[position] == '0') {
        ++position;
    } else {
        while (position < text.size() && IsDigit(text[position])) {
            const auto digit = static_cast<std::uint64_t>(text[position] - '0');
            // Tests before multiplying, so the sum never wraps. With magnitude 922337203685477580
            // and digit 8, the positive bound is (limit - 8) / 10 = 922337203685477579, hence
            // overflow; the negative bound is 922337203685477580, so the digit still fits. Digits
            // after an overflow are still consumed, to leave the position behind the number.
            if (magnitude > (limit - digit) / 10)
                number.Overflow = true;
            else
                magnitude = magnitude * 10 + digit;
            ++position;
        }
    }
    if (position < text.size() && text[position] == '.') {
        number.Integral = false;
        ++position;
        if (position >= text.size() || !IsDigit(text[position])) Fail("digit expected");
        while (position < text.size() && IsDigit(text[position]))
            ++position;
    }
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        number.Integral = false;
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
        if (position >= text.size() || !IsDigit(text[position])) Fail("digit expected");
        while (position < text.size() && IsDigit(text[position]))
            ++position;
    }
    // Negating in unsigned arithmetic avoids signed overflow for the lowest value. On overflow
    // Value stays 0, so callers must look at Overflow first.
    if (number.Integral && !number.Overflow)
        number.Value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return number;
}

unsigned JsonCursor::ReadHex4() {
    if (text.size() - position < 4) Fail("four hex digits expected");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text[position++];
        value <<= 4;
        if (IsDigit(c))
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("hex digit expected");
    }
    return value;
}

// Encodes one code point in one to four bytes, with six bits in each byte after the first. For
// 0xE9 the two-byte branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Surrogates must be
// replaced before the call, as they would otherwise be encoded as three bytes.
void JsonCursor::AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Replaces the content of out with the decoded text, alternating between plain runs and single
// escapes until the closing quote. Bytes from 0x80 up are copied as they stand.
void JsonCursor::ReadString(std::string& out) {
    out.clear();
    Expect('"');
    while (true) {
        // Plain runs are copied at once.
        const std::size_t start = position;
        while (position < text.size()) {
            const auto c = static_cast<unsigned char>(text[position]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++position;
        }
        out.append(text.substr(start, position - start));
        if (position >= text.size()) Fail("unterminated string");
        // The run stopped at a quote, a backslash or a control character; the first two are
        // handled below and the last is refused.
        const char c = text[position++];
        if (c == '"') return;
        if (c != '\\') Fail("control character in string");
        if (position >= text.size()) Fail("unterminated string");
        switch (text[position++]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            std::uint32_t cp = ReadHex4();
            // A high surrogate needs a second escape to form one character: D83D then DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            if (cp >= 0xD800 && cp <= 0xDBFF && text.substr(position, 2) == "\\u") {
                // If the second escape is no low surrogate, the position returns to its backslash,
                // so that the outer loop decodes it as a character of its own.
                const std::size_t back = position;
                position += 2;
                const unsigned low = ReadHex4();
                if (low >= 0xDC00 && low <= 0xDFFF)
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                else
                    position = back;
            }
            // A surrogate left alone is ill-formed text: the replacement character.
            if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
            AppendUtf8(out, cp);
            break;
        }
        default:
            Fail("unknown escape");
        }
    }
}

// Expects the position on the opening quote and moves it only once the key is complete. The result
// points either into the text or into the member key, which the next decoded key overwrites.
std::string_view JsonCursor::ReadKey() {
    // The plain key, most of them, is read where it stands; one with an escape is decoded.
    const std::size_t start = position + 1;
    std::size_t end = start;
#if defined(__SSE2__)
    // Its end, an escape or a control character, sixteen bytes at a time.
    while (text.size() - end >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + end));
        // Unsigned max with 0x1F equals 0x1F exactly for bytes up to 0x1F, which finds control
        // characters without mistaking bytes from 0x80 up for negative ones.
        const __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))),
            _mm_cmpeq_epi8(_mm_max_epu8(block, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F)));
        // The lowest set bit is the first stopping byte; the scalar loop below then starts on it
        // and decides which kind it is.
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stop))) {
            end += static_cast<std::size_t>(std::countr_zero(mask));
            break;
        }
        end += 16;
    }
#endif
    for (; end < text.size(); ++end) {
        const auto c = static_cast<unsigned char>(text[end]);
        if (c == '"') {
            position = end + 1;
            return text.substr(start, end - start);
        }
        if (c == '\\' || c < 0x20) break;
    }
    // The position is still on the opening quote, so the key is read again from its start; a
    // control character or a missing closing quote raises its error there.
    ReadString(key);
    return key;
}

// Uses the same begin, next and read calls as a normal reader, so commas, colons and escapes are
// checked alike. The flag stack's size at entry marks where the skipped value began: a scalar ends
// the loop after one pass, a container once its closing mark brings the size back.
void JsonCursor::SkipValue() {
    // Containers opened by this skip; nested values are walked without recursion.
    const std::size_t depth = first.size();
    do {
        if (first.size() > depth) {
            // Inside a container of the skip: its next member or element, or its end.
            const bool inObject = objects.back();
            std::string_view member;
            const bool more = inObject ? NextMember(member) : NextElement();
            if (!more) {
                // The next call has already popped its own flag; this pop keeps both stacks in
                // step, and continue goes on to the loop's condition.
                objects.pop_back();
                continue;
            }
        }
        switch (Peek()) {
        case Kind::Object:
            BeginObject();
            objects.push_back(true);
            break;
        case Kind::Array:
            BeginArray();
            objects.push_back(false);
            break;
        case Kind::String:
            ReadString(scratch);
            break;
        case Kind::Number:
            ReadNumber();
            break;
        case Kind::Boolean:
            ReadBool();
            break;
        case Kind::Null:
            ReadNull();
            break;
        // The text ended where a value was due, as after a colon or a comma.
        case Kind::End:
            Fail("value expected");
        }
    } while (first.size() > depth);
}

// Called after the top-level value, so that a second value or stray characters are refused.
void JsonCursor::ExpectEnd() {
    SkipWhitespace();
    if (position != text.size()) Fail("end of text expected");
}

} // namespace Services::Net::Parsing
