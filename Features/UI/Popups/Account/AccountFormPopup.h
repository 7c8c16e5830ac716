#pragma once
// What the sign-in and sign-up popups share: text inputs, a confirm button and a feedback line, and the
// loop that opens the popup and runs one attempt per confirm click until one succeeds or the popup closes.
//
// A closing is latched for the whole call, so one that happens while an attempt runs is not missed: a
// failed attempt during which the popup closed ends the call with "Cannot enter" (a success still counts).
// A new call ends an older one still pending the same way, so one click never runs two attempts.
#include <memory>
#include <string>
#include <vector>

#include "Features/UI/Generic/ConfirmButtonView.h"
#include "Features/UI/Generic/FeedbackTextView.h"
#include "Features/UI/Generic/InputFieldView.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/UI/Popups/BasePopup.h"
#include "Scripts/UI/Popups/IPopup.h"

namespace Features::UI::Popups::Account {

class AccountFormPopup : public ::UI::Popups::BasePopup, public ::UI::Popups::IPopupWithResult {
public:
    static constexpr const char* CannotEnter = "Cannot enter";
    static constexpr const char* Success = "Успешно";

    struct Params {
        ::UI::Popups::BasePopup::Params popup;
        Platform::Ref<Generic::ConfirmButtonView> confirmButton;
        Platform::Ref<Generic::FeedbackTextView> feedbackText;
        // Every input of the popup, cleared by ResetState.
        std::vector<Platform::Ref<Generic::InputFieldView>> inputs;
    };

    explicit AccountFormPopup(Params params);

    // Opens the popup reset and completes with a success once an attempt has succeeded (the popup stays open
    // on the success text), or with an error "Cannot enter" once it has closed.
    Platform::Tasks::Task<Utils::Result<>> ShowForResultAsync(Platform::Tasks::CancellationToken token) final;
    // One attempt with the current input; true on success.
    virtual Platform::Tasks::Task<bool> OnConfirmAsync(Platform::Tasks::CancellationToken token) = 0;
    // Feedback hidden, confirm button enabled, every input cleared.
    void ResetState();

    const Params& Form() const noexcept { return form; }

protected:
    Generic::ConfirmButtonView& ConfirmButton() const { return *form.confirmButton; }
    void ShowFeedback(Generic::FeedbackTextView::State state) const { form.feedbackText->Assign(std::move(state)); }
    void OnDestroy() override;

    // A titled, rounded input field of the standard scenes.
    static Generic::InputFieldView& CreateField(Platform::SceneObject& panel, std::string name, std::string title,
                                                std::string hint, Platform::Vector2 position, bool password = false);
    // The standard confirm button and feedback line below the fields.
    static void CreateConfirmAndFeedback(Platform::SceneObject& panel, std::string confirmText, float confirmY,
                                         Params& params);

    // After an attempt that could not be made at all (no answer, a lost connection): the error `text`, the
    // button usable again, the failure logged without any input; a cancellation is rethrown.
    void RecoverFromFailure(const std::exception_ptr& failure, const std::string& text, const char* what) const;

private:
    struct Call;
    static Platform::Tasks::Task<Utils::Result<>> RunForResult(Platform::Ref<AccountFormPopup> self,
                                                               std::shared_ptr<Call> call,
                                                               Platform::Tasks::CancellationToken token);
    // True at the next confirm click, false when the popup closes first or the call has been ended.
    static Platform::Tasks::Task<bool> NextClick(Platform::Ref<AccountFormPopup> self, std::shared_ptr<Call> call,
                                                 Platform::Tasks::CancellationToken token);

    Params form;
    std::shared_ptr<Call> current;
};

} // namespace Features::UI::Popups::Account
