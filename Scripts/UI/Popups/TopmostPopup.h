#pragma once
// What the back key closes before it leaves a screen: the open popup on top. Modal popups the player can
// close (by an exit button or a close zone) come first, the one drawn last first; then a sliding popup over
// its backdrop.
#include "Platform/Scene/SceneObject.h"

namespace UI::Popups {

// Asks the open popup on top to close, as its close button would; false when none is open.
bool CloseTopmostPopup(Platform::Scene& scene);

} // namespace UI::Popups
