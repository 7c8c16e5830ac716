/*
 * Holds a timer start parsed from received bytes and can encode it again in the same field order.
 * The record has no setters, and its integers are handed out as const references.
 */
#pragma once
#include <cstdint>

#include "ZuzezNet/IntData.h"

namespace ZuzezNet::Data {

// A player's move timer starts: who, the start time (minute and seconds) and its length.
class StartTimerForPlayerData final : public AbstractData {
public:
    StartTimerForPlayerData(ByteSpan data, std::int64_t& offset);

    // The reference points into this record and must not outlive it.
    const IntData& PlayerId() const { return playerId; }
    std::uint8_t StartMinute() const { return startMinute; }
    std::uint8_t StartSeconds() const { return startSeconds; }
    const IntData& DurationSeconds() const { return durationSeconds; }

    Bytes GetBytes() const override;
    // The 2 stands for the minute and seconds bytes.
    std::int64_t GetOffset() const override { return playerId.GetOffset() + 2 + durationSeconds.GetOffset(); }
    std::string_view TypeName() const override;

private:
    IntData playerId;
    std::uint8_t startMinute;
    std::uint8_t startSeconds;
    IntData durationSeconds;
};

} // namespace ZuzezNet::Data

ZUZEZ_TYPE_NAME(ZuzezNet::Data::StartTimerForPlayerData, "ZuzezNet.Data.StartTimerForPlayerData");
