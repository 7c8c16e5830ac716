#pragma once
#include "ZuzezNet/AbstractData.h"
#include "ZuzezNet/LoginResult.h"

namespace ZuzezNet {

// Why the server granted no token: a 16-bit LoginResult (any number may arrive).
class GrantTokenData final : public AbstractData {
public:
    GrantTokenData(ByteSpan data, std::int64_t& offset);

    ZuzezNet::LoginResult LoginResult() const { return loginResult; }

    Bytes GetBytes() const override;
    std::int64_t GetOffset() const override { return 2; }
    std::string_view TypeName() const override;

private:
    ZuzezNet::LoginResult loginResult;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::GrantTokenData, "ZuzezNet.GrantTokenData");
