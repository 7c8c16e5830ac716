/*
 * Translates between toggles and player counts with two maps that the constructor fills once: one
 * leads from a toggle to its count, the other from a count to its toggle. Reading starts from the
 * group's active toggles, while writing starts from the count. Toggles added to the group later
 * are not known to either map.
 */
#include "Scripts/Screens/Canvas/MultiplayerLobby/PlayerCountOption/ToggleGroupPlayerCountOption.h"

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"

namespace Screens::Canvas::MultiplayerLobby::PlayerCountOption {

ToggleGroupPlayerCountOption::ToggleGroupPlayerCountOption(Platform::UI::ToggleGroup& group)
    : toggleGroup(Platform::RefOf(&group)) {
    for (auto* playerToggle : group.GameObject().GetComponentsInChildren<PlayerToggle>(true)) {
        auto* toggle = playerToggle->GameObject().GetComponent<Platform::UI::Toggle>();
        if (!toggle) continue;
        togglesToPlayerToggles[toggle] = Platform::RefOf(playerToggle);
        // If two toggles carried the same count, the later one would replace the earlier here, and
        // UpdateCount could reach only that one.
        countToToggle[playerToggle->Count()] = Platform::RefOf(toggle);
    }
}

std::int32_t ToggleGroupPlayerCountOption::SelectedCount() {
    auto* group = toggleGroup.Get();
    auto on = group ? group->ActiveToggles() : std::vector<Platform::UI::Toggle*>{};
    if (on.empty()) throw System::NullReferenceException("No table size is chosen");
    auto it = togglesToPlayerToggles.find(on.front());
    if (it == togglesToPlayerToggles.end() || !it->second)
        throw System::NullReferenceException("The chosen toggle carries no player count");
    std::int32_t count = it->second->Count();
    Platform::Debug::Log("Choosen players " + std::to_string(count));
    return count;
}

void ToggleGroupPlayerCountOption::UpdateCount(std::int32_t count) {
    auto it = countToToggle.find(count);
    if (it == countToToggle.end() || !it->second) {
        std::string counts = "[";
        // The map is ordered, so the message lists the counts in ascending order, such as [2,3,4].
        for (auto& [offered, toggle] : countToToggle)
            counts += (counts.size() > 1 ? "," : "") + std::to_string(offered);
        throw System::InvalidOperationException("Invalid count, available counts: " + counts + "]");
    }
    // An unknown count has thrown by now, so the old choice survives it. Clearing comes before
    // switching on, since SelectedCount takes the first active toggle and could otherwise report
    // the old one.
    if (auto* group = toggleGroup.Get()) group->SetAllTogglesOff(true);
    it->second->SetIsOn(true);
}

} // namespace Screens::Canvas::MultiplayerLobby::PlayerCountOption
