/*
 * Shows a short message whose colour follows from its kind. Callers build a state with one of the
 * static factories and assign it; Render then looks the kind up through ColorOf and updates the
 * label.
 */
#pragma once
#include <string>

#include "Common/System/TypeName.h"
#include "Features/UI/Generic/AbstractView.h"
#include "Platform/Rendering/Color.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Text.h"

namespace Features::UI::Generic {

// One coloured feedback line: success, moderate, error, or hidden (transparent and empty).
class FeedbackTextView;

struct FeedbackTextViewState {
    enum class Feedback { Success = 0, Moderate = 1, Error = 2, Hide = 3 };

    // A default state equals Hidden(): Hide with an empty text.
    Feedback feedback = Feedback::Hide;
    std::string text;

    static FeedbackTextViewState Success(std::string text) { return {Feedback::Success, std::move(text)}; }
    static FeedbackTextViewState Moderate(std::string text) { return {Feedback::Moderate, std::move(text)}; }
    static FeedbackTextViewState Error(std::string text) { return {Feedback::Error, std::move(text)}; }
    static FeedbackTextViewState Hidden() { return {Feedback::Hide, {}}; }

    // Compares kind and text together, so the same text as Success and as Error is two different
    // states.
    bool operator==(const FeedbackTextViewState&) const = default;
};

class FeedbackTextView final : public AbstractView<FeedbackTextViewState> {
public:
    using State = FeedbackTextViewState;
    using Feedback = State::Feedback;
    struct Params {
        Platform::Ref<Platform::UI::Text> text;
        // The order is success, error, moderate, unlike the enumerators, which matters to anyone
        // filling Params by position. Giving the text alone keeps these defaults.
        Platform::Rendering::Color successColor{0.35f, 0.85f, 0.45f, 1};
        Platform::Rendering::Color errorColor{0.95f, 0.35f, 0.3f, 1};
        Platform::Rendering::Color moderateColor{0.95f, 0.8f, 0.35f, 1};
    };

    explicit FeedbackTextView(Params params) : params(std::move(params)) {}

    // The label colour of a feedback value; an undefined value is an ArgumentOutOfRangeException naming
    // "feedback".
    Platform::Rendering::Color ColorOf(Feedback feedback) const;

protected:
    void RedrawState() override { AbstractView::RedrawState(); }
    void Render(const State& state) override;

private:
    Params params;
};

} // namespace Features::UI::Generic

ZUZEZ_TYPE_NAME(Features::UI::Generic::FeedbackTextView, "Features.UI.Generic.FeedbackTextView");
