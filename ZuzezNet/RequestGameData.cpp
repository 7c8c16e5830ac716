#include "ZuzezNet/RequestGameData.h"

#include <fmt/format.h>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

Bytes RequestGameData::GetBytes() const {
    Bytes bet;
    Wire::AppendInt32(bet, this->bet);
    return Concat({Bytes{playerCount, static_cast<std::uint8_t>(transferability ? 1 : 0),
                         static_cast<std::uint8_t>(attackOne ? 1 : 0)},
                   bet});
}

std::string RequestGameData::ToString() const {
    return fmt::format("Player count: {0}; transferability: {1}; attackOne {2}; Bet {3}", playerCount,
                       System::ToString(transferability), System::ToString(attackOne), bet);
}

std::string_view RequestGameData::TypeName() const { return System::TypeName<RequestGameData>(); }

} // namespace ZuzezNet
