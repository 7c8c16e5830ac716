#pragma once
// The JSON reader of the server's texts: objects into plain classes by member name. Names match without
// regard to letter case (a later key wins over an earlier one); keys that match no field are ignored; a
// missing key leaves the field at its default; null is told apart from missing (it empties an optional
// field and is refused by a value field). Enumerations read from a number or a member name.
//
// A readable class lists its fields in declaration order:
//   template <class F> void Fields(F&& field) { field("GameId", GameId); field("DeckData", DeckData); }
//
// Errors: text that is no JSON, or a value of the wrong JSON type, is a FormatException; an integer
// outside its type's range an OverflowException; a top-level null a NullReferenceException.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"

namespace Services::Net::Parsing {

using JsonValue = nlohmann::ordered_json;

// The members of an enumeration that the reader knows by name; specialise for each one read.
template <class E>
struct JsonEnumMembers;

namespace JsonReader {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
[[noreturn]] void ThrowUnexpected(const JsonValue& value, std::string_view field, std::string_view expected);
// 32-bit signed, or the narrower range of an enumeration's underlying type.
std::int64_t ReadInteger(const JsonValue& value, std::string_view field, std::int64_t min, std::int64_t max);
JsonValue ParseText(std::string_view text);

template <class T>
concept Readable = requires(T& t) {
    t.Fields([](std::string_view, auto&) {});
};

template <class T>
void ReadValue(const JsonValue& value, T& out, std::string_view field);

template <Readable T>
void ReadObject(const JsonValue& object, T& out, std::string_view field) {
    if (!object.is_object()) ThrowUnexpected(object, field, "an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        const JsonValue& member = it.value();
        bool matched = false;
        out.Fields([&](std::string_view name, auto& target) {
            if (!matched && EqualsIgnoreCase(name, key)) {
                matched = true;
                ReadValue(member, target, name);
            }
        });
    }
}

template <class T>
void ReadValue(const JsonValue& value, T& out, std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) ThrowUnexpected(value, field, "a boolean");
        out = value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        out = static_cast<std::int32_t>(ReadInteger(value, field, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (value.is_string()) {
            const auto& name = value.get_ref<const std::string&>();
            for (T member : JsonEnumMembers<T>::values)
                if (EqualsIgnoreCase(System::EnumNames<T>::Name(member), name)) {
                    out = member;
                    return;
                }
            ThrowUnexpected(value, field, "a member name");
        }
        // Numbers are kept as they are, member or not, within what the type can hold.
        constexpr std::int64_t min = std::max<std::int64_t>(std::numeric_limits<U>::min(), INT32_MIN);
        constexpr std::int64_t max = std::min<std::int64_t>(std::numeric_limits<U>::max(), INT32_MAX);
        out = static_cast<T>(static_cast<U>(ReadInteger(value, field, min, max)));
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value.is_null())
            out.reset();
        else if (value.is_string())
            out = value.get<std::string>();
        else
            ThrowUnexpected(value, field, "a string");
    } else if constexpr (Readable<T>) {
        ReadObject(value, out, field);
    } else {
        // std::optional<Object> or std::optional<std::vector<std::optional<Object>>>: null or absent is none.
        using Inner = typename T::value_type;
        if (value.is_null()) {
            out.reset();
        } else if constexpr (Readable<Inner>) {
            out.emplace();
            ReadObject(value, *out, field);
        } else {
            if (!value.is_array()) ThrowUnexpected(value, field, "an array");
            Inner items;
            items.reserve(value.size());
            for (const auto& element : value) {
                auto& item = items.emplace_back();
                ReadValue(element, item, field);
            }
            out = std::move(items);
        }
    }
}

// The text read into a new T; a top-level null is a NullReferenceException.
template <Readable T>
T Deserialize(std::string_view text) {
    const JsonValue root = ParseText(text);
    if (root.is_null()) throw System::NullReferenceException();
    T result;
    ReadObject(root, result, "");
    return result;
}

// The text read as an array of T; a top-level null is a NullReferenceException.
template <class T>
std::vector<T> DeserializeArray(std::string_view text) {
    const JsonValue root = ParseText(text);
    if (root.is_null()) throw System::NullReferenceException();
    if (!root.is_array()) ThrowUnexpected(root, "", "an array");
    std::vector<T> result;
    result.reserve(root.size());
    for (const auto& element : root) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!element.is_string()) ThrowUnexpected(element, "", "a string");
            result.push_back(element.get<std::string>());
        } else {
            ReadValue(element, result.emplace_back(), "");
        }
    }
    return result;
}

} // namespace JsonReader
} // namespace Services::Net::Parsing
