/*
 * Turns a feedback value into a colour and writes colour and text to the label.
 */
#include "Features/UI/Generic/FeedbackTextView.h"

#include "Common/System/Exception.h"

namespace Features::UI::Generic {

Platform::Rendering::Color FeedbackTextView::ColorOf(Feedback feedback) const {
    switch (feedback) {
    case Feedback::Success:
        return params.successColor;
    case Feedback::Moderate:
        return params.moderateColor;
    case Feedback::Error:
        return params.errorColor;
    case Feedback::Hide:
        return Platform::Rendering::Color::Clear();
    }
    // Reached only by a value outside the enumerators, such as a cast from 4.
    throw System::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'feedback')");
}

void FeedbackTextView::Render(const State& state) {
    // The colour comes first: if ColorOf throws, the label keeps both its old colour and its old
    // text.
    params.text->color = ColorOf(state.feedback);
    params.text->text = state.text;
}

} // namespace Features::UI::Generic
