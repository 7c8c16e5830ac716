/*
 * Assembles a bot game from the inside out. Each player is wrapped in a rule check and then in an
 * input log, the wrapped clients go to a table, and the table goes to a wrapper that switches
 * rounds after a delay. The first round is started before the wrapper is returned, so the caller
 * receives a game already under way.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameTable.h"

#include "Platform/Core/Engine.h"
#include "Scripts/Player/V2/Clients/LogInputClient.h"
#include "Scripts/Player/V2/Clients/SimpleLog.h"
#include "Scripts/Tools/MainThreadScheduler.h"
#include "Scripts/Utils/EngineLogger.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezCore/GameTable/GamePlayers/Client/Decorator/RuledClient.h"
#include "ZuzezCore/GameTable/Table.h"
#include "ZuzezCore/GameTable/Tables/AutoRoundSwitchTable.h"
#include "ZuzezCore/GameTable/Tables/Delays/Delay.h"

namespace Gameplay::GameplayAdapter {

namespace {
// One delay function serves every game.
const std::shared_ptr<const ZuzezCore::GameTable::Tables::IDelay>& NextRoundDelay() {
    // Built on the first call and then reused; sharing is possible because the function holds no
    // state and returns 2 for every round.
    static const std::shared_ptr<const ZuzezCore::GameTable::Tables::IDelay> delay =
        std::make_shared<ZuzezCore::GameTable::Tables::Delays::Delay>([] { return 2.0f; });
    return delay;
}

// The running engine's count of games against bots: its first game is number 0, whatever ran before it.
struct GameNumbers {
    int next = 0;
};
} // namespace

std::shared_ptr<ZuzezCore::ITable> ConstructAndRun(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& players,
                                                   const ZuzezCore::Data::GameConfig& gameConfig,
                                                   const LocalGameSeed& seed) {
    using ZuzezCore::GameTable::GamePlayers::Client::Decorator::RuledClient;
    std::vector<ZuzezCore::GameTable::Table::ClientPtr> clients;
    clients.reserve(players.size());
    // Clients are added in the order of players, so both lists have the same indexes.
    for (const auto& player : players)
        clients.push_back(std::make_shared<Player::V2::Clients::LogInputClient>(
            std::make_shared<RuledClient>(player, ZuzezCore::GameTable::ValidAction::ValidActions::Default(gameConfig),
                                          std::make_shared<Player::V2::Clients::SimpleLog>())));

    auto logger = std::make_shared<Utils::EngineLogger>();
    // Only the deck gets its fallback here; an empty pick is passed to the table as it is.
    auto deck = seed.deck ? seed.deck : std::make_shared<ZuzezCore::Deck>();
    // The post-increment hands out the current number and keeps the next: the first game takes 0
    // and leaves 1.
    auto table = std::make_shared<ZuzezCore::GameTable::Table>(gameConfig, clients, logger, deck, seed.pick,
                                                               Platform::Engine::CurrentService<GameNumbers>().next++);
    auto autoTable = ZuzezCore::GameTable::Tables::AutoRoundSwitchTable::Create(
        table, std::make_shared<MainThreadScheduler>(), NextRoundDelay());
    autoTable->StartNextRound();
    return autoTable;
}

} // namespace Gameplay::GameplayAdapter
