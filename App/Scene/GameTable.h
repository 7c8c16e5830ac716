#pragma once
// One game's card table as the game screen instantiates it: the table's own template, and, where it has
// none, the force-quit button, the exit dialog behind the back key and the slider of the older in-game popups
// (the end popup among them), so that each game brings its own and none outlives its table.
#include "Platform/Scene/SceneObject.h"

namespace Gameplay {
class GameTableContent;
}

namespace App {

Gameplay::GameTableContent& BuildGameTable(Platform::SceneObject& parent);

} // namespace App
