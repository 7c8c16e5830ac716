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
    Kind Peek();
    static const char* NameOf(Kind kind);

    void ReadNull();
    bool ReadBool();
    Number ReadNumber();
    void ReadString(std::string& out);

    // '{' ... '}': NextMember reads the next key and its ':' and returns true, or consumes the '}' and
    // returns false. The key stays readable until the cursor reads the next key.
    void BeginObject();
    bool NextMember(std::string_view& key);
    // '[' ... ']': NextElement returns true before each element, false after consuming the ']'.
    void BeginArray();
    bool NextElement();

    // The next value, whatever it is, checked and dropped.
    void SkipValue();
    // Only whitespace may follow.
    void ExpectEnd();

    [[noreturn]] void Fail(std::string_view what) const;

private:
    void SkipWhitespace();
    void Expect(char c);
    void ExpectWord(std::string_view word);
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
