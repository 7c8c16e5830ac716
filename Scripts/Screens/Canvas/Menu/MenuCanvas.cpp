/*
 * Connects the menu's widgets to the services and decides where each button leads. SetContext
 * stores the services and subscribes to their events, Init binds the buttons, and each activation
 * asks the server for fresh data a little later. Answers come back as events, whose handlers pass
 * the widget work to MainThreadDispatcher jobs. The account's job also sets _loginSuccess, without
 * which EnterOnline does not open the lobby. Callbacks and jobs hold a Ref to the menu and look it
 * up again when they run, since the menu may be destroyed in between.
 */
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"

#include "Platform/Core/Application.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Money/MoneySums.h"
#include "Scripts/UI/Popups/PopupExtensions.h"
#include "Scripts/UI/Popups/RateUsPopup.h"
#include "Scripts/UI/Popups/TopmostPopup.h"

namespace Canvas {

namespace {
constexpr const char* AuthorizationError = "Ошибка авторизации";
} // namespace

// A null context is refused before anything is attached or subscribed. Services and widgets that
// are absent are skipped one by one, so a partly filled scene still gets the rest of its wiring.
void MenuCanvas::SetContext(std::shared_ptr<const Context> context) {
    if (!context) throw System::ArgumentNullException("context");
    if (auto* heap = params.moneyHeapWithText.Get()) heap->AttachTo(this, context->MoneyHeapContext);
    _context = std::move(context);
    auto self = Platform::RefOf(this);
    if (auto* net = _context->NetApi.Get())
        onlineCountHandler = net->OnlinePlayersCount().Subscribe([self](std::int32_t count) {
            if (auto* menu = self.Get()) menu->UpdateOnlineCount(count);
        });
    if (auto* auth = _context->Auth.Get())
        accountHandler = auth->OnAccountUpdated().Subscribe([self] {
            if (auto* menu = self.Get()) menu->NetOnLoginSuccess();
        });
    if (auto* info = params.playerInfo.Get())
        info->Avatar().AttachTo(
            this, std::make_shared<const Avatars::PlayerAvatar::Context>(_context->NetApi, _context->AvatarLoader));
    // Shared by both popup buttons. It looks up the menu at the time of the call, so the buttons
    // may keep it longer than the menu lives.
    auto noInternet = [self] {
        if (auto* menu = self.Get()) menu->ShowNoInternetMessage();
    };
    if (auto* button = params.showLeaderBoardButton.Get(); button && _context->LeaderBoardPopup)
        UI::Popups::PopupExtensions::ShowPopupOnClick(*button, _context->LeaderBoardPopup, params.timeoutPopup,
                                                      noInternet);
    if (auto* button = params.showDailyRewardButton.Get(); button && _context->DailyRewardsPopup)
        UI::Popups::PopupExtensions::ShowPopupOnClick(*button, _context->DailyRewardsPopup, params.timeoutPopup,
                                                      noInternet);
}

void MenuCanvas::ShowNoInternetMessage() {
    // The task runs detached, so it gets the menu's destroy token to tie it to the menu's life.
    if (_context && _context->errorPopup)
        _context->errorPopup->Show(params.noInternetMessage, DestroyCancellationToken()).Detach();
}

void MenuCanvas::Init() {
    showEntireScreen = true;
    // EnterOnline answers with the authorization toast until NetOnLoginSuccess sets this flag
    // again.
    _loginSuccess = false;
    auto self = Platform::RefOf(this);
    if (auto* button = params.singleplayerButton.Get())
        singleClick = button->OnClick().Subscribe([self] {
            if (auto* menu = self.Get()) menu->Switch<SinglePlayerLobbyCanvas>(nullptr);
        });
    if (auto* button = params.multiplayerButton.Get())
        multiClick = button->OnClick().Subscribe([self] {
            if (auto* menu = self.Get()) menu->EnterOnline().Detach();
        });
    if (auto* button = params.profileButton.Get())
        profileClick = button->OnClick().Subscribe([self] {
            if (auto* menu = self.Get()) menu->OpenProfile();
        });
}

void MenuCanvas::OpenProfile() {
    auto* profile = params.popupProfile.Get();
    if (!profile) return;
    profile->Show(true);
    // Offline the profile ignores the request: say why nothing opened.
    if (!profile->Shown() && _context && _context->NotifyPopup)
        _context->NotifyPopup->Notify(params.profileOfflineMessage);
}

void MenuCanvas::OnActivate(const ArgsPtr& args) {
    // The scope stays open while the menu is shown and is closed in OnDisactivate. Without a money
    // flow the optional stays empty, which is why the closing side tests it first.
    if (_context && _context->MoneyFlow) splashScope.emplace(*_context->MoneyFlow);
    // The cast gives null both for absent arguments and for another argument type, so an ordinary
    // opening skips the ad and the rating. The rating is tried even when there is no ad to show.
    if (std::dynamic_pointer_cast<const ::Canvas::Args::ShowAdArgs>(args)) {
        if (_context && _context->AdManager)
            if (auto ad = _context->AdManager->InterstitialAd()) ad->Show();
        RateUsPopup::TryShow();
    }
    // Asked one second after every activation; leaving the menu before then does not cancel them.
    if (_context && _context->NetApi)
        MainThreadDispatcher::AddJob(
            [ref = _context->NetApi] {
                // The server client may have gone with the scene in that second.
                auto* net = ref.Get();
                if (!net) return;
                net->RequestUserData();
                // Nothing waits for this task here; a new count reaches the label through the
                // OnlinePlayersCount subscription made in SetContext.
                net->RequestCountOfOnlinePlayers().Detach();
            },
            1.0f);
    if (showEntireScreen)
        if (auto* screen = params.entireScreen.Get()) screen->SetActive(true);
}

void MenuCanvas::OnDisactivate() {
    if (splashScope) splashScope->Dispose();
    splashScope.reset();
    // A popup left open over the menu would wait behind the next screen and hold back the popup group.
    if (auto* profile = params.popupProfile.Get(); profile && profile->Shown()) profile->Show(false);
    if (auto* settings = params.popupSettings.Get()) settings->Show(false);
}

void MenuCanvas::Back() {
    // An open popup goes first: the key closes it, as its close button would.
    if (UI::Popups::CloseTopmostPopup(GameObject().GetScene())) return;
    Platform::Application::Quit();
}

void MenuCanvas::OnDestroy() {
    onlineCountHandler.Dispose();
    accountHandler.Dispose();
    for (auto* s : {&singleClick, &multiClick, &profileClick})
        s->Dispose();
}

void MenuCanvas::UpdateOnlineCount(std::int32_t count) {
    // Only the account's data counts as a login: the online count says nothing about the account.
    auto self = Platform::RefOf(this);
    // The label and the dot are touched only inside the job. The count is captured by value and
    // the menu is looked up again, because the job may run after the caller has returned or the
    // menu has gone.
    MainThreadDispatcher::AddJob([self, count] {
        auto* menu = self.Get();
        if (!menu) return;
        // The label shows the count plus addingCoof: with the default 376, a count of 24 reads as
        // 400.
        if (auto* label = menu->params.onlineCount.Get())
            label->text = std::to_string(UI::Money::SaturatingAdd(count, menu->params.addingCoof));
        if (auto* dot = menu->params.onlineDot.Get()) dot->color = OnlineKnownColor;
    });
}

void MenuCanvas::NetOnLoginSuccess() {
    auto self = Platform::RefOf(this);
    MainThreadDispatcher::AddJob([self] {
        auto* menu = self.Get();
        // Everything is checked when the job runs, not when the event fires, and the player's data
        // is read at that point too, so the job shows the account as it is by then.
        if (!menu || !menu->_context || !menu->_context->Auth) return;
        auto info = menu->_context->Auth->PlayerInfo();
        // Set before the view is looked up, so a scene without a player panel still counts as
        // logged in.
        menu->_loginSuccess = true;
        auto* view = menu->params.playerInfo.Get();
        if (view) view->UpdateInfo(info.Name().String(), info.Level().Int());
        if (auto* loader = menu->_context->AvatarLoader) {
            // The picture may arrive after the panel is destroyed, so the callback keeps the
            // panel's Ref and drops the picture if the panel is gone.
            auto viewRef = menu->params.playerInfo;
            loader->LoadAvatar(
                [viewRef](const Avatars::Texture& picture) {
                    if (auto* v = viewRef.Get()) v->UpdateAvatar(picture);
                },
                info.ID().Int());
        }
    });
}

// A failed switch is logged and goes no further. If the exception left this method, EnterOnline
// would end before its last line and the online button would stay disabled.
void MenuCanvas::ToNoConnectionScreen() {
    try {
        Switch<Screens::Canvas::NoInternetConnectionCanvas>(nullptr);
    } catch (const std::exception& e) {
        Platform::Debug::LogWarning(std::string("Cannot open the no-connection screen: ") + e.what());
    }
}

Platform::Tasks::Task<void> MenuCanvas::EnterOnline() {
    auto self = Platform::RefOf(this);
    // A copy of the Ref in the coroutine's own frame, so the last line can reach the button
    // without going through the menu.
    auto button = params.multiplayerButton;
    // Disabled for the whole attempt, so a second tap cannot start another check while the first
    // is still waiting.
    if (auto* b = button.Get()) b->SetInteractable(false);
    if (!_context || !_context->NetApi || !_context->NetApi->Connected()) {
        ToNoConnectionScreen();
    } else {
        bool failed = false;
        try {
            // Thrown inside the try, so a missing checker ends like any other failure: a warning
            // in the log, then the no-connection screen.
            if (!_context->SupportedVersionChecker)
                throw System::NullReferenceException("The menu has no version checker");
            Platform::Tasks::CancellationTokenSource timeout;
            timeout.CancelAfter(3);
            bool supported = co_await _context->SupportedVersionChecker->Passed(timeout.Token());
            // The menu may have been destroyed during the wait; from here on its members may be
            // read only after this test.
            if (!self) co_return;
            // The flag is read after the wait, so an account that arrives during the version check
            // still counts. Logged in and supported opens the lobby, logged in but unsupported
            // suggests the update, and not logged in gives the toast for either version result.
            if (_loginSuccess && supported)
                Switch<Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas>(nullptr);
            else if (_loginSuccess)
                _context->SuggestUpdateGamePopup->Show(DestroyCancellationToken()).Detach();
            else if (_context->NotifyPopup)
                // Without the account's data no online game can start, whatever the version says.
                _context->NotifyPopup->Notify(AuthorizationError);
        } catch (const std::exception& e) {
            Platform::Debug::LogWarning(std::string("Online entry failed: ") + e.what());
            // The handler only records the failure. The exception may come out of the wait after
            // the menu is gone, so the switch is left until self has been tested again below.
            failed = true;
        }
        if (!self) co_return;
        if (failed) ToNoConnectionScreen();
    }
    // Reached after each outcome in which the menu still exists, a successful switch included, so
    // the button works when the player comes back to the menu.
    if (auto* b = button.Get()) b->SetInteractable(true);
}

} // namespace Canvas
