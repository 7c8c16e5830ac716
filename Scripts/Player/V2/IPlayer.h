#pragma once
// A participant: one seat of a game as the game flow sees it — its profile, its identity at the table and
// the stream of moves it makes. Every participant is a client of the rules engine, so the same object can
// sit at an engine table and be a seat of the views.
#include "Common/System/TypeName.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IPlayerRepresenter.h"
#include "ZuzezCore/RoundPlayers/IClient.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Player::V2 {

class IPlayer : public ZuzezCore::RoundPlayers::IClient {
public:
    // The seat's profile.
    virtual ZuzezNet::PlayerInfoData PlayerInfoData() const = 0;
};

// The local player's seat: the participant my seat view drives and whose moves the move notices watch.
class IMyPlayer : public IPlayer, public Gameplay::TableViewPlayer::IPlayerRepresenter {};

} // namespace Player::V2

ZUZEZ_TYPE_NAME(Player::V2::IPlayer, "Player.V2.IPlayer");
ZUZEZ_TYPE_NAME(Player::V2::IMyPlayer, "Player.V2.IMyPlayer");
