/*
 * Pairs a sum with a player id, parsed from received bytes and encoded again as 8 bytes.
 */
#pragma once
#include "ZuzezNet/IntData.h"

namespace ZuzezNet::Data {

// A player has won: the coins and the player's id.
class WinPlayerData final : public AbstractData {
public:
    WinPlayerData(ByteSpan data, std::int64_t& offset);

    const IntData& WinSum() const { return winSum; }
    const IntData& PlayerId() const { return playerId; }

    // The sum goes first, matching the parse constructor; swapping the two here alone would
    // exchange them on a round trip.
    Bytes GetBytes() const override { return Concat({winSum.GetBytes(), playerId.GetBytes()}); }
    std::int64_t GetOffset() const override { return winSum.GetOffset() + playerId.GetOffset(); }
    std::string_view TypeName() const override;

private:
    IntData winSum;
    IntData playerId;
};

} // namespace ZuzezNet::Data

ZUZEZ_TYPE_NAME(ZuzezNet::Data::WinPlayerData, "ZuzezNet.Data.WinPlayerData");
