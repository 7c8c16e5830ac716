#pragma once
// A pull reader over JSON text: one pass, no document tree, nothing recursive. Every malformed text is a
// FormatException naming the position; skipped values are checked as strictly as read ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Services::Net::Parsing {

class JsonCursor {
public:
    enum class Kind { Object, Array, String, Number, Boolean, Null, End };

    struct Number {
        // No fraction and no exponent.
        bool Integral = false;
        // Integral but beyond 64 bits.
        bool Overflow = false;
        std::int64_t Value = 0;
    };

    explicit JsonCursor(std::string_view text) : text(text) {}

    // The kind of the next value (whitespace skipped); a character that starts no value is an error.
    Kind Peek() {
        SkipWhitespace();
        if (position >= text.size()) return Kind::End;
        switch (text[position]) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
        case 'f':
            return Kind::Boolean;
        case 'n':
            return Kind::Null;
        default:
            if (text[position] == '-' || IsDigit(text[position])) return Kind::Number;
            Fail("unexpected character");
        }
    }
    static const char* NameOf(Kind kind);

    void ReadNull();
    bool ReadBool();
    Number ReadNumber() {
        SkipWhitespace();
        // A lone digit, most numbers of a snapshot, is read at once.
        if (text.size() - position >= 2 && IsDigit(text[position])) {
            const char next = text[position + 1];
            if (!IsDigit(next) && next != '.' && next != 'e' && next != 'E') {
                Number number;
                number.Integral = true;
                number.Value = text[position] - '0';
                ++position;
                return number;
            }
        }
        return ReadAnyNumber();
    }
    void ReadString(std::string& out);

    // '{' ... '}': NextMember reads the next key and its ':' and returns true, or consumes the '}' and
    // returns false. The key stays readable until the cursor reads the next key.
    void BeginObject() {
        Expect('{');
        first.push_back(true);
    }
    bool NextMember(std::string_view& name) {
        SkipWhitespace();
        if (At('}') && first.back()) {
            ++position;
            first.pop_back();
            return false;
        }
        if (!first.back()) {
            if (At('}')) {
                ++position;
                first.pop_back();
                return false;
            }
            Expect(',');
        }
        first.back() = false;
        SkipWhitespace();
        if (!At('"')) [[unlikely]]
            Fail("member name expected");
        name = ReadKey();
        Expect(':');
        return true;
    }
    // '[' ... ']': NextElement returns true before each element, false after consuming the ']'.
    void BeginArray() {
        Expect('[');
        first.push_back(true);
    }
    bool NextElement() {
        SkipWhitespace();
        if (At(']')) {
            ++position;
            first.pop_back();
            return false;
        }
        if (!first.back()) Expect(',');
        first.back() = false;
        return true;
    }

    // The next value, whatever it is, checked and dropped.
    void SkipValue();
    // Only whitespace may follow.
    void ExpectEnd();

    [[noreturn]] void Fail(std::string_view what) const;

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    bool At(char c) const { return position < text.size() && text[position] == c; }
    // Most calls stand on a value or a mark already.
    void SkipWhitespace() {
        if (position < text.size() && static_cast<unsigned char>(text[position]) > ' ') [[likely]]
            return;
        SkipBlanks();
    }
    void SkipBlanks();
    void Expect(char c) {
        SkipWhitespace();
        if (!At(c)) [[unlikely]]
            FailExpected(c);
        ++position;
    }
    [[noreturn]] void FailExpected(char c) const;
    void ExpectWord(std::string_view word);
    Number ReadAnyNumber();
    unsigned ReadHex4();
    void AppendUtf8(std::string& out, std::uint32_t codePoint);

    std::string_view text;
    std::size_t position = 0;
    // A key as it stands in the text when it has no escapes, else decoded into `key`.
    std::string_view ReadKey();

    // Per open container: whether the next member or element is its first.
    std::vector<char> first;
    // Per container opened by SkipValue: whether it is an object.
    std::vector<char> objects;
    std::string scratch, key;
};

} // namespace Services::Net::Parsing
