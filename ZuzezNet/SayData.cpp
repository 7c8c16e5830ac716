/*
 * Decodes and encodes a five-byte chat record: the phrase code at byte 0, the player id in bytes 1
 * to 4.
 */
#include "ZuzezNet/SayData.h"

namespace ZuzezNet {

// Empty data already fails in ReadByte; one to four bytes fail in ReadInt32.
SayData::SayData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), messageId(Wire::ReadByte(data, 0)), playerSayId(Wire::ReadInt32(data, 1)) {
    offset = GetOffset();
}

void SayData::WriteBytes(Bytes& out) const {
    out.push_back(messageId);
    Wire::AppendInt32(out, playerSayId);
}

std::string_view SayData::TypeName() const { return System::TypeName<SayData>(); }

} // namespace ZuzezNet
