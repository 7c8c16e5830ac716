#pragma once
#include <cstdint>

#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// A chat phrase code and the id of the player who says it (0 when the app sends it).
class SayData final : public AbstractData {
public:
    SayData(std::int32_t playerSayId, std::uint8_t messageId) : messageId(messageId), playerSayId(playerSayId) {}
    SayData(ByteSpan data, std::int64_t& offset);

    std::uint8_t MessageId() const { return messageId; }
    std::int32_t PlayerSayId() const { return playerSayId; }

    Bytes GetBytes() const override { return Encoded(5); }
    void WriteBytes(Bytes& out) const override;
    std::int64_t GetOffset() const override { return 5; }
    std::string_view TypeName() const override;

private:
    std::uint8_t messageId;
    std::int32_t playerSayId;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::SayData, "ZuzezNet.SayData");
