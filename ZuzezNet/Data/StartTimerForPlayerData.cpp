/*
 * Reads and writes a 10-byte record: player id in bytes 0-3, minute in 4, seconds in 5, duration
 * in 6-9.
 */
#include "ZuzezNet/Data/StartTimerForPlayerData.h"

namespace ZuzezNet::Data {

StartTimerForPlayerData::StartTimerForPlayerData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), playerId(data, offset), startMinute(Wire::ReadByte(data, 4)),
      startSeconds(Wire::ReadByte(data, 5)), durationSeconds(Wire::From(data, 6), offset) {
    // Both integer members set `offset` to their own 4, so the record's total, 4 + 2 + 4 = 10,
    // must be stored last.
    offset = GetOffset();
}

Bytes StartTimerForPlayerData::GetBytes() const {
    const std::uint8_t start[2] = {startMinute, startSeconds};
    return Concat({playerId.GetBytes(), start, durationSeconds.GetBytes()});
}

std::string_view StartTimerForPlayerData::TypeName() const { return System::TypeName<StartTimerForPlayerData>(); }

} // namespace ZuzezNet::Data
