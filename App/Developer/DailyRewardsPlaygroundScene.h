#pragma once
// Developer build only: "--daily-rewards-playground" opens the daily-rewards harness on a scene of its own,
// instead of the game: the server client and the account on the game's endpoints (the stored overrides
// first), and the harness's four server calls, each logged with its answer and listed in the window.
#include "App/Scene/GameScene.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Features/DailyRewards/Playground/DailyRewardsPlayground.h"

namespace App::Developer {

// Builds the scene; the harness starts on its first frame. The options' socket and HTTP factories stand in
// for the real ones (tests); the rest of the options is not used.
Features::DailyRewards::Playground::DailyRewardsPlayground&
OpenDailyRewardsPlayground(Platform::Scene& scene, const SceneOptions& options = {});

} // namespace App::Developer
