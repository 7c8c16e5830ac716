#pragma once
// The panel of a popup or dialog holds controls that nothing may cover while it is open. Every panel that
// MakePopupFrame makes, and every choice dialog of the table, carries this marker; the running engine lists
// the active ones, so a toast can find a place clear of them.
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Vectors.h"

namespace UI::Popups {

class PopupPanel final : public Platform::Component {
public:
    // The panel's bounds in world space; of no area while its popup is scaled shut.
    Platform::Rect WorldRect() const;
    // The area of `world` that the open panels cover (their overlaps with it, summed); 0 when it is clear.
    static float CoveredArea(const Platform::Rect& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The active panels of one engine.
struct PopupPanels {
    std::vector<Platform::Ref<PopupPanel>> active;
};

} // namespace UI::Popups

ZUZEZ_TYPE_NAME(UI::Popups::PopupPanel, "UI.Popups.PopupPanel");
