#include "ZuzezNet/SayData.h"

namespace ZuzezNet {

SayData::SayData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), messageId(Wire::ReadByte(data, 0)), playerSayId(Wire::ReadInt32(data, 1)) {
    offset = GetOffset();
}

Bytes SayData::GetBytes() const {
    Bytes bytes{messageId};
    Wire::AppendInt32(bytes, playerSayId);
    return bytes;
}

std::string_view SayData::TypeName() const { return System::TypeName<SayData>(); }

} // namespace ZuzezNet
