/*
 * Converts the 16-bit result code between its wire form and the enum.
 */
#include "ZuzezNet/GrantTokenData.h"

namespace ZuzezNet {

// The cast does not check the number, so an unnamed code is kept and written back unchanged.
GrantTokenData::GrantTokenData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), loginResult(static_cast<ZuzezNet::LoginResult>(Wire::ReadUInt16(data, 0))) {
    offset = GetOffset();
}

Bytes GrantTokenData::GetBytes() const {
    Bytes bytes;
    Wire::AppendUInt16(bytes, static_cast<std::uint16_t>(loginResult));
    return bytes;
}

std::string_view GrantTokenData::TypeName() const { return System::TypeName<GrantTokenData>(); }

} // namespace ZuzezNet
