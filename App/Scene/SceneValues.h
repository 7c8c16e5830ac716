#pragma once
// The values the scene sets: texts of the connection toasts, the endpoint defaults, timings and parameter
// objects that the code leaves open. Kept in one place so the whole app is tuned here.
#include <string>

#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/DebugVisualizer.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"

namespace App::SceneValues {

// Connection toasts of the server client.
inline const std::string messageConnectionLost = "Соединение с сервером потеряно";
inline const std::string messageConnected = "Соединение с сервером восстановлено";

// Endpoint defaults; the stored settings "GameServerIp", "HttpApiIp" and "AvatarServerIp" override them
// (the developer build edits them in its endpoint view).
struct Endpoints {
    const char* gameServer;
    const char* httpApi;
    const char* avatarServer;
};
// A game server run on this machine.
inline constexpr Endpoints local{"ws://127.0.0.1:8765/", "http://127.0.0.1:8766/", "http://127.0.0.1:8767/"};
// The developers' shared server.
inline constexpr Endpoints develop{"wss://dev.zuzez.example:8765/", "https://dev.zuzez.example/api/",
                                   "https://dev.zuzez.example/avatars/"};

inline constexpr int targetFramerate = 60;

// A seat whose player has left the game darkens over half a second.
inline const Gameplay::TableViewPlayer::AvatarTintParams avatarTint{
    0.5f, Platform::Rendering::Color{0.1f, 0.1f, 0.1f, 0.75f}};
// My dropped card flies to its slot in a third of a second.
inline const Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params cardSuspendMove{0.35f};
// The developer visualizer looks at the roles twice a second.
inline const Gameplay::GameplayAdapter::Debugging::DebugVisualizerParams debugVisualizer{0.5f};

// The game's toasts: the bottom of the toast this far above the screen's bottom edge, over the gap between
// the field and my hand (the banner and my hand are below); while a popup covers that place, the top of the
// toast this far below the screen's top edge, above every popup of the table.
inline constexpr float gameplayToastFromBottom = 370;
inline constexpr float gameplayToastFromTop = 12;
// The menu's toasts: at the top, or just above the banner.
inline constexpr float menuToastFromTop = 40;
inline constexpr float menuToastFromBottom = 110;

// Seconds before the last payout of an online game flies to the end popup.
inline constexpr float delayBeforeLastPopupMoneyTransfer = 1.0f;

// Reminders: come back after a day away; the next daily reward 24 hours after a claim, again every day.
inline constexpr int retentionReminderHours = 24;
inline constexpr int nextRewardReminderHours = 24;

// Where the settings popups' privacy link leads.
inline const std::string privacyPolicyUrl = "https://zuzez.example/privacy";

// The window.
inline constexpr int windowWidth = 1280;
inline constexpr int windowHeight = 720;

} // namespace App::SceneValues
