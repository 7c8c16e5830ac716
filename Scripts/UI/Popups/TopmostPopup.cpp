/*
 * Walks the scene once, remembering the last open popup of each kind, then closes the modal one
 * or, failing that, the sliding one.
 */
#include "Scripts/UI/Popups/TopmostPopup.h"

#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/Obsolete/SlidingPopupsBackdrop.h"

namespace UI::Popups {

bool CloseTopmostPopup(Platform::Scene& scene) {
    BasePopup* modal = nullptr;
    ::Popups::AbstractPopup* sliding = nullptr;
    // Each match overwrites the one before: with closable popups open under the first and third
    // roots, the third's is closed.
    for (auto* root : scene.Roots()) {
        // In drawing order: a later one is over the earlier.
        for (auto* popup : root->GetComponentsInChildren<BasePopup>())
            if (popup->Shown() && popup->Closable()) modal = popup;
        for (auto* backdrop : root->GetComponentsInChildren<::Popups::SlidingPopupsBackdrop>(true))
            if (auto* current = backdrop->Current()) sliding = current;
    }
    if (modal) {
        modal->Close();
        return true;
    }
    if (sliding) {
        sliding->Exit();
        return true;
    }
    return false;
}

} // namespace UI::Popups
