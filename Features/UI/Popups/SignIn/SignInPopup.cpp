/*
 * Builds the sign-in form and runs login attempts from it. Showing the popup resets it and ties
 * the confirm button to OnConfirmAsync, which passes the inputs to the account service and turns
 * the answer into feedback text and a button state. Construct has to supply that service before
 * the first confirm. The coroutines are static and hold references to the popup instead of relying
 * on this, since the popup may be destroyed while they wait.
 */
#include "Features/UI/Popups/SignIn/SignInPopup.h"

#include <exception>

#include "Common/System/Exception.h"
#include "Scripts/UI/Popups/PopupFrame.h"

namespace Features::UI::Popups::SignIn {

using Generic::FeedbackTextView;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    // Half the panel's height is 380, so the confirm button's centre at -270 lies 110 above the
    // bottom edge; the two fields are 160 apart.
    static constexpr Platform::Vector2 panel{900, 760};
    static constexpr Platform::Vector2 email{0, 140}, password{0, -20};
    static constexpr float confirmY = -270;
};

} // namespace

// The base is initialised before the member, so params.form is read before params is moved from.
SignInPopup::SignInPopup(Params params) : AccountFormPopup(params.form), params(std::move(params)) {}

SignInPopup& SignInPopup::Create(Platform::SceneObject& parent) {
    Params params;
    auto frame = ::UI::Popups::MakePopupFrame(parent, "SignInPopup", Layout::panel, Texts::Title);
    params.form.popup = frame.Popup();
    auto& root = *frame.root;
    auto& panel = *frame.panel;
    auto& email = CreateField(panel, "Email", Texts::Email, Texts::EmailHint, Layout::email);
    auto& password = CreateField(panel, "Password", Texts::Password, Texts::PasswordHint, Layout::password, true);
    CreateConfirmAndFeedback(panel, Texts::Confirm, Layout::confirmY, params.form);
    // The same two fields are registered twice: in the form's common list and under their own
    // names, which Attempt reads.
    params.form.inputs = {Platform::RefOf(&email), Platform::RefOf(&password)};
    params.emailField = Platform::RefOf(&email);
    params.passwordField = Platform::RefOf(&password);
    params.loading = Texts::Loading;
    params.wrongEmailOrPassword = Texts::WrongEmailOrPassword;
    params.failed = Texts::Failed;
    // The component is added last, once the parameters are complete; the success text is not set
    // above and keeps its default.
    return root.AddComponent<SignInPopup>(std::move(params));
}

void SignInPopup::Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth) {
    auth = std::move(newAuth);
    ResetState();
}

Task<bool> SignInPopup::OnConfirmAsync(CancellationToken token) {
    return Attempt(Platform::RefOf(this), auth, std::move(token));
}

// Takes its own reference to the service, so a later Construct does not affect an attempt already
// running.
Task<bool> SignInPopup::Attempt(Platform::Ref<SignInPopup> self, Platform::Ref<Services::Net::Auths::IAuth> auth,
                                CancellationToken token) {
    {
        SignInPopup& popup = *self;
        // Done before the request starts, so that a second click cannot launch a parallel attempt.
        popup.ConfirmButton().SetInteractable(false);
        popup.ShowFeedback(FeedbackTextView::State::Moderate(popup.params.loading));
    }
    bool loggedIn = false;
    std::exception_ptr failure;
    // Reading the fields, starting the request and waiting for it share one handler, so an
    // exception from any of them, cancellation included, ends in the recovery below.
    try {
        // Copies: the inputs may change while the request runs.
        const std::string email = self->params.emailField->Text();
        const std::string password = self->params.passwordField->Text();
        loggedIn = co_await auth->Login(email, password, token);
    } catch (...) { failure = std::current_exception(); }
    // Looked up again after the wait, because a reference taken earlier would dangle if the popup
    // had been destroyed meanwhile.
    SignInPopup& popup = *self;
    if (failure) {
        // Never left waiting on a disabled button.
        popup.RecoverFromFailure(failure, popup.params.failed, "Sign-in");
        co_return false;
    }
    if (loggedIn) {
        popup.ShowFeedback(FeedbackTextView::State::Success(popup.params.success));
        co_return true;
    }
    popup.ShowFeedback(FeedbackTextView::State::Error(popup.params.wrongEmailOrPassword));
    popup.ConfirmButton().SetInteractable(true);
    co_return false;
}

Task<void> SignInPopup::Show(CancellationToken token) {
    return ShowHandlingClicks(Platform::RefOf(this), std::move(token));
}

Task<void> SignInPopup::ShowHandlingClicks(Platform::Ref<SignInPopup> self, CancellationToken token) {
    self->ResetState();
    // The subscription lives in this coroutine's frame and ends with it, when the base opening
    // finishes or throws.
    auto click = self->ConfirmButton().OnClick().Subscribe([self] {
        // The attempt runs under the popup's own lifetime token, so cancelling the opening does
        // not cancel a login. Nobody awaits it, and its result is dropped.
        if (auto* popup = self.Get()) popup->OnConfirmAsync(popup->DestroyCancellationToken()).Detach();
    });
    // The qualified name is essential: a plain Show would dispatch back to this class and recurse.
    co_await self->BasePopup::Show(std::move(token));
}

} // namespace Features::UI::Popups::SignIn
