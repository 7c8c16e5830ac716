/*
 * Builds the player's own profile and keeps it in step with the account: name, avatar, game
 * counts, and either the offer to sign up or in or the way to log out. Build creates the parts and
 * passes references to them in Params; SetContext then connects the buttons and the account event,
 * and until it has run Show does nothing. Opening the popup, an account update and a successful
 * sign-up or sign-in all lead to UpdateAccountInfo, which rewrites the labels from the current
 * account.
 */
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

// The popup's geometry on the 1920x1080 canvas, from the panel's centre.
struct Layout {
    static constexpr Platform::Vector2 panel{1000, 760};
    static constexpr Look::Box avatar{{0, 150}, {190, 190}};
    // The change-avatar button over the avatar's lower right, a third of it outside.
    static constexpr float changeAvatar = 68;
    static constexpr int camera = 40;
    // The three numbers in a row, each its value over its caption.
    static constexpr Look::Box numbers{{0, -60}, {860, 100}};
    static constexpr Platform::Vector2 number{260, 100};
    // Three numbers of 260 and two gaps of 40 fill the row's 860 exactly, so a change to one of
    // these needs the others adjusted.
    static constexpr float numbersSpacing = 40;
    static constexpr Look::Box value{{0, 20}, {260, 60}};
    static constexpr int valueFont = 46;
    static constexpr Look::Box caption{{0, -30}, {260, 40}};
    static constexpr int captionFont = 26;
    // A guest's offer to sign up or in: the line, and the two buttons under it.
    static constexpr Look::Box sign{{0, -240}, {900, 200}};
    static constexpr Look::Box guest{{0, 45}, {860, 50}};
    static constexpr int guestFont = 27;
    static constexpr Look::Box signButtons{{0, -40}, {830, 96}};
    // Two buttons of 400 and this gap make the 830 of signButtons.
    static constexpr float signButtonsSpacing = 30;
    // Shares its space with sign: this box spans -340 to -180 in height and sign spans -340 to
    // -140. The two would cover each other if both were active.
    static constexpr Look::Box exit{{0, -260}, {900, 160}};
    static constexpr Platform::Vector2 action{400, 96};
    static constexpr int actionFont = 36;
};

// A round button on the avatar's lower right, with a camera on it.
Platform::UI::Button& ChangeAvatarButton(Avatars::PlayerAvatar& avatar) {
    auto& object = avatar.GameObject();
    const auto size = object.GetRectTransform()->sizeDelta;
    constexpr float side = Layout::changeAvatar;
    // For the 190 avatar the centre lands at 95 - 68/3, about 72.3, to the right and as far down,
    // so the button sticks out past both edges by about 11.
    auto& button = Look::Button(object, "ChangeAvatar", "", {size.x / 2 - side / 3, -size.y / 2 + side / 3},
                                {side, side}, Look::ConfirmColor);
    // A corner radius of half the side, 34 of 68, turns the rounded rectangle into a circle.
    if (auto* image = button.GameObject().GetComponent<Platform::UI::Image>())
        image->sprite = Look::RoundedRect(static_cast<int>(side), static_cast<int>(side), static_cast<int>(side / 2),
                                          Look::ConfirmColor, Look::PanelEdge, 3);
    auto& icon = Controls::CreateImage(button.GameObject(), "Camera", Platform::Rendering::Color::White(), {},
                                       {Layout::camera, Layout::camera});
    icon.sprite = UI::Art::Camera(Layout::camera, Platform::Rendering::Color::White());
    // The icon covers the middle of the button, so it must let touches through to it.
    icon.raycastTarget = false;
    return button;
}

Platform::Ref<PopupProfile::ButtonView> ActionButton(Platform::SceneObject& parent, const char* name, const char* label,
                                                     Platform::Vector2 position, Platform::Rendering::Color color) {
    auto& button = Look::Button(parent, name, label, position, Layout::action, color);
    auto* text = button.GameObject().GetComponentInChildren<Platform::UI::Text>(true);
    text->fontSize = Layout::actionFont;
    // The view ties the label and the button together; the popup keeps a reference to this view
    // and subscribes to clicks through it.
    auto& view = button.GameObject().AddComponent<PopupProfile::ButtonView>(
        PopupProfile::ButtonView::Params{Platform::RefOf(text), Platform::RefOf(&button)});
    view.Assign({label});
    return Platform::RefOf(&view);
}

Platform::Ref<Platform::UI::Text> Stat(Platform::SceneObject& numbers, const char* caption) {
    // Only the value is returned, because the caption stays fixed while UpdateAccountInfo rewrites
    // the value. Until the first update the value is empty.
    auto& number = Controls::CreateRect(numbers, "Number", {}, Layout::number);
    auto& value = Look::Body(number, "", Layout::valueFont, Layout::value.position, Layout::value.size);
    value.fontStyle = Platform::Rendering::FontStyle::Bold;
    value.color = Look::TitleColor;
    value.wrap = false;
    auto& label = Look::Body(number, caption, Layout::captionFont, Layout::caption.position, Layout::caption.size);
    label.wrap = false;
    return Platform::RefOf(&value);
}

} // namespace

PopupProfile& PopupProfile::Build(Platform::SceneObject& parent) {
    auto frame = UI::Popups::MakePopupFrame(parent, "PopupProfile", Layout::panel, "",
                                            {.kind = UI::Popups::PopupFrame::Kind::Sliding});
    auto& panel = *frame.panel;
    // The account name is the title.
    auto& title = Look::Title(panel, "");
    auto& avatar = Avatars::PlayerAvatar::Create(panel, "PlayerAvatar", Layout::avatar.position, Layout::avatar.size);
    Params params;
    params.popup = frame.Sliding();
    params._playerAvatar = Platform::RefOf(&avatar);
    params.title = Platform::RefOf(&title);
    auto& numbers = Look::Row(panel, "Numbers", Layout::numbers, Layout::numbersSpacing);
    params.playedCountText = Stat(numbers, Texts::Played);
    params.winsCountText = Stat(numbers, Texts::Wins);
    params.winsPercentageText = Stat(numbers, Texts::WinsPercentage);
    params.changeAvatarButton = Platform::RefOf(&ChangeAvatarButton(avatar));

    auto& sign = Controls::CreateRect(panel, "SignScenario", Layout::sign.position, Layout::sign.size);
    Look::Body(sign, Texts::Guest, Layout::guestFont, Layout::guest.position, Layout::guest.size).wrap = false;
    auto& signButtons = Look::Row(sign, "Buttons", Layout::signButtons, Layout::signButtonsSpacing);
    params.createNewProfileButton =
        ActionButton(signButtons, "CreateProfile", Texts::CreateProfile, {}, Look::ConfirmColor);
    params.logInButton = ActionButton(signButtons, "LogIn", Texts::LogIn, {}, Look::NeutralColor);
    auto& exitScenario = Controls::CreateRect(panel, "ExitScenario", Layout::exit.position, Layout::exit.size);
    params.exitButton =
        ActionButton(exitScenario, "LogOut", Texts::LogOut, {}, Platform::Rendering::Color::FromRgba8(170, 70, 60));
    // The popup starts in its guest form; the first UpdateAccountInfo picks the right one of the
    // two groups.
    exitScenario.SetActive(false);
    params.signScenario = sign.Handle();
    params.exitScenario = exitScenario.Handle();
    // Added last, since the constructor takes references to parts that must exist by then.
    return frame.root->AddComponent<PopupProfile>(std::move(params));
}

void PopupProfile::SetContext(std::shared_ptr<const Context> context) {
    // Checked before anything changes, so a null context leaves the previous one and its
    // subscriptions in place.
    if (!context) throw System::ArgumentNullException("context");
    _context = std::move(context);
    // The handlers hold this reference instead of a bare this, so one that runs after the popup is
    // gone finds null and does nothing.
    auto self = Platform::RefOf(this);
    if (auto* auth = _context->Auth.Get())
        accountUpdated = auth->OnAccountUpdated().Subscribe([self] {
            if (auto* popup = self.Get()) popup->UpdateAccountInfo();
        });
    if (auto* avatar = params._playerAvatar.Get())
        avatar->AttachTo(
            this, std::make_shared<const Avatars::PlayerAvatar::Context>(_context->NetApi, _context->AvatarLoader));
    if (auto* button = params.createNewProfileButton.Get())
        createClick = button->OnClick().Subscribe([self] {
            // The context is read at the time of the click, not captured, so the handler uses
            // whichever context was set last.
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
            // The account changes first and the request to slide out follows; a missing Auth skips
            // only the logout.
            if (auto* auth = popup->_context->Auth.Get()) auth->LogoutAndEnterAsGuest();
            popup->Show(false);
        });
}

void PopupProfile::OnDestroy() {
    // A subscription added to this class has to be added to this list too.
    for (auto* s : {&accountUpdated, &createClick, &logInClick, &exitClick, &changeAvatarClick})
        s->Dispose();
}

void PopupProfile::Show(bool value) {
    // Applies to hiding as well as showing: without a context or a live connection no request is
    // raised and the recorded state stays as it was.
    if (!_context || !_context->NetApi || !_context->NetApi->Connected()) return;
    shown = value;
    // The base version is named explicitly, since a plain Show(value) would call this same method
    // again.
    AbstractPopup::Show(value);
    // Refreshed on opening only; the values seen while sliding out are the ones already there.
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
    // The answer can arrive after the popup has been destroyed, so it is looked up again before
    // the toast is posted. A context without a NotifyPopup just means no toast.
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
        // Null means that nothing needs to be said: the upload succeeded, and ChangeAvatar then
        // posts no toast.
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
    // Reached only by a value outside the cases above, which is treated as nothing to say. Having
    // no default case lets a compiler warn when a new enumerator is left out.
    return nullptr;
}

void PopupProfile::ShowForResultAndApply(const std::shared_ptr<UI::Popups::IPopupWithResult>& popup) {
    // Nobody waits for the task, so it is detached; the token ties the wait to this popup's own
    // lifetime. A null popup makes the click do nothing.
    if (popup) ApplyResult(Platform::RefOf(this), popup, DestroyCancellationToken()).Detach();
}

Platform::Tasks::Task<void> PopupProfile::ApplyResult(Platform::Ref<PopupProfile> self,
                                                      std::shared_ptr<UI::Popups::IPopupWithResult> popup,
                                                      Platform::Tasks::CancellationToken token) {
    // The reference and the shared pointer are passed by value, so they live in the coroutine's
    // frame and stay valid across this wait. A bare this could be dangling by the time it resumes.
    auto result = co_await popup->ShowForResultAsync(token);
    // The profile may have been destroyed during the wait, hence the test of self. A result other
    // than success leaves the labels as they are.
    if (self && result.Is<Utils::Result<>::Success>()) self->UpdateAccountInfo();
}

void PopupProfile::UpdateAccountInfo() {
    if (!_context || !_context->Auth) return;
    auto& auth = *_context->Auth;
    auto info = auth.PlayerInfo();
    if (auto* loader = _context->AvatarLoader) {
        // Only the avatar is captured, so a picture that arrives late needs the avatar to exist
        // but not the popup.
        auto avatar = params._playerAvatar;
        loader->LoadAvatar(
            [avatar](const Avatars::Texture& picture) {
                if (auto* a = avatar.Get()) a->SetAvatar(picture);
            },
            info.ID().Int());
    }
    // An email is what separates a registered player from a guest here. The two groups get
    // opposite values, so exactly one of them is active after the update.
    bool hasEmail = AuthExtensions::HasEmail(auth);
    if (auto* o = params.signScenario.Get()) o->SetActive(!hasEmail);
    if (auto* o = params.exitScenario.Get()) o->SetActive(hasEmail);
    if (auto* t = params.title.Get()) t->text = AuthExtensions::Name(auth);
    if (auto* t = params.playedCountText.Get()) t->text = std::to_string(info.PlayedCount().Int());
    if (auto* t = params.winsCountText.Get()) t->text = std::to_string(info.WinCount().Int());
    // Wins go first and games played second. A new player's zero games are passed on as they are,
    // so the case of nothing to divide by is left to PlayerNumbers.
    if (auto* t = params.winsPercentageText.Get())
        t->text = UI::Popups::PlayerNumbers::WinsPercentage(info.WinCount().Int(), info.PlayedCount().Int());
}

} // namespace Popups
