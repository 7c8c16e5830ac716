#pragma once
#include <cstdint>
#include <string>

#include "ZuzezCore/Data/Hashing.h"

namespace ZuzezCore::Data {

// The identity of a seat; equal when both the id and the name are equal.
struct PlayerIdData {
    std::int32_t Id = 0;
    std::string Name;

    PlayerIdData() = default;
    PlayerIdData(std::int32_t id, std::string name) : Id(id), Name(std::move(name)) {}

    bool operator==(const PlayerIdData&) const = default;

    std::string ToJson() const;
    std::string ToString() const { return ToJson(); }
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::PlayerIdData> {
    std::size_t operator()(const ZuzezCore::Data::PlayerIdData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.Id, value.Name);
    }
};
