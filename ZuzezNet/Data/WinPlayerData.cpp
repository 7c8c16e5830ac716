/*
 * Parses two consecutive integers, the sum at byte 0 and the player id at byte 4.
 */
#include "ZuzezNet/Data/WinPlayerData.h"

namespace ZuzezNet::Data {

WinPlayerData::WinPlayerData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), winSum(data, offset), playerId(Wire::From(data, IntData::IntOffset), offset) {
    // Overwrites the members' own 4 with the total of 8.
    offset = GetOffset();
}

std::string_view WinPlayerData::TypeName() const { return System::TypeName<WinPlayerData>(); }

} // namespace ZuzezNet::Data
