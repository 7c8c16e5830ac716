#pragma once
// Winner and loser of a finished game, published once by the finish view to the game screen.
#include "ZuzezNet/PlayerInfoData.h"

namespace Gameplay::ViewLogic::GameplayViews {

struct GameEndResult {
    ZuzezNet::PlayerInfoData Winner{0, "", 0, 0, 0, 0};
    ZuzezNet::PlayerInfoData Loser{0, "", 0, 0, 0, 0};

    GameEndResult() = default;
    GameEndResult(ZuzezNet::PlayerInfoData winner, ZuzezNet::PlayerInfoData loser)
        : Winner(std::move(winner)), Loser(std::move(loser)) {}
    bool operator==(const GameEndResult& o) const { return Winner == o.Winner && Loser == o.Loser; }
};

} // namespace Gameplay::ViewLogic::GameplayViews
