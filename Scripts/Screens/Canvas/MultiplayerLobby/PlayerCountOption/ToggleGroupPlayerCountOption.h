#pragma once
// The table size over a toggle group whose toggles each carry a PlayerToggle (distinct counts).
#include <map>

#include "Platform/UI/Toggle.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/PlayerCountOption/IPlayerCountOption.h"
#include "Scripts/UI/Elements/PlayerToggle.h"

namespace Screens::Canvas::MultiplayerLobby::PlayerCountOption {

class ToggleGroupPlayerCountOption final : public IPlayerCountOption {
public:
    // Takes the PlayerToggles under the group's object, inactive ones included.
    explicit ToggleGroupPlayerCountOption(Platform::UI::ToggleGroup& toggleGroup);

    // The count of the first toggle that is on; NullReferenceException when none is.
    std::int32_t SelectedCount() override;
    // Turns every toggle off, then the one of `count` on; InvalidOperationException naming the counts on
    // offer when no toggle has `count`.
    void UpdateCount(std::int32_t count) override;

private:
    Platform::Ref<Platform::UI::ToggleGroup> toggleGroup;
    std::map<Platform::UI::Toggle*, Platform::Ref<PlayerToggle>> togglesToPlayerToggles;
    std::map<std::int32_t, Platform::Ref<Platform::UI::Toggle>> countToToggle;
};

} // namespace Screens::Canvas::MultiplayerLobby::PlayerCountOption
