#pragma once
// Opened by the game screen when the player has won while others play on.
#include "Scripts/UI/Popups/GameSession/GoMenuPopup.h"

namespace UI::Popups::GameSession {

class CongratulationsWinPopup final : public GoMenuPopup {
public:
    using GoMenuPopup::GoMenuPopup;

    // Hidden at start; under `parent`, which should cover the screen.
    static CongratulationsWinPopup& Build(Platform::SceneObject& parent);
};

} // namespace UI::Popups::GameSession

ZUZEZ_TYPE_NAME(UI::Popups::GameSession::CongratulationsWinPopup, "UI.Popups.GameSession.CongratulationsWinPopup");
