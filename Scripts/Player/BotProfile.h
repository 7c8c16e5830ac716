#pragma once
// One drawn computer opponent: its profile numbers and its pace. The think range is read once, when the
// profile is made: a later change of the tuning reaches the bots of later games only.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "Common/System/TypeName.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Scripts/Data/FloatRange.h"
#include "ZuzezCore/PlayerInput/Bot/BotDelay.h"
#include "ZuzezCore/PlayerInput/Bot/IScheduler.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Player {

class BotProfile {
public:
    using Range = Platform::Reactive::IReadOnlyReactiveProperty<Data::FloatRange>;

    // Think times read from the ranges at every draw, not taken once: uniform from the range's Min to its
    // Max, divided by the engine's time scale. Both ranges are required (NullReferenceException); a range
    // whose Min exceeds its Max throws the engine's ArgumentException at the draw.
    class LiveDelay : public ZuzezCore::PlayerInput::Bot::IBotDelay {
    public:
        LiveDelay(std::shared_ptr<Range> botThinkDelayRange, std::shared_ptr<Range> botDelayBetweenThrowsRange);
        LiveDelay(std::shared_ptr<Range> botThinkDelayRange, std::shared_ptr<Range> botDelayBetweenThrowsRange,
                  std::mt19937 random);
        float WaitThink() override;
        float WaitThrow();

    private:
        float Draw(const Range& range);

        std::shared_ptr<Range> botThinkDelayRange;
        std::shared_ptr<Range> botDelayBetweenThrowsRange;
        std::mt19937 random;
    };

    // A missing think range is a NullReferenceException; a range whose Min exceeds its Max throws the
    // engine's ArgumentException "min must not be greater than max".
    BotProfile(std::string name, std::int32_t level, std::int32_t id, std::int32_t balance, std::int32_t winCount,
               std::int32_t playedCount, const std::shared_ptr<Range>& botThinkDelayRange,
               const std::shared_ptr<Range>& botDelayBetweenThrowsRange);

    const std::string& Name() const { return name; }
    std::int32_t Level() const { return level; }
    std::int32_t PlayedCount() const { return playedCount; }
    std::int32_t WinCount() const { return winCount; }
    std::int32_t Balance() const { return balance; }
    // The bot's id: its identity at the table and the key of its picture; negative.
    std::int32_t AvatarId() const { return avatarId; }
    // A new record at every read.
    ZuzezNet::PlayerInfoData PlayerInfoData() const;
    const std::shared_ptr<ZuzezCore::PlayerInput::Bot::IBotDelay>& Delay() const { return delay; }
    const std::shared_ptr<ZuzezCore::PlayerInput::Bot::IScheduler>& Scheduler() const { return scheduler; }

private:
    std::string name;
    std::int32_t level;
    std::int32_t playedCount;
    std::int32_t winCount;
    std::int32_t balance;
    std::int32_t avatarId;
    std::shared_ptr<ZuzezCore::PlayerInput::Bot::IBotDelay> delay;
    std::shared_ptr<ZuzezCore::PlayerInput::Bot::IScheduler> scheduler;
};

} // namespace Player

ZUZEZ_TYPE_NAME(Player::BotProfile, "Player.BotProfile");
