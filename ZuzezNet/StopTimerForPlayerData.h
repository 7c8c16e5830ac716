/*
 * Holds the id of the player whose timer stops, decoded from the start of the given bytes; the
 * class declares no constructor from a plain id.
 */
#pragma once
#include <cstdint>

#include "ZuzezNet/AbstractData.h"

namespace ZuzezNet {

// The player whose move timer stops.
class StopTimerForPlayerData final : public AbstractData {
public:
    StopTimerForPlayerData(ByteSpan data, std::int64_t& offset);

    std::int32_t PlayerId() const { return playerId; }

    Bytes GetBytes() const override;
    // The width of the one integer that GetBytes writes.
    std::int64_t GetOffset() const override { return 4; }
    std::string_view TypeName() const override;

private:
    std::int32_t playerId;
};

} // namespace ZuzezNet

ZUZEZ_TYPE_NAME(ZuzezNet::StopTimerForPlayerData, "ZuzezNet.StopTimerForPlayerData");
