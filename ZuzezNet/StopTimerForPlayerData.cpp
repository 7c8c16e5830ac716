/*
 * Decodes and encodes a record that is one little-endian 32-bit player id.
 */
#include "ZuzezNet/StopTimerForPlayerData.h"

namespace ZuzezNet {

// Fewer than four bytes make ReadInt32 throw, before `offset` is set to 4.
StopTimerForPlayerData::StopTimerForPlayerData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), playerId(Wire::ReadInt32(data, 0)) {
    offset = GetOffset();
}

Bytes StopTimerForPlayerData::GetBytes() const {
    Bytes bytes;
    Wire::AppendInt32(bytes, playerId);
    return bytes;
}

std::string_view StopTimerForPlayerData::TypeName() const { return System::TypeName<StopTimerForPlayerData>(); }

} // namespace ZuzezNet
