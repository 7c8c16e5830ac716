#pragma once
// Text forms of values as the game prints them: True/False, shortest round-trip floats,
// enum member names (the number when no member has it), grouping written by hand.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace System {

inline std::string ToString(bool value) { return value ? "True" : "False"; }
inline std::string ToString(const std::string& value) { return value; }
inline std::string ToString(std::string_view value) { return std::string(value); }
inline std::string ToString(const char* value) { return value ? std::string(value) : std::string(); }

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToString(T value) {
    return std::to_string(value);
}

// Shortest text that reads back to the same value; "NaN", "Infinity", "-Infinity" as the game prints them.
std::string ToString(double value);
std::string ToString(float value);

// Digits grouped by threes with `separator` ("1 000 000"); never the machine's locale.
std::string GroupDigits(std::int64_t value, std::string_view separator = " ");

// Types with a ToString() member.
template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
std::string ToString(const T& value) {
    return value.ToString();
}

// Absent values print as empty text.
template <class T>
std::string ToString(const std::optional<T>& value) {
    return value ? ToString(*value) : std::string();
}
template <class T>
std::string ToString(const std::shared_ptr<T>& value) {
    return value ? ToString(*value) : std::string();
}

// Enum names: specialise EnumNames<E>::Name(E) returning nullptr for values without a member.
template <class E>
struct EnumNames;

template <class E>
    requires std::is_enum_v<E> && requires(E e) {
        { EnumNames<E>::Name(e) } -> std::convertible_to<const char*>;
    }
std::string ToString(E value) {
    if (const char* name = EnumNames<E>::Name(value)) return name;
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Control characters escaped (\n, \t, \xNN) so one event stays one line.
std::string EscapeControl(std::string_view text);

// Replaces ill-formed UTF-8 sequences with U+FFFD.
std::string SanitizeUtf8(std::string_view text);

} // namespace System
