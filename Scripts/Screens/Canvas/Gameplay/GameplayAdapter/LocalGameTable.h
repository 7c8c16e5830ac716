#pragma once
// The authority of a game against bots: the rules engine's table with every seat behind a rule check and
// a move log, which starts each next bout by itself 2 s of game time after the last one is ready.
#include <memory>
#include <vector>

#include "Scripts/Player/V2/IPlayer.h"
#include "ZuzezCore/Cards/IDeck.h"
#include "ZuzezCore/FirstAttackers/FirstAttacker.h"
#include "ZuzezCore/ITable.h"

namespace Gameplay::GameplayAdapter {

// A seeded deck and first-attacker draw, for reproducible games; absent parts are random.
struct LocalGameSeed {
    std::shared_ptr<ZuzezCore::IDeck> deck;
    ZuzezCore::FirstAttackers::FirstAttacker::Pick pick;
};

// Builds the seats' clients, the table and its bout switch, deals the first bout and returns the table.
std::shared_ptr<ZuzezCore::ITable> ConstructAndRun(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& players,
                                                   const ZuzezCore::Data::GameConfig& gameConfig,
                                                   const LocalGameSeed& seed = {});

} // namespace Gameplay::GameplayAdapter
