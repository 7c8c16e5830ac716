#include "Scripts/Player/BotProfile.h"

#include "Common/System/Exception.h"
#include "Scripts/Tools/MainThreadScheduler.h"

namespace Player {

namespace {
const Data::FloatRange& Required(const std::shared_ptr<BotProfile::Range>& range) {
    if (!range) throw System::NullReferenceException();
    return range->Value();
}
} // namespace

BotProfile::BotProfile(std::string name, std::int32_t level, std::int32_t id, std::int32_t balance,
                       std::int32_t winCount, std::int32_t playedCount,
                       const std::shared_ptr<Range>& botThinkDelayRange,
                       const std::shared_ptr<Range>& botDelayBetweenThrowsRange)
    : name(std::move(name)), level(level), playedCount(playedCount), winCount(winCount), balance(balance),
      avatarId(id) {
    using ZuzezCore::PlayerInput::Bot::BotDelay;
    const auto think = Required(botThinkDelayRange);
    const auto between = Required(botDelayBetweenThrowsRange);
    delay =
        std::make_shared<BotDelay>(BotDelay::Range(think.Min, think.Max), BotDelay::Range(between.Min, between.Max));
    scheduler = std::make_shared<MainThreadScheduler>();
}

ZuzezNet::PlayerInfoData BotProfile::PlayerInfoData() const {
    return ZuzezNet::PlayerInfoData(avatarId, name, level, balance, winCount, playedCount);
}

} // namespace Player
