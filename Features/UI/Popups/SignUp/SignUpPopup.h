#pragma once
// Gives the current account a new display name and binds an e-mail address and a password to it.
#include <memory>
#include <string>

#include "Common/System/TypeName.h"
#include "Features/UI/Popups/Account/AccountFormPopup.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/Auths/ISelfName.h"

namespace Features::UI::Popups::SignUp {

class SignUpPopup final : public Account::AccountFormPopup {
public:
    struct Params {
        Account::AccountFormPopup::Params form;
        Platform::Ref<Generic::InputFieldView> nameField, emailField, passwordField;
        std::string loading;
        std::string nameNotValid, nameAlreadyExists;
        std::string emailAlreadyBound, invalidEmail, invalidPassword;
        std::string success = Success;
        // For an answer that has no text of its own (an unknown account, a code this build does not know,
        // no answer at all).
        std::string failed;
    };
    struct Texts {
        static constexpr const char* Title = "Регистрация";
        static constexpr const char* Name = "Имя в игре";
        static constexpr const char* NameHint = "Как вас называть";
        static constexpr const char* Email = "Электронная почта";
        static constexpr const char* EmailHint = "name@example.com";
        static constexpr const char* Password = "Пароль";
        static constexpr const char* PasswordHint = "Придумайте пароль";
        static constexpr const char* Confirm = "Зарегистрироваться";
        static constexpr const char* Loading = "Сохраняем…";
        static constexpr const char* NameNotValid = "Такое имя не подходит";
        static constexpr const char* NameAlreadyExists = "Это имя уже занято";
        static constexpr const char* EmailAlreadyBound = "Эта почта уже привязана к другому аккаунту";
        static constexpr const char* InvalidEmail = "Неверный адрес почты";
        static constexpr const char* InvalidPassword = "Пароль не подходит";
        static constexpr const char* Failed = "Не получилось, попробуйте ещё раз";
    };

    explicit SignUpPopup(Params params);

    // The standard popup under `parent` (a full-screen canvas); the password field is masked.
    static SignUpPopup& Create(Platform::SceneObject& parent);

    // Stores both services and hides the feedback line.
    void Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth,
                   std::shared_ptr<Services::Net::Auths::ISelfName> newSelfName);
    // Renames with the name input as typed, then binds the e-mail and password inputs; true exactly when the
    // e-mail step succeeded. The new name stays even when the e-mail step fails.
    Platform::Tasks::Task<bool> OnConfirmAsync(Platform::Tasks::CancellationToken token) override;
    using BasePopup::Close;

    const Params& Parts() const noexcept { return params; }

private:
    static Platform::Tasks::Task<bool> Attempt(Platform::Ref<SignUpPopup> self,
                                               Platform::Ref<Services::Net::Auths::IAuth> auth,
                                               std::shared_ptr<Services::Net::Auths::ISelfName> selfName,
                                               Platform::Tasks::CancellationToken token);
    const std::string& RenameText(ZuzezNet::SetNewNameResult result) const;
    const std::string& EmailText(ZuzezNet::SetNewEmailResult result) const;

    Params params;
    Platform::Ref<Services::Net::Auths::IAuth> auth;
    std::shared_ptr<Services::Net::Auths::ISelfName> selfName;
};

} // namespace Features::UI::Popups::SignUp

ZUZEZ_TYPE_NAME(Features::UI::Popups::SignUp::SignUpPopup, "Features.UI.Popups.SignUp.SignUpPopup");
