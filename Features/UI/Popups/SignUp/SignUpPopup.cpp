/*
 * Builds a form with name, e-mail and password inputs and runs its confirm step against two
 * services. Create assembles the scene objects and texts into Params, Construct then supplies the
 * services, and OnConfirmAsync hands copies of them to the static coroutine Attempt. Attempt
 * renames first, goes on to the e-mail only if that succeeded, and turns the last answer into a
 * feedback text. Confirming before Construct takes the same failure path as an exception from a
 * service.
 */
#include "Features/UI/Popups/SignUp/SignUpPopup.h"

#include <exception>
#include <optional>

#include "Common/System/Exception.h"
#include "Scripts/UI/Popups/PopupFrame.h"

namespace Features::UI::Popups::SignUp {

using Generic::FeedbackTextView;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using ZuzezNet::SetNewEmailResult;
using ZuzezNet::SetNewNameResult;

namespace {

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{900, 900};
    // The fields step down by 160 units (230, 70, -90), so another row would have to keep clear of
    // the confirm button at -340.
    static constexpr Platform::Vector2 name{0, 230}, email{0, 70}, password{0, -90};
    static constexpr float confirmY = -340;
};

} // namespace

// The base is initialised before the member, so it reads params.form before the move empties the
// parameter.
SignUpPopup::SignUpPopup(Params params) : AccountFormPopup(params.form), params(std::move(params)) {}

SignUpPopup& SignUpPopup::Create(Platform::SceneObject& parent) {
    Params params;
    auto frame = ::UI::Popups::MakePopupFrame(parent, "SignUpPopup", Layout::panel, Texts::Title);
    params.form.popup = frame.Popup();
    auto& root = *frame.root;
    auto& panel = *frame.panel;
    auto& name = CreateField(panel, "Name", Texts::Name, Texts::NameHint, Layout::name);
    auto& email = CreateField(panel, "Email", Texts::Email, Texts::EmailHint, Layout::email);
    auto& password = CreateField(panel, "Password", Texts::Password, Texts::PasswordHint, Layout::password, true);
    CreateConfirmAndFeedback(panel, Texts::Confirm, Layout::confirmY, params.form);
    params.form.inputs = {Platform::RefOf(&name), Platform::RefOf(&email), Platform::RefOf(&password)};
    params.nameField = Platform::RefOf(&name);
    params.emailField = Platform::RefOf(&email);
    params.passwordField = Platform::RefOf(&password);
    // Each text is set here except success, which keeps its default member initialiser.
    params.loading = Texts::Loading;
    params.nameNotValid = Texts::NameNotValid;
    params.nameAlreadyExists = Texts::NameAlreadyExists;
    params.emailAlreadyBound = Texts::EmailAlreadyBound;
    params.invalidEmail = Texts::InvalidEmail;
    params.invalidPassword = Texts::InvalidPassword;
    params.failed = Texts::Failed;
    return root.AddComponent<SignUpPopup>(std::move(params));
}

void SignUpPopup::Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth,
                            std::shared_ptr<Services::Net::Auths::ISelfName> newSelfName) {
    auth = std::move(newAuth);
    selfName = std::move(newSelfName);
    ShowFeedback(FeedbackTextView::State::Hidden());
}

// Answers without a text of their own, known or not, fall back to the general one; none indexes a table.
const std::string& SignUpPopup::RenameText(SetNewNameResult result) const {
    switch (result) {
    case SetNewNameResult::NameAlreadyExists:
        return params.nameAlreadyExists;
    case SetNewNameResult::NameNotValid:
        return params.nameNotValid;
    // Success would land here too, but Attempt asks for this text only after some other answer.
    default:
        return params.failed;
    }
}

const std::string& SignUpPopup::EmailText(SetNewEmailResult result) const {
    switch (result) {
    case SetNewEmailResult::Success:
        return params.success;
    case SetNewEmailResult::EmailAlreadyBound:
        return params.emailAlreadyBound;
    case SetNewEmailResult::InvalidEmail:
        return params.invalidEmail;
    case SetNewEmailResult::InvalidPassword:
        return params.invalidPassword;
    default:
        return params.failed;
    }
}

Task<bool> SignUpPopup::OnConfirmAsync(CancellationToken token) {
    // Passing a handle and copies of the services gives the coroutine frame its own, so it does
    // not reach them through `this` after a suspension.
    return Attempt(Platform::RefOf(this), auth, selfName, std::move(token));
}

Task<bool> SignUpPopup::Attempt(Platform::Ref<SignUpPopup> self, Platform::Ref<Services::Net::Auths::IAuth> auth,
                                std::shared_ptr<Services::Net::Auths::ISelfName> selfName, CancellationToken token) {
    {
        // This reference is confined to the block so that it is not used across a co_await; after
        // the waits the popup is looked up through `self` again.
        SignUpPopup& popup = *self;
        popup.ConfirmButton().SetInteractable(false);
        popup.ShowFeedback(FeedbackTextView::State::Moderate(popup.params.loading));
    }
    std::optional<SetNewNameResult> renamed;
    std::optional<SetNewEmailResult> bound;
    std::exception_ptr failure;
    try {
        if (!selfName) throw System::InvalidOperationException("The sign-up popup has not been constructed.");
        // A local copy keeps the text alive in the coroutine frame for the whole wait.
        const std::string name = self->params.nameField->Text();
        renamed = co_await selfName->RenameAsync(name, token);
        if (*renamed == SetNewNameResult::Success) {
            // The new name is already in force, whatever the e-mail step answers.
            const std::string email = self->params.emailField->Text();
            const std::string password = self->params.passwordField->Text();
            bound = co_await auth->ChangeEmail(email, password, token);
        }
    } catch (...) { failure = std::current_exception(); }
    SignUpPopup& popup = *self;
    // Comes before the outcome is examined, so the button is usable again on each path below.
    popup.ConfirmButton().SetInteractable(true);
    if (failure) {
        popup.RecoverFromFailure(failure, popup.params.failed, "Sign-up");
        co_return false;
    }
    // With no failure, an empty `bound` means the rename answered something other than Success, so
    // `renamed` holds a value. NameAlreadyExists, for example, shows its own text and returns
    // false.
    if (!bound) {
        popup.ShowFeedback(FeedbackTextView::State::Error(popup.RenameText(*renamed)));
        co_return false;
    }
    // After a successful rename, InvalidEmail gives an error text and false; confirming again then
    // repeats the rename as well.
    const bool success = *bound == SetNewEmailResult::Success;
    const std::string& text = popup.EmailText(*bound);
    popup.ShowFeedback(success ? FeedbackTextView::State::Success(text) : FeedbackTextView::State::Error(text));
    co_return success;
}

} // namespace Features::UI::Popups::SignUp
