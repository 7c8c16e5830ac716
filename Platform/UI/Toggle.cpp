/*
 * Switches toggles on and off and keeps a group to one active member. A click goes through Set,
 * which asks the group's rule, stores the state and then has the group switch the others off.
 * Toggle and group refer to each other, so SetGroup and OnDestroy must keep the group's list in
 * step.
 */
#include "Platform/UI/Toggle.h"

#include <algorithm>

#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

void Toggle::SetGroup(ToggleGroup* value) {
    if (group.Get() == value) return;
    // Leaves the old group before joining the new one, so it is never listed in both.
    if (auto* old = group.Get()) old->Unregister(*this);
    group = RefOf(value);
    if (value) {
        value->Register(*this);
        // A toggle that arrives switched on wins over the members already on.
        if (isOn) value->NotifyToggleOn(*this, true);
    }
}

void Toggle::Start() { UpdateGraphic(); }

void Toggle::OnDestroy() {
    if (auto* g = group.Get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) return;
    ToggleGroup* g = group.Get();
    // The group keeps one toggle on unless it allows none.
    if (!value && g && !g->allowSwitchOff && g->AnyTogglesOn() && g->ActiveToggles().size() == 1) return;
    // The state is stored before any event, and the others' off events come before this toggle's
    // own.
    isOn = value;
    UpdateGraphic();
    if (value && g) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Raise(isOn);
}

void Toggle::UpdateGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto& t : toggles)
        if (t && t->IsOn()) on.push_back(t.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last one.
    allowSwitchOff = true;
    // Callbacks may register or remove toggles, so the loop runs over a copy.
    auto copy = toggles;
    for (auto& t : copy)
        if (t) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    // Dead references are gone by now, so the front one can be used.
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    // The earliest registered active toggle stays on: with the second and third on, the third goes
    // off.
    for (std::size_t i = 1; i < on.size(); ++i)
        on[i]->Set(false, true);
}

void ToggleGroup::Register(Toggle& t) {
    for (auto& r : toggles)
        if (r.Get() == &t) return;
    toggles.push_back(RefOf(&t));
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles, [&](const Ref<Toggle>& r) { return !r || r.Raw() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    auto copy = toggles;
    for (auto& t : copy) {
        Toggle* other = t.Get();
        if (!other || other == &on || !other->IsOn()) continue;
        // Written directly, past the switch-off rule in Set.
        other->isOn = false;
        other->UpdateGraphic();
        if (notify) other->onValueChanged.Raise(false);
    }
}

} // namespace Platform::UI
