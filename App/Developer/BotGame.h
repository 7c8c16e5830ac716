#pragma once
// Developer build only: "--bot-game N" opens a game against N bots (1 to 3) at once, without the menu and
// without a server. The game against bots of the real scene starts from the single-player lobby.
#include "Platform/Scene/SceneObject.h"

namespace App::Developer {

// Builds the table and starts the game; each end popup's leave button deals a new game.
void OpenBotGame(Platform::Scene& scene, int bots);

} // namespace App::Developer
