#include "Scripts/UI/Popups/Obsolete/PopupProfile.h"

#include "Platform/Log/Debug.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Services/Net/Auths/AuthExtensions.h"
#include "Scripts/UI/Art/UiArt.h"
#include "Scripts/UI/Popups/PlayerNumbers.h"
#include "Scripts/UI/Popups/PopupFrame.h"
#include "Scripts/UI/Popups/PopupLook.h"

namespace Popups {

namespace {

namespace Look = UI::Popups::PopupLook;
namespace Controls = Platform::UI::DefaultControls;
using Services::Net::Auths::AuthExtensions;

// Every text of the own profile.
struct Texts {
    static constexpr const char* Played = "Сыграно игр";
    static constexpr const char* Wins = "Побед";
    static constexpr const char* WinsPercentage = "Процент побед";
    static constexpr const char* Guest = "Сохраните прогресс: создайте профиль или войдите в свой";
    static constexpr const char* CreateProfile = "Создать профиль";
    static constexpr const char* LogIn = "Войти";
    static constexpr const char* LogOut = "Выйти из профиля";
    // How a change of picture ended when the avatar stayed as it was.
    static constexpr const char* AvatarCancelled = "Картинка не выбрана — аватар остался прежним";
    static constexpr const char* AvatarUnreadable =
        "Этот файл не открылся как картинка PNG или JPEG — аватар остался прежним";
    static constexpr const char* PickerUnavailable = "Выбрать картинку сейчас нельзя — аватар остался прежним";
    static constexpr const char* AvatarConnectionLost = "Нет связи с сервером аватаров — новая картинка не загружена";
    static constexpr const char* AvatarRefused = "Сервер аватаров не принял картинку — аватар остался прежним";
};

// A round button on the avatar's lower right, with a camera on it.
Platform::UI::Button& ChangeAvatarButton(Avatars::PlayerAvatar& avatar) {
    auto& object = avatar.GameObject();
    const auto size = object.GetRectTransform()->sizeDelta;
    constexpr float side = 68;
    auto& button = Look::Button(object, "ChangeAvatar", "", {size.x / 2 - side / 3, -size.y / 2 + side / 3},
                                {side, side}, Look::ConfirmColor);
    if (auto* image = button.GameObject().GetComponent<Platform::UI::Image>())
        image->sprite = Look::RoundedRect(static_cast<int>(side), static_cast<int>(side), static_cast<int>(side / 2),
                                          Look::ConfirmColor, Look::PanelEdge, 3);
    auto& icon =
        Controls::CreateImage(button.GameObject(), "Camera", Platform::Rendering::Color::White(), {}, {40, 40});
    icon.sprite = UI::Art::Camera(40, Platform::Rendering::Color::White());
    icon.raycastTarget = false;
    return button;
}

Platform::Ref<PopupProfile::ButtonView> ActionButton(Platform::SceneObject& parent, const char* name, const char* label,
                                                     Platform::Vector2 position, Platform::Rendering::Color color) {
    auto& button = Look::Button(parent, name, label, position, {400, 96}, color);
    auto* text = button.GameObject().GetComponentInChildren<Platform::UI::Text>(true);
    text->fontSize = 36;
    auto& view = button.GameObject().AddComponent<PopupProfile::ButtonView>(
        PopupProfile::ButtonView::Params{Platform::RefOf(text), Platform::RefOf(&button)});
    view.Assign({label});
    return Platform::RefOf(&view);
}

Platform::Ref<Platform::UI::Text> Stat(Platform::SceneObject& panel, const char* caption, float x) {
    auto& value = Look::Body(panel, "", 46, {x, -40}, {260, 60});
    value.fontStyle = Platform::Rendering::FontStyle::Bold;
    value.color = Look::TitleColor;
    value.wrap = false;
    auto& label = Look::Body(panel, caption, 26, {x, -90}, {260, 40});
    label.wrap = false;
    return Platform::RefOf(&value);
}

} // namespace

PopupProfile& PopupProfile::Build(Platform::SceneObject& parent) {
    auto frame = UI::Popups::MakePopupFrame(parent, "PopupProfile", {1000, 760}, "",
                                            {.kind = UI::Popups::PopupFrame::Kind::Sliding});
    auto& panel = *frame.panel;
    // The account name is the title.
    auto& title = Look::Title(panel, "");
    auto& avatar = Avatars::PlayerAvatar::Create(panel, "PlayerAvatar", {0, 150}, {190, 190});
    Params params;
    params.popup = frame.Sliding();
    params._playerAvatar = Platform::RefOf(&avatar);
    params.title = Platform::RefOf(&title);
    params.playedCountText = Stat(panel, Texts::Played, -300);
    params.winsCountText = Stat(panel, Texts::Wins, 0);
    params.winsPercentageText = Stat(panel, Texts::WinsPercentage, 300);
    params.changeAvatarButton = Platform::RefOf(&ChangeAvatarButton(avatar));

    auto& sign = Controls::CreateRect(panel, "SignScenario", {0, -240}, {900, 200});
    Look::Body(sign, Texts::Guest, 27, {0, 45}, {860, 50}).wrap = false;
    params.createNewProfileButton =
        ActionButton(sign, "CreateProfile", Texts::CreateProfile, {-215, -40}, Look::ConfirmColor);
    params.logInButton = ActionButton(sign, "LogIn", Texts::LogIn, {215, -40}, Look::NeutralColor);
    auto& exitScenario = Controls::CreateRect(panel, "ExitScenario", {0, -260}, {900, 160});
    params.exitButton =
        ActionButton(exitScenario, "LogOut", Texts::LogOut, {0, 0}, Platform::Rendering::Color::FromRgba8(170, 70, 60));
    exitScenario.SetActive(false);
    params.signScenario = sign.Handle();
    params.exitScenario = exitScenario.Handle();
    return frame.root->AddComponent<PopupProfile>(std::move(params));
}

void PopupProfile::SetContext(std::shared_ptr<const Context> context) {
    if (!context) throw System::ArgumentNullException("context");
    _context = std::move(context);
    auto self = Platform::RefOf(this);
    if (auto* auth = _context->Auth)
        accountUpdated = auth->OnAccountUpdated().Subscribe([self] {
            if (auto* popup = self.Get()) popup->UpdateAccountInfo();
        });
    if (auto* avatar = params._playerAvatar.Get())
        avatar->AttachTo(
            this, std::make_shared<const Avatars::PlayerAvatar::Context>(_context->NetApi, _context->AvatarLoader));
    if (auto* button = params.createNewProfileButton.Get())
        createClick = button->OnClick().Subscribe([self] {
            if (auto* popup = self.Get()) popup->ShowForResultAndApply(popup->_context->signUpPopup);
        });
    if (auto* button = params.logInButton.Get())
        logInClick = button->OnClick().Subscribe([self] {
            if (auto* popup = self.Get()) popup->ShowForResultAndApply(popup->_context->signInPopup);
        });
    if (auto* button = params.changeAvatarButton.Get())
        changeAvatarClick = button->OnClick().Subscribe([self] {
            if (auto* popup = self.Get()) popup->ChangeAvatar();
        });
    if (auto* button = params.exitButton.Get())
        exitClick = button->OnClick().Subscribe([self] {
            auto* popup = self.Get();
            if (!popup) return;
            if (auto* auth = popup->_context->Auth) auth->LogoutAndEnterAsGuest();
            popup->Show(false);
        });
}

void PopupProfile::OnDestroy() {
    for (auto* s : {&accountUpdated, &createClick, &logInClick, &exitClick, &changeAvatarClick})
        s->Dispose();
}

void PopupProfile::Show(bool value) {
    if (!_context || !_context->NetApi || !_context->NetApi->Connected()) return;
    shown = value;
    AbstractPopup::Show(value);
    if (value) UpdateAccountInfo();
}

Platform::Tasks::Task<void> PopupProfile::Show(Platform::Tasks::CancellationToken) {
    Platform::Debug::LogError("The method or operation is not implemented.");
    return Platform::Tasks::Task<void>::CompletedTask();
}

void PopupProfile::ChangeAvatar() {
    auto* avatar = params._playerAvatar.Get();
    if (!avatar) return;
    auto self = Platform::RefOf(this);
    avatar->SelectAvatar([self](Avatars::AvatarChange change) {
        auto* popup = self.Get();
        const char* message = ChangeMessage(change);
        if (!popup || !message) return;
        if (auto* toasts = popup->_context ? popup->_context->NotifyPopup : nullptr) toasts->Notify(message);
    });
}

const char* PopupProfile::ChangeMessage(Avatars::AvatarChange change) {
    using Avatars::AvatarChange;
    switch (change) {
    case AvatarChange::Uploaded:
        return nullptr;
    case AvatarChange::Cancelled:
        return Texts::AvatarCancelled;
    case AvatarChange::Unreadable:
        return Texts::AvatarUnreadable;
    case AvatarChange::PickerUnavailable:
        return Texts::PickerUnavailable;
    case AvatarChange::ConnectionLost:
        return Texts::AvatarConnectionLost;
    case AvatarChange::Refused:
        return Texts::AvatarRefused;
    }
    return nullptr;
}

void PopupProfile::ShowForResultAndApply(const std::shared_ptr<UI::Popups::IPopupWithResult>& popup) {
    if (popup) ApplyResult(Platform::RefOf(this), popup, DestroyCancellationToken()).Detach();
}

Platform::Tasks::Task<void> PopupProfile::ApplyResult(Platform::Ref<PopupProfile> self,
                                                      std::shared_ptr<UI::Popups::IPopupWithResult> popup,
                                                      Platform::Tasks::CancellationToken token) {
    auto result = co_await popup->ShowForResultAsync(token);
    if (self && result.Is<Utils::Result<>::Success>()) self->UpdateAccountInfo();
}

void PopupProfile::UpdateAccountInfo() {
    if (!_context || !_context->Auth) return;
    auto& auth = *_context->Auth;
    auto info = auth.PlayerInfo();
    if (auto* loader = _context->AvatarLoader) {
        auto avatar = params._playerAvatar;
        loader->LoadAvatar(
            [avatar](const Avatars::Texture& picture) {
                if (auto* a = avatar.Get()) a->SetAvatar(picture);
            },
            info.ID().Int());
    }
    bool hasEmail = AuthExtensions::HasEmail(auth);
    if (auto* o = params.signScenario.Get()) o->SetActive(!hasEmail);
    if (auto* o = params.exitScenario.Get()) o->SetActive(hasEmail);
    if (auto* t = params.title.Get()) t->text = AuthExtensions::Name(auth);
    if (auto* t = params.playedCountText.Get()) t->text = std::to_string(info.PlayedCount().Int());
    if (auto* t = params.winsCountText.Get()) t->text = std::to_string(info.WinCount().Int());
    if (auto* t = params.winsPercentageText.Get())
        t->text = UI::Popups::PlayerNumbers::WinsPercentage(info.WinCount().Int(), info.PlayedCount().Int());
}

} // namespace Popups
