/*
 * Folds the hashes of a record's fields into one running seed. HashOf starts the fold, HashValue
 * picks the form for each field, and nested records come back in through their own std::hash
 * specialisations.
 */
#pragma once
// Content hashing of the records: fields combined in declaration order, sequences element by element.
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace ZuzezCore::Data {

// The old seed is mixed into every step, so the order of the values matters.
inline void HashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

template <class T>
std::size_t HashValue(const T& value);

template <class T>
std::size_t HashValue(const std::vector<T>& values) {
    // Seeding with the size makes the length count; an empty vector gives 0.
    std::size_t seed = values.size();
    for (const auto& v : values)
        HashCombine(seed, HashValue(v));
    return seed;
}

template <class T>
std::size_t HashValue(const std::optional<T>& value) {
    // Adding 1 sets a present value that hashes to 0 apart from an absent one.
    return value ? HashValue(*value) + 1 : 0;
}

template <class T>
std::size_t HashValue(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    else
        return std::hash<T>{}(value);
}

template <class... T>
std::size_t HashOf(const T&... values) {
    std::size_t seed = 0;
    (HashCombine(seed, HashValue(values)), ...);
    return seed;
}

} // namespace ZuzezCore::Data
