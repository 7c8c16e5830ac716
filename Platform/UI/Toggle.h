#pragma once
// A toggle flips on each click while interactable; in a group, turning one on turns the others off, and
// unless the group allows it the toggle that is on cannot be turned off by a click.
#include <vector>

#include "Common/System/Event.h"
#include "Platform/UI/Selectable.h"

namespace Platform::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    System::Event<void(bool)> onValueChanged;
    // Shown while the toggle is on.
    Ref<Graphic> graphic;

    bool IsOn() const noexcept { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const noexcept { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool isOn = false;
    Ref<ToggleGroup> group;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off forbidden, one toggle of the group is on: the first registered when none is.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& Toggles() const noexcept { return toggles; }

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& t, bool notify);
    std::vector<Ref<Toggle>> toggles;
};

} // namespace Platform::UI
