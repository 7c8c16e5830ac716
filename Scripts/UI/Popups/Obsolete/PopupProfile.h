#pragma once
// The player's own profile, an older sliding popup: avatar, name and statistics, with the create-profile and
// log-in actions for a guest account or the log-out action for an account with an e-mail. It only opens and
// closes while connected.
#include <memory>

#include "Features/UI/Generic/ConfirmButtonView.h"
#include "Framework/Context/AbstractContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Avatars/PlayerAvatar.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "Scripts/UI/Popups/IPopup.h"
#include "Scripts/UI/Popups/Obsolete/AbstractPopup.h"

namespace Popups {

// The server client and the account are held weakly, the other services outlive the popup; the sign-in and
// sign-up popups are shared. The toasts tell how a change
// of picture ended (none: only the log does).
struct PopupProfileContext final : Tolvix::Framework::Context::Record<PopupProfileContext> {
    Platform::Ref<INetApi> NetApi;
    Platform::Ref<Services::Net::Auths::IAuth> Auth;
    Avatars::IAvatarLoader* AvatarLoader;
    std::shared_ptr<UI::Popups::IPopupWithResult> signInPopup;
    std::shared_ptr<UI::Popups::IPopupWithResult> signUpPopup;
    UI::Popups::INotifyPopup* NotifyPopup;

    PopupProfileContext(Platform::Ref<INetApi> netApi, Platform::Ref<Services::Net::Auths::IAuth> auth,
                        Avatars::IAvatarLoader* avatarLoader, std::shared_ptr<UI::Popups::IPopupWithResult> signInPopup,
                        std::shared_ptr<UI::Popups::IPopupWithResult> signUpPopup,
                        UI::Popups::INotifyPopup* notifyPopup = nullptr)
        : NetApi(std::move(netApi)), Auth(std::move(auth)), AvatarLoader(avatarLoader),
          signInPopup(std::move(signInPopup)), signUpPopup(std::move(signUpPopup)), NotifyPopup(notifyPopup) {}
    ZUZEZ_RECORD("Context", NetApi, Auth, AvatarLoader, signInPopup, signUpPopup, NotifyPopup)
};

class PopupProfile final : public AbstractPopup, public UI::Popups::IPopup {
public:
    using Context = PopupProfileContext;
    using ButtonView = Features::UI::Generic::ConfirmButtonView;

    struct Params {
        AbstractPopup::Params popup;
        Platform::Ref<Avatars::PlayerAvatar> _playerAvatar;
        Platform::Ref<Platform::UI::Text> title, playedCountText, winsCountText, winsPercentageText;
        Platform::Ref<Platform::SceneObject> signScenario, exitScenario;
        Platform::Ref<ButtonView> createNewProfileButton, logInButton, exitButton;
        // On the avatar's corner: picks a new picture and uploads it.
        Platform::Ref<Platform::UI::Button> changeAvatarButton;
    };

    explicit PopupProfile(Params params) : AbstractPopup(params.popup), params(std::move(params)) {}

    ZUZEZ_CONTEXTFUL_NAME("Popups.Obsolete.PopupProfile")

    // The popup's scene, parked off-screen until a controller slides it in.
    static PopupProfile& Build(Platform::SceneObject& parent);

    // Once, at start-up: follows the account, attaches the avatar and binds the three actions.
    void SetContext(std::shared_ptr<const Context> context);
    // Only while connected: asks to be slid in or out, and refreshes when shown.
    void Show(bool shown) override;
    bool Shown() const override { return shown; }
    // Not supported: the popup opens through Show(true). Logs the error and completes without opening.
    Platform::Tasks::Task<void> Show(Platform::Tasks::CancellationToken token) override;
    // Opens a result popup and refreshes the profile on its success; not awaited.
    void ShowForResultAndApply(const std::shared_ptr<UI::Popups::IPopupWithResult>& popup);
    // The change-picture control: the picker, then the upload; a toast says why nothing changed.
    void ChangeAvatar();
    // The toast for how a change of picture ended; none for a picture that was sent.
    static const char* ChangeMessage(Avatars::AvatarChange change);
    const Params& Scene() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    void UpdateAccountInfo();
    static Platform::Tasks::Task<void> ApplyResult(Platform::Ref<PopupProfile> self,
                                                   std::shared_ptr<UI::Popups::IPopupWithResult> popup,
                                                   Platform::Tasks::CancellationToken token);

    Params params;
    std::shared_ptr<const Context> _context;
    bool shown = false;
    System::Subscription accountUpdated, createClick, logInClick, exitClick, changeAvatarClick;
};

} // namespace Popups

ZUZEZ_TYPE_NAME(Popups::PopupProfile, "Popups.Obsolete.PopupProfile");
