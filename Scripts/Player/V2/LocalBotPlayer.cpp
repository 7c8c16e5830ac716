/*
 * Sets up a bot's seat around the rules engine's bot client. One constructor takes the pace and
 * scheduler from a drawn profile, the other makes a live delay and a new scheduler; both end in
 * Start, which creates the client and relays its moves to this object's subscribers. Id, Bind and
 * Dispose go to that client, so they depend on Start having run.
 */
#include "Scripts/Player/V2/LocalBotPlayer.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Scripts/Tools/MainThreadScheduler.h"

namespace Player::V2 {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

namespace {
// Lets the initializer list check the profile before reading its record.
const BotProfile& Required(const std::shared_ptr<BotProfile>& profile) { return *EnsureNotNull(profile); }
} // namespace

LocalBotPlayer::LocalBotPlayer(const std::shared_ptr<BotProfile>& botProfile, float pollPeriod,
                               const ZuzezCore::Data::GameConfig& gameConfig)
    : playerInfoData(Required(botProfile).PlayerInfoData()) {
    // Both are checked before Start, so a profile lacking either one fails before a bot client
    // exists.
    const auto& delay = EnsureNotNull(botProfile->Delay());
    const auto& scheduler = EnsureNotNull(botProfile->Scheduler());
    Start(delay, scheduler, pollPeriod, gameConfig);
}

LocalBotPlayer::LocalBotPlayer(ZuzezNet::PlayerInfoData playerInfoData,
                               std::shared_ptr<BotProfile::Range> botThinkDelayRange,
                               std::shared_ptr<BotProfile::Range> botDelayBetweenThrowsRange, float pollPeriod,
                               const ZuzezCore::Data::GameConfig& gameConfig)
    : playerInfoData(std::move(playerInfoData)) {
    Start(std::make_shared<LiveDelay>(std::move(botThinkDelayRange), std::move(botDelayBetweenThrowsRange)),
          std::make_shared<MainThreadScheduler>(), pollPeriod, gameConfig);
}

void LocalBotPlayer::Start(const std::shared_ptr<ZuzezCore::PlayerInput::Bot::IBotDelay>& delay,
                           const std::shared_ptr<ZuzezCore::PlayerInput::Bot::IScheduler>& scheduler, float pollPeriod,
                           const ZuzezCore::Data::GameConfig& gameConfig) {
    // Name and id come from playerInfoData, which must therefore be set before Start; this keeps
    // the client's identity in line with the seat's record.
    botClient = std::make_shared<ZuzezCore::GameTable::GamePlayers::Client::BotClient>(
        std::string(playerInfoData.Name()), static_cast<std::int32_t>(playerInfoData.ID()), delay, scheduler,
        pollPeriod, gameConfig);
    relay = botClient->InputReceived([this](const Input& input) { inputReceived.Raise(input); });
}

} // namespace Player::V2
