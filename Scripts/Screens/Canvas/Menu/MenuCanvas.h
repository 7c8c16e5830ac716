#pragma once
// The main menu: the first screen shown and the hub of the app. It shows the player's name, level, avatar and
// balance and the number of players online, and leads to the games against bots, the online lobby, the
// leaderboard and the daily rewards. The online button checks the connection, the account and the app's
// version first. Opened after a game it shows an interstitial and may ask for a rating. The device back key
// here closes an open popup, else quits the app, however deep the history.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Common/System/Event.h"
#include "Features/UI/Player/PlayerInfoView.h"
#include "Framework/Context/AbstractContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Services/Ad/IAdManager.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/SupportedVersionChecker.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneyHeapWithText.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "Scripts/UI/Popups/IPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupProfile.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"

namespace Canvas {

// The menu's services. The account and the server client are held weakly; the other pointers are to scene
// components and services that outlive the menu.
struct MenuCanvasContext final : Tolvix::Framework::Context::Record<MenuCanvasContext> {
    Platform::Ref<Services::Net::Auths::IAuth> Auth;
    Platform::Ref<INetApi> NetApi;
    UI::Popups::PopupPtr DailyRewardsPopup;
    UI::Popups::PopupPtr LeaderBoardPopup;
    std::shared_ptr<UI::Popups::IPopupWithArgs<std::string>> errorPopup;
    Avatars::IAvatarLoader* AvatarLoader;
    std::shared_ptr<const UI::Money::MoneyHeapWithText::Context> MoneyHeapContext;
    UI::Money::IMoneyFlow* MoneyFlow;
    UI::Popups::INotifyPopup* NotifyPopup;
    UI::Popups::PopupPtr SuggestUpdateGamePopup;
    Net::SupportedVersionChecker* SupportedVersionChecker;
    Ad::IAdManager* AdManager;

    MenuCanvasContext(Platform::Ref<Services::Net::Auths::IAuth> auth, Platform::Ref<INetApi> netApi,
                      UI::Popups::PopupPtr dailyRewardsPopup, UI::Popups::PopupPtr leaderBoardPopup,
                      std::shared_ptr<UI::Popups::IPopupWithArgs<std::string>> errorPopup,
                      Avatars::IAvatarLoader* avatarLoader,
                      std::shared_ptr<const UI::Money::MoneyHeapWithText::Context> moneyHeapContext,
                      UI::Money::IMoneyFlow* moneyFlow, UI::Popups::INotifyPopup* notifyPopup,
                      UI::Popups::PopupPtr suggestUpdateGamePopup,
                      Net::SupportedVersionChecker* supportedVersionChecker, Ad::IAdManager* adManager)
        : Auth(std::move(auth)), NetApi(std::move(netApi)), DailyRewardsPopup(std::move(dailyRewardsPopup)),
          LeaderBoardPopup(std::move(leaderBoardPopup)), errorPopup(std::move(errorPopup)), AvatarLoader(avatarLoader),
          MoneyHeapContext(std::move(moneyHeapContext)), MoneyFlow(moneyFlow), NotifyPopup(notifyPopup),
          SuggestUpdateGamePopup(std::move(suggestUpdateGamePopup)), SupportedVersionChecker(supportedVersionChecker),
          AdManager(adManager) {}

    ZUZEZ_RECORD("Context", Auth, NetApi, DailyRewardsPopup, LeaderBoardPopup, errorPopup, AvatarLoader,
                 MoneyHeapContext, MoneyFlow, NotifyPopup, SuggestUpdateGamePopup, SupportedVersionChecker, AdManager)
};

class MenuCanvas : public AbstractCanvas {
public:
    using Context = MenuCanvasContext;

    struct Params {
        Platform::Ref<Platform::UI::Button> singleplayerButton, multiplayerButton;
        Platform::Ref<Platform::UI::Text> onlineCount;
        // Grey while the count is unknown (offline, not yet asked), green once one arrives.
        Platform::Ref<Platform::UI::Image> onlineDot;
        Platform::Ref<Features::UI::Player::PlayerInfoView> playerInfo;
        Platform::Ref<UI::Money::MoneyHeapWithText> moneyHeapWithText;
        Platform::Ref<Platform::SceneObject> entireScreen;
        std::int32_t addingCoof = 376;
        Platform::Ref<Platform::UI::Button> showLeaderBoardButton, showDailyRewardButton;
        float timeoutPopup = 10;
        std::string noInternetMessage = "Отсутствует подключение\nк интернету";
        // The player panel opens the own profile, the gear the settings; both popups slide over the menu.
        Platform::Ref<Platform::UI::Button> profileButton, settingsButton;
        Platform::Ref<Popups::PopupProfile> popupProfile;
        Platform::Ref<Popups::PopupSettings> popupSettings;
        // The toast when the profile cannot open: it opens only while connected.
        std::string profileOfflineMessage = "Профиль доступен только онлайн";
    };

    static constexpr Platform::Rendering::Color OnlineUnknownColor =
        Platform::Rendering::Color::FromRgba8(140, 148, 160);
    static constexpr Platform::Rendering::Color OnlineKnownColor = Platform::Rendering::Color::FromRgba8(90, 220, 120);

    MenuCanvas() = default;
    explicit MenuCanvas(Params params) : params(std::move(params)) {}

    ZUZEZ_CONTEXTFUL_NAME("Canvas.MenuCanvas")

    // The menu's scene under `parent` (a full-screen rect), hidden until the switcher shows it; the settings
    // popup links to the privacy policy at the address given.
    static MenuCanvas& Build(Platform::SceneObject& parent, const std::string& privacyPolicyUrl = {});

    // Once, before the switcher starts: attaches the balance label and the avatar, follows the online count
    // and the account, binds the popup buttons.
    void SetContext(std::shared_ptr<const Context> context);

    void Init() override;
    void OnActivate(const ArgsPtr& args) override;
    void OnDisactivate() override;
    // Closes the open popup on top, if there is one; else quits the app.
    void Back() override;

    void UpdateOnlineCount(std::int32_t count);
    void NetOnLoginSuccess();
    bool LoginSuccess() const noexcept { return _loginSuccess; }
    const Params& Scene() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    Platform::Tasks::Task<void> EnterOnline();
    void ToNoConnectionScreen();
    void ShowNoInternetMessage();

    Params params;
    bool showEntireScreen = false;
    bool _loginSuccess = false;
    std::shared_ptr<const Context> _context;
    std::optional<UI::Money::IMoneyFlow::SplashScope> splashScope;
    void OpenProfile();

    System::Subscription onlineCountHandler, accountHandler, singleClick, multiClick, profileClick;
};

} // namespace Canvas

ZUZEZ_TYPE_NAME(Canvas::MenuCanvas, "Canvas.MenuCanvas");
