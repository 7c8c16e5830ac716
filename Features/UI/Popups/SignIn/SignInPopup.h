#pragma once
// Logs in with an e-mail address and a password.
#include <string>

#include "Common/System/TypeName.h"
#include "Features/UI/Popups/Account/AccountFormPopup.h"
#include "Scripts/Services/Net/Auths/IAuth.h"

namespace Features::UI::Popups::SignIn {

class SignInPopup final : public Account::AccountFormPopup {
public:
    struct Params {
        Account::AccountFormPopup::Params form;
        Platform::Ref<Generic::InputFieldView> emailField, passwordField;
        std::string loading;
        std::string wrongEmailOrPassword;
        std::string success = Success;
        // Shown when the login cannot be asked at all (no answer, a lost connection).
        std::string failed;
    };
    // What the standard popup says.
    struct Texts {
        static constexpr const char* Title = "Вход";
        static constexpr const char* Email = "Электронная почта";
        static constexpr const char* EmailHint = "name@example.com";
        static constexpr const char* Password = "Пароль";
        static constexpr const char* PasswordHint = "Ваш пароль";
        static constexpr const char* Confirm = "Войти";
        static constexpr const char* Loading = "Входим…";
        static constexpr const char* WrongEmailOrPassword = "Неверная почта или пароль";
        static constexpr const char* Failed = "Не получилось войти, попробуйте ещё раз";
    };

    explicit SignInPopup(Params params);

    // The standard popup under `parent` (a full-screen canvas); the password field is masked.
    static SignInPopup& Create(Platform::SceneObject& parent);

    // Stores the account service and resets the popup.
    void Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth);
    // Disables the confirm button and logs in with the two inputs as typed: true, the success text and the
    // button left disabled; false, the refusal text and the button enabled again.
    Platform::Tasks::Task<bool> OnConfirmAsync(Platform::Tasks::CancellationToken token) override;
    // The plain opening: reset, and confirm clicks run an attempt only while the popup is opening.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    using BasePopup::Close;

    const Params& Parts() const noexcept { return params; }

private:
    static Platform::Tasks::Task<bool> Attempt(Platform::Ref<SignInPopup> self,
                                               Platform::Ref<Services::Net::Auths::IAuth> auth,
                                               Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> ShowHandlingClicks(Platform::Ref<SignInPopup> self,
                                                          Platform::Tasks::CancellationToken token);

    Params params;
    Platform::Ref<Services::Net::Auths::IAuth> auth;
};

} // namespace Features::UI::Popups::SignIn

ZUZEZ_TYPE_NAME(Features::UI::Popups::SignIn::SignInPopup, "Features.UI.Popups.SignIn.SignInPopup");
