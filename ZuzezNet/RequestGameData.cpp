/*
 * Writes the options of a game search as seven bytes, without padding or a length, and formats
 * them as text for people to read.
 */
#include "ZuzezNet/RequestGameData.h"

#include <fmt/format.h>

#include "Common/System/TextForm.h"

namespace ZuzezNet {

void RequestGameData::WriteBytes(Bytes& out) const {
    out.push_back(playerCount);
    // Each flag takes a whole byte: 3 players, true, false and bet 100 become 3, 1, 0, 100, 0, 0,
    // 0.
    out.push_back(static_cast<std::uint8_t>(transferability ? 1 : 0));
    out.push_back(static_cast<std::uint8_t>(attackOne ? 1 : 0));
    Wire::AppendInt32(out, bet);
}

std::string RequestGameData::ToString() const {
    return fmt::format("Player count: {0}; transferability: {1}; attackOne {2}; Bet {3}", playerCount,
                       System::ToString(transferability), System::ToString(attackOne), bet);
}

std::string_view RequestGameData::TypeName() const { return System::TypeName<RequestGameData>(); }

} // namespace ZuzezNet
