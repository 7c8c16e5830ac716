/*
 * Builds a bot's profile and the two kinds of pace a bot can have. The profile constructor copies
 * both ranges into a fixed BotDelay, while LiveDelay keeps the range properties and reads them
 * again in Draw, which serves both WaitThink and WaitThrow. PlayerInfoData packs the stored
 * numbers into the record used for the seat.
 */
#include "Scripts/Player/BotProfile.h"

#include <limits>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Core/Engine.h"
#include "Scripts/Tools/MainThreadScheduler.h"

namespace Player {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

namespace {
// The reference points into the property, so a caller that must not follow later changes has to
// copy it.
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
    // Copied by value: the delay built below keeps these numbers even if the property changes
    // later.
    const auto think = Required(botThinkDelayRange);
    const auto between = Required(botDelayBetweenThrowsRange);
    delay =
        std::make_shared<BotDelay>(BotDelay::Range(think.Min, think.Max), BotDelay::Range(between.Min, between.Max));
    scheduler = std::make_shared<MainThreadScheduler>();
}

// Seeds the generator from the system's random device; the other constructor takes a generator, so
// a fixed seed gives a repeatable sequence of draws.
BotProfile::LiveDelay::LiveDelay(std::shared_ptr<Range> think, std::shared_ptr<Range> betweenThrows)
    : LiveDelay(std::move(think), std::move(betweenThrows), std::mt19937(std::random_device{}())) {}

BotProfile::LiveDelay::LiveDelay(std::shared_ptr<Range> think, std::shared_ptr<Range> betweenThrows,
                                 std::mt19937 random)
    : botThinkDelayRange(EnsureNotNull(std::move(think))),
      botDelayBetweenThrowsRange(EnsureNotNull(std::move(betweenThrows))), random(random) {}

float BotProfile::LiveDelay::WaitThink() { return Draw(*botThinkDelayRange); }

float BotProfile::LiveDelay::WaitThrow() { return Draw(*botDelayBetweenThrowsRange); }

float BotProfile::LiveDelay::Draw(const Range& range) {
    const auto& now = range.Value();
    // The range may have changed since the last draw, so its bounds go through the engine's own
    // check each time.
    const ZuzezCore::PlayerInput::Bot::BotDelay::Range checked(now.Min, now.Max);
    // For a range of 1 to 3, a random value of 0.25 gives 1.5 seconds; at a time scale of 2 the
    // result is 0.75.
    const float seconds = checked.Min + (checked.Max - checked.Min) * std::generate_canonical<float, 24>(random);
    const float scale = Platform::Engine::Current().TimeScale();
    // A stopped clock never ends a wait.
    return scale > 0 ? seconds / scale : std::numeric_limits<float>::infinity();
}

ZuzezNet::PlayerInfoData BotProfile::PlayerInfoData() const {
    return ZuzezNet::PlayerInfoData(avatarId, name, level, balance, winCount, playedCount);
}

} // namespace Player
