#pragma once
// Opened by the game screen when the player has been disconnected from the game.
#include "Scripts/UI/Popups/GameSession/GoMenuPopup.h"

namespace UI::Popups::GameSession {

class DisconnectedNotifyPopup final : public GoMenuPopup {
public:
    using GoMenuPopup::GoMenuPopup;

    // Hidden at start; under `parent`, which should cover the screen.
    static DisconnectedNotifyPopup& Build(Platform::SceneObject& parent);
};

} // namespace UI::Popups::GameSession

ZUZEZ_TYPE_NAME(UI::Popups::GameSession::DisconnectedNotifyPopup, "UI.Popups.GameSession.DisconnectedNotifyPopup");
