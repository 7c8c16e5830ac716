#include "ZuzezNet/RequestGameData.h"

#include <fmt/format.h>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

Bytes RequestGameData::GetBytes() const {
    const std::uint8_t flags[3] = {playerCount, static_cast<std::uint8_t>(transferability ? 1 : 0),
                                   static_cast<std::uint8_t>(attackOne ? 1 : 0)};
    const auto bits = static_cast<std::uint32_t>(bet);
    const std::uint8_t betBytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                      static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    return Concat({flags, betBytes});
}

std::string RequestGameData::ToString() const {
    return fmt::format("Player count: {0}; transferability: {1}; attackOne {2}; Bet {3}", playerCount,
                       System::ToString(transferability), System::ToString(attackOne), bet);
}

std::string_view RequestGameData::TypeName() const { return System::TypeName<RequestGameData>(); }

} // namespace ZuzezNet
