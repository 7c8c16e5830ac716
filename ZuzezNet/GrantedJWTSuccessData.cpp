/*
 * Parses an integer id followed by a token text.
 */
#include "ZuzezNet/GrantedJWTSuccessData.h"

namespace ZuzezNet {

// The token's start comes from `id`, which must therefore be initialised first.
GrantedJWTSuccessData::GrantedJWTSuccessData(ByteSpan data, std::int64_t& offset)
    : AbstractData(data, offset), id(data, offset), token(Wire::From(data, id.GetOffset()), offset) {
    offset = GetOffset();
}

std::string_view GrantedJWTSuccessData::TypeName() const { return System::TypeName<GrantedJWTSuccessData>(); }

} // namespace ZuzezNet
