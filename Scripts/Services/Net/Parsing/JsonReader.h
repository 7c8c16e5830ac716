#pragma once
// The JSON reader of the server's texts: objects into plain classes by member name. Names match without
// regard to letter case (a later key wins over an earlier one); keys that match no field are ignored; a
// missing key leaves the field at its default; null is told apart from missing (it empties an optional
// field and is refused by a value field). Enumerations read from a number or a member name; a number is
// kept as it is when no member has it, within what the enumeration's type can hold.
//
// A readable class lists its fields in declaration order:
//   template <class F> void Fields(F&& field) { field("GameId", GameId); field("DeckData", DeckData); }
//
// Errors: text that is no JSON, or a value of the wrong JSON type, is a FormatException; an integer
// outside its type's range an OverflowException; a top-level null a NullReferenceException.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"
#include "Scripts/Services/Net/Parsing/JsonCursor.h"

namespace Services::Net::Parsing {

// The members of an enumeration that the reader knows by name; specialise for each one read.
template <class E>
struct JsonEnumMembers;

namespace JsonReader {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && lower(a[i]) != lower(b[i])) return false;
    return true;
}
[[noreturn]] void ThrowUnexpected(JsonCursor::Kind found, std::string_view field, std::string_view expected);
// Within [min, max]: 32-bit signed, or the narrower range of an enumeration's underlying type.
std::int64_t ReadInteger(JsonCursor& cursor, std::string_view field, std::int64_t min, std::int64_t max);

template <class T>
concept Readable = requires(T& t) { t.Fields([](std::string_view, auto&) {}); };

template <class T>
void ReadValue(JsonCursor& cursor, T& out, std::string_view field);

template <Readable T>
void ReadObject(JsonCursor& cursor, T& out, std::string_view field) {
    const auto kind = cursor.Peek();
    if (kind != JsonCursor::Kind::Object) ThrowUnexpected(kind, field, "an object");
    cursor.BeginObject();
    std::string_view key;
    while (cursor.NextMember(key)) {
        bool matched = false;
        out.Fields([&](std::string_view name, auto& target) {
            if (!matched && EqualsIgnoreCase(name, key)) {
                matched = true;
                ReadValue(cursor, target, name);
            }
        });
        if (!matched) cursor.SkipValue();
    }
}

template <class T>
void ReadValue(JsonCursor& cursor, T& out, std::string_view field) {
    using Kind = JsonCursor::Kind;
    const Kind kind = cursor.Peek();
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != Kind::Boolean) ThrowUnexpected(kind, field, "a boolean");
        out = cursor.ReadBool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        out = static_cast<std::int32_t>(ReadInteger(cursor, field, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != Kind::String) ThrowUnexpected(kind, field, "a string");
        cursor.ReadString(out);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (kind == Kind::String) {
            std::string name;
            cursor.ReadString(name);
            for (T member : JsonEnumMembers<T>::values)
                if (EqualsIgnoreCase(System::EnumNames<T>::Name(member), name)) {
                    out = member;
                    return;
                }
            ThrowUnexpected(kind, field, "a member name");
        }
        constexpr std::int64_t min = std::max<std::int64_t>(std::numeric_limits<U>::min(), INT32_MIN);
        constexpr std::int64_t max = std::min<std::int64_t>(std::numeric_limits<U>::max(), INT32_MAX);
        out = static_cast<T>(static_cast<U>(ReadInteger(cursor, field, min, max)));
    } else if constexpr (Readable<T>) {
        ReadObject(cursor, out, field);
    } else {
        // An optional text, object or array: null or absent is none.
        using Inner = typename T::value_type;
        if (kind == Kind::Null) {
            cursor.ReadNull();
            out.reset();
        } else if constexpr (std::is_same_v<Inner, std::string> || Readable<Inner>) {
            out.emplace();
            ReadValue(cursor, *out, field);
        } else {
            if (kind != Kind::Array) ThrowUnexpected(kind, field, "an array");
            Inner items;
            cursor.BeginArray();
            while (cursor.NextElement())
                ReadValue(cursor, items.emplace_back(), field);
            out = std::move(items);
        }
    }
}

// The text read into a new T; a top-level null is a NullReferenceException.
template <Readable T>
T Deserialize(std::string_view text) {
    JsonCursor cursor(text);
    T result;
    if (cursor.Peek() == JsonCursor::Kind::Null) {
        cursor.ReadNull();
        cursor.ExpectEnd();
        throw System::NullReferenceException();
    }
    ReadObject(cursor, result, "");
    cursor.ExpectEnd();
    return result;
}

// The text read as an array of T; a top-level null is a NullReferenceException.
template <class T>
std::vector<T> DeserializeArray(std::string_view text) {
    JsonCursor cursor(text);
    std::optional<std::vector<T>> result;
    ReadValue(cursor, result, "");
    cursor.ExpectEnd();
    if (!result) throw System::NullReferenceException();
    return std::move(*result);
}

} // namespace JsonReader
} // namespace Services::Net::Parsing
