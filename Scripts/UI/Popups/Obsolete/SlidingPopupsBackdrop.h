#pragma once
// The dim behind sliding popups, so that they look like the modal ones: it shows when one of them asks to be
// slid in and hides when that one asks to be slid out; touching it asks that popup to slide out, as its
// close button does. For popups whose controller moves them only on their own requests (the menu's).
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Features/UI/Generic/CloseZoneView.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace Popups {

class SlidingPopupsBackdrop final : public Platform::Component {
public:
    // A backdrop under `parent`, behind whatever is built after it.
    static SlidingPopupsBackdrop& Build(Platform::SceneObject& parent);

    explicit SlidingPopupsBackdrop(Features::UI::Generic::CloseZoneView& zone);

    void Cover(AbstractPopup& popup);
    AbstractPopup* Current() const noexcept { return current.Get(); }

protected:
    void OnDestroy() override;

private:
    Platform::Ref<Features::UI::Generic::CloseZoneView> zone;
    Platform::Ref<AbstractPopup> current;
    std::vector<System::Subscription> requests;
    System::Subscription click;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::SlidingPopupsBackdrop, "Popups.SlidingPopupsBackdrop");
