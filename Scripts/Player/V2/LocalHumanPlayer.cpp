/*
 * Takes the id and name out of the profile once, to form the seat's fixed identity.
 */
#include "Scripts/Player/V2/LocalHumanPlayer.h"

namespace Player::V2 {

LocalHumanPlayer::LocalHumanPlayer(const ZuzezNet::PlayerInfoData& playerInfoData)
    : playerInfoData(playerInfoData),
      playerId(static_cast<std::int32_t>(playerInfoData.ID()), std::string(playerInfoData.Name())) {}

} // namespace Player::V2
