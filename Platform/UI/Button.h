#pragma once
#include "Common/System/Event.h"
#include "Platform/UI/Selectable.h"

namespace Platform::UI {

// Raises onClick on a click while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    System::Event<void()> onClick;
    System::Event<void()>& OnClick() noexcept { return onClick; }

    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace Platform::UI
