#pragma once
// A value between a minimum and a maximum, optionally whole; set by pressing or dragging along the slider.
#include "Common/System/Event.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"

namespace Platform::UI {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    System::Event<void(float)> onValueChanged;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start to the value; the handle is anchored at the value.
    Ref<RectTransform> fillRect, handleRect;

    float Value() const noexcept { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float MinValue() const noexcept { return minValue; }
    float MaxValue() const noexcept { return maxValue; }
    bool WholeNumbers() const noexcept { return wholeNumbers; }
    // Each re-clamps the value (notifying when it changes).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void Start() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 world);
    void UpdateVisuals();
    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
};

} // namespace Platform::UI
