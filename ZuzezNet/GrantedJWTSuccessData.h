#pragma once
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/StringData.h"

namespace ZuzezNet {

// The account id and the access token the server granted. Its text form is the type name: never the token.
class GrantedJWTSuccessData final : public AbstractData {
public:
    GrantedJWTSuccessData(ByteSpan data, std::int64_t& offset);

    const IntData& Id() const { return id; }
    const StringData& Token() const { return token; }

    Bytes GetBytes() const override { return Concat({id.GetBytes(), token.GetBytes()}); }
    std::int64_t GetOffset() const override { return id.GetOffset() + token.GetOffset(); }
    std::string_view TypeName() const override;

private:
    IntData id;
    StringData token;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::GrantedJWTSuccessData, "ZuzezNet.GrantedJWTSuccessData");
