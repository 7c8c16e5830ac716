/*
 * Switches the close zone on or off and records that a choice was made, even for false, so Start
 * leaves it alone.
 */
#include "Features/UI/Generic/CloseZoneView.h"

#include "Platform/Scene/SceneObject.h"

namespace Features::UI::Generic {

void CloseZoneView::Activate(bool active) {
    activated = true;
    GameObject().SetActive(active);
}

} // namespace Features::UI::Generic
