#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
#include "ZuzezCore/Logging/ILogger.h"
#include "ZuzezCore/PlayerInput/Bot/BotDelay.h"
#include "ZuzezCore/PlayerInput/Bot/IScheduler.h"
#include "ZuzezCore/RoundPlayers/IClient.h"

namespace ZuzezCore::GameTable::GamePlayers::Client {

// The computer opponent: polls its table and, while it is in the game, schedules one decision per poll after
// a thinking time. A decision tries the hand weakest first against the rule set and raises the first move the
// rules accept, or a pass. Scheduled jobs keep the bot's state alive; after Dispose the polling stops
// rescheduling, and a job already scheduled still runs once.
class BotClient final : public RoundPlayers::IClient, public Logging::Logger::ILogTaggable {
public:
    // (first delay, poll period asked before every poll)
    using Delays = std::pair<float, std::function<float()>>;

    BotClient(std::string name, int id, std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
              std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, float pollDelay,
              const Data::GameConfig& gameConfig);
    BotClient(std::string name, int id, std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
              std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, ValidAction::ValidActions validActions,
              CardJudge::Universal judge, float pollDelay);
    BotClient(std::string name, int id, std::shared_ptr<PlayerInput::Bot::IBotDelay> botDelay,
              std::shared_ptr<PlayerInput::Bot::IScheduler> scheduler, ValidAction::ValidActions validActions,
              CardJudge::Universal judge, Delays delays);

    System::Subscription InputReceived(InputHandler handler) override;
    Data::PlayerIdData Id() const override;
    void Bind(const std::shared_ptr<IReadonlyTable>& readonlyTable) override;
    void Dispose() override;
    std::string Tag() const override { return "BotClient"; }

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace ZuzezCore::GameTable::GamePlayers::Client
