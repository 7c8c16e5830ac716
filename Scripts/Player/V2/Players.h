#pragma once
// The roster of one game: the seats, the local player first. (The rules engine has a class of the same
// name for its own seats.)
#include <memory>
#include <vector>

#include "Scripts/Player/BotProfile.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"

namespace Player::V2 {

class Players {
public:
    // The bots' poll period, in seconds of game time.
    static constexpr float PollTime = 0.8f;

    // A game against bots: me, then one bot per profile in the given order, each behind the error guard,
    // with a hand of 6 and 6 field slots. A profile without its parts throws NullReferenceException.
    Players(const ZuzezNet::PlayerInfoData& me, const std::vector<std::shared_ptr<BotProfile>>& botPlayers,
            bool transferability, bool attackOne, std::shared_ptr<LocalHumanPlayer>& localHumanPlayer);
    // An online game: me, then one inert seat per opponent in the server's order.
    Players(const ZuzezNet::PlayerInfoData& me, const std::vector<ZuzezNet::PlayerInfoData>& enemies,
            std::shared_ptr<LocalHumanPlayer>& localHumanPlayer);

    const std::vector<std::shared_ptr<IPlayer>>& List() const { return list; }

private:
    std::vector<std::shared_ptr<IPlayer>> list;
};

} // namespace Player::V2
