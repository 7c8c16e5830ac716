/*
 * Keeps two sliders and a shared range in step. A slider move writes a new range into the
 * property, whose notification then refreshes the texts and the limits of both sliders.
 */
#include "Scripts/Miscs/DelaySliders.h"

#include <fmt/format.h>

#include "Common/System/Exception.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace Miscs {

void DelaySliders::SetContext(std::shared_ptr<const Context> context) {
    if (!context || !context->BotThinkDelayRange || !params._minSlider || !params._maxSlider)
        throw System::NullReferenceException();
    _context = std::move(context);
    // The starting values are set before the subscriptions exist, so they are not written back to
    // the range as user changes.
    const auto& range = _context->BotThinkDelayRange->Value();
    params._minSlider->SetValue(range.Min);
    params._maxSlider->SetValue(range.Max);
    minChanged = params._minSlider->onValueChanged.Subscribe([this](float v) { MinChanged(v); });
    maxChanged = params._maxSlider->onValueChanged.Subscribe([this](float v) { MaxChanged(v); });
    rangeChanged = _context->BotThinkDelayRange->Subscribe([this](const Data::FloatRange& r) { OnValueChanged(r); });
}

void DelaySliders::OnValueChanged(const Data::FloatRange& range) {
    if (params._minText) params._minText->text = fmt::format("Min: {:.2f}", range.Min);
    if (params._maxText) params._maxText->text = fmt::format("Max: {:.2f}", range.Max);
    // Each slider is bounded by the other's value: with a range of 1 to 3 the minimum slider stops
    // at 3 and the maximum slider at 1.
    params._minSlider->SetMaxValue(range.Max);
    params._maxSlider->SetMinValue(range.Min);
}

void DelaySliders::MinChanged(float value) {
    auto& range = *_context->BotThinkDelayRange;
    range.SetValue(range.Value().WithMin(value));
}

void DelaySliders::MaxChanged(float value) {
    auto& range = *_context->BotThinkDelayRange;
    range.SetValue(range.Value().WithMax(value));
}

} // namespace Miscs
