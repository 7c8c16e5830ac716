/*
 * Requests from the covered popups drive one shared dim: the latest to ask to be shown becomes the
 * current one, and a click on the zone calls its Exit.
 */
#include "Scripts/UI/Popups/Obsolete/SlidingPopupsBackdrop.h"

#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

SlidingPopupsBackdrop& SlidingPopupsBackdrop::Build(Platform::SceneObject& parent) {
    auto& zone = UI::Popups::PopupLook::Backdrop(parent);
    return zone.GameObject().AddComponent<SlidingPopupsBackdrop>(zone);
}

SlidingPopupsBackdrop::SlidingPopupsBackdrop(Features::UI::Generic::CloseZoneView& zone)
    : zone(Platform::RefOf(&zone)) {
    click = zone.OnClick().Subscribe([this] {
        if (auto* popup = current.Get()) popup->Exit();
    });
}

void SlidingPopupsBackdrop::Cover(AbstractPopup& popup) {
    requests.push_back(popup.UpdateShowStateRequest().Subscribe([this](AbstractPopup& p, bool show) {
        auto* dim = zone.Get();
        if (show) {
            current = Platform::RefOf(&p);
            if (dim) dim->Activate(true);
        } else if (current.Get() == &p) {
            // A hide request from a replaced popup is ignored: after A shows, then B, A's hide
            // leaves the dim up for B.
            current = nullptr;
            if (dim) dim->Activate(false);
        }
    }));
}

void SlidingPopupsBackdrop::OnDestroy() {
    requests.clear();
    click.Dispose();
}

} // namespace Popups
