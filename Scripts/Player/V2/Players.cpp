/*
 * Both constructors create the human seat first, hand it back through the reference parameter and
 * list that same object at index 0, then append the opponents in the order given, so three
 * opponents take indexes 1 to 3.
 */
#include "Scripts/Player/V2/Players.h"

#include "Scripts/Player/V2/LocalBotPlayer.h"
#include "Scripts/Player/V2/PlayerDecorators.h"
#include "Scripts/Player/V2/PlugPlayer.h"

namespace Player::V2 {

Players::Players(const ZuzezNet::PlayerInfoData& me, const std::vector<std::shared_ptr<BotProfile>>& botPlayers,
                 bool transferability, bool attackOne, std::shared_ptr<LocalHumanPlayer>& localHumanPlayer) {
    localHumanPlayer = std::make_shared<LocalHumanPlayer>(me);
    // Each bot below is built with this same config, so the bots of one game share one set of
    // options.
    const ZuzezCore::Data::GameConfig config(transferability, attackOne, 6, 6);
    list.reserve(botPlayers.size() + 1);
    list.push_back(localHumanPlayer);
    for (const auto& bot : botPlayers)
        list.push_back(
            std::make_shared<HandleInputErrorsPlayer>(std::make_shared<LocalBotPlayer>(bot, PollTime, config)));
}

Players::Players(const ZuzezNet::PlayerInfoData& me, const std::vector<ZuzezNet::PlayerInfoData>& enemies,
                 std::shared_ptr<LocalHumanPlayer>& localHumanPlayer) {
    localHumanPlayer = std::make_shared<LocalHumanPlayer>(me);
    list.reserve(enemies.size() + 1);
    list.push_back(localHumanPlayer);
    for (const auto& enemy : enemies)
        list.push_back(std::make_shared<PlugPlayer>(enemy));
}

} // namespace Player::V2
