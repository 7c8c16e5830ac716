/*
 * Wires the app in one pass of Initialize: it picks the endpoint configuration, builds the plain
 * objects and gives the scene's components and screens their contexts. Objects are made before the
 * contexts that take them, since several contexts hold bare pointers to what the root's members
 * own. The daily rewards and the menu's popups are wrapped in layers on the way, and later steps
 * receive the wrapped forms. The start-up features run near the end, once the screens have their
 * contexts and the screen switcher is attached; the last lines hand the remaining components their
 * data sources.
 */
#include "Scripts/Root/ZuzezRootNode.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Console.h"
#include "Common/System/Exception.h"
#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"
#include "Features/UI/Popups/Review/ReviewPopup.h"
#include "Features/UI/Popups/Review/StoreConfigs/AssetFileStoreConfig.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/UI/CanvasRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Avatars/AvatarLoader.h"
#include "Scripts/Bots/BotConfigDelayment.h"
#include "Scripts/Factories/BotFactory.h"
#include "Scripts/Features/DailyRewards/Core/NetDailyRewardsCore.h"
#include "Scripts/Features/DailyRewards/MemoryDailyRewards.h"
#include "Scripts/Features/DailyRewards/NetDailyRewards.h"
#include "Scripts/Features/DailyRewards/ReviewPopupDailyRewards.h"
#include "Scripts/Features/DailyRewards/UpdateSelfMoneyDailyRewards.h"
#include "Scripts/Features/LeaderBoards/FakeLeaderBoard.h"
#include "Scripts/Features/LeaderBoards/NetLeaderBoard.h"
#include "Scripts/Features/MoneyBalance/SelfMoney.h"
#include "Scripts/Features/OnStart/AutoStartGame.h"
#include "Scripts/Features/OnStart/DelayedStartUpFeature.h"
#include "Scripts/Features/OnStart/OpenRewardsStartUpFeature.h"
#include "Scripts/Features/OnStart/SeveralStartUpFeature.h"
#include "Scripts/Miscs/DelaySliders.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Args/SearchArgs/StoredSearchArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/GameplayCanvasContext.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/RewardAdPopupPM.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Ad/AdManagerDecorators.h"
#include "Scripts/Services/Ad/IAdManager.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/CrashReporting/CrashReportingHub.h"
#include "Scripts/Services/Net/Auths/SelfName.h"
#include "Scripts/Services/Net/SupportedVersionChecker.h"
#include "Scripts/Sound/SoundPlayer.h"
#include "Scripts/UI/Ads/AdLoadScreen.h"
#include "Scripts/UI/Money/MoneyFlow.h"
#include "Scripts/UI/Money/MoneyHeapWithText.h"
#include "Scripts/UI/Popups/DailyReward/DailyRewardNoticePopups.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupProfile.h"
#include "Scripts/UI/Popups/PopupExtensions.h"
#include "Scripts/UI/Popups/ReportPopup.h"
#include "Scripts/UI/Popups/SuggestRewardAdPopup.h"
#include "Scripts/UI/Popups/SuggestUpdateGamePopup.h"
#include "Scripts/Utils/EngineLogWriter.h"

namespace Root {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

namespace {
// The flow-error popup as the menu holds it: it goes with the scene, so every call checks it is there.
class ErrorPopup final : public UI::Popups::IPopupWithArgs<std::string> {
public:
    explicit ErrorPopup(Platform::Ref<Features::UI::Popups::FlowError::FlowErrorPopup> popup)
        : popup(std::move(popup)) {}
    // Hands back the popup's own task, so its completion, failure or cancellation reaches the menu
    // directly.
    Platform::Tasks::Task<void> Show(std::string message, Platform::Tasks::CancellationToken token) override {
        return popup->Show(std::move(message), token);
    }

private:
    Platform::Ref<Features::UI::Popups::FlowError::FlowErrorPopup> popup;
};
} // namespace

// Returns the configured pointer as it is, without a null check. A value outside the enum falls
// past the switch: mode 2 throws with a text ending in "Actual value was 2."
std::shared_ptr<AbstractNetConfigObject> ZuzezRootConfig::NetConfig(ZuzezRootMode mode) const {
    switch (mode) {
    case ZuzezRootMode::Develop:
        return developNetConfig;
    case ZuzezRootMode::Local:
        return localNetConfig;
    }
    throw System::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'mode')\nActual value was " +
        std::to_string(static_cast<int>(mode)) + ".");
}

Ad::AbstractAdManager& ZuzezRootDependencies::AdManager() const {
    return *EnsureNotNull(adManager.Get(), std::string("element of type Ad.AbstractAdManager is null"));
}

ZuzezRootNode::ZuzezRootNode(std::shared_ptr<ZuzezRootConfig> config,
                             std::shared_ptr<ZuzezRootDependencies> dependencies, Params params)
    : RootNode(std::move(config), std::move(dependencies)), params(std::move(params)) {}

ZuzezRootNode::~ZuzezRootNode() = default;

// An exception part way, as for a missing canvas, skips the steps after it: what was wired above
// keeps its context and the rest stays without one. Keep this in mind when moving a step.
void ZuzezRootNode::Initialize(std::shared_ptr<ZuzezRootConfig> config,
                               std::shared_ptr<ZuzezRootDependencies> dependencies,
                               std::shared_ptr<ZuzezRootReactiveState> /*reactiveState*/) {
    auto& deps = *dependencies;
    auto& serverClient = *deps._serverClient;
    // The services as the contexts hold them: weakly.
    const Platform::Ref<INetApi> api = deps._serverClient;
    const Platform::Ref<Services::Net::Auths::IAuth> account = deps.auth;
    auto& auth = *deps.auth;

    // Comes before the first WriteLine, so that this line and later console output go through
    // EngineLogWriter.
    System::Console::SetOut(std::make_shared<Utils::EngineLogWriter>());
    System::Console::WriteLine("Start ZuzezRootNode.Initialize");
    Platform::Engine::Current().SetTargetFrameRate(params.targetFramerate);
    // The lobby gets the address of this trigger and can ask for a layout update through it. The
    // subscription is kept in a member so that it outlives this method.
    redrawCanvas = _requestRedrawCanvas.SubscribeWithSkipFirst([] { Platform::UI::CanvasRenderer::UpdateLayout(); });
    // Chosen before its users are wired: the server client, the networked rewards and leaderboard,
    // and the account service take this same configuration.
    netConfig = config->NetConfig(params.mode);

    // The lobby and AutoStartGame get this same object, the lobby as a bare pointer that the
    // member keeps valid. The session enemies below are shared in the same way between the search
    // screen and AutoStartGame.
    searchArgs = std::make_shared<Screens::Canvas::MultiplayerSearch::Args::StoredSearchArgs>();
    sessionEnemies =
        std::make_shared<Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies>("session_enemies");
    selfName = std::make_shared<Services::Net::Auths::SelfName>(api, account);

    auto& adManager = deps.AdManager();
    // Empty entries are left out, so Construct receives only rects that exist; the list may end up
    // empty.
    std::vector<Platform::UI::RectTransform*> adaptive;
    for (const auto& screen : params.adaptiveScreens)
        if (auto* rect = screen.Get()) adaptive.push_back(rect);
    EnsureNotNull(params.screenAdaptationAds.Get())->Construct(adaptive);

    // One balance object serves the lobby, the menu's money display and the daily-rewards layer
    // below.
    selfMoney = std::make_shared<Features::MoneyBalance::SelfMoney>(account, api);
    // Made well before the account service is attached, because the lobby context already needs
    // it. The service receives the same property in its own context.
    _availableBets = std::make_shared<Services::Net::Auths::AvailableBetsProperty>();

    // One source for the think range of both the sliders and the bots, which keeps the two in
    // step.
    auto& botTiming = *EnsureNotNull(params._botConfigDelayment);
    deps._delaySliders->SetContext(
        std::make_shared<const Miscs::DelaySliders::Context>(botTiming.BotThinkDelayRange()));
    deps._botProvider->SetContext(
        BotFactory::Context{botTiming.BotThinkDelayRange(), botTiming.BotDelayBetweenThrows()});

    serverClient.SetContext(params._serverClientContext, netConfig);

    // Must exist before the lobby context, which takes a bare pointer to it.
    rewardAdPopup = std::make_shared<Screens::Canvas::MultiplayerLobby::RewardAdPopupPM>();
    rewardAdPopup->AttachTo(this, std::make_shared<const Screens::Canvas::MultiplayerLobby::RewardAdPopupPM::Context>(
                                      deps._suggestRewardAdPopup.Get(), params._serverClientContext->NotifyPopup(),
                                      deps._adLoadScreen.Get(), api));

    // Screen contexts.
    auto* moneyFlow = static_cast<UI::Money::IMoneyFlow*>(deps._moneyFlow.Get());
    auto* avatars = static_cast<Avatars::IAvatarLoader*>(deps._avatarLoader.Get());
    IBotProvider* bots = deps._botProvider.Get();
    // From here the screens get their contexts. The canvases come from Params and not from the
    // dependency list, so each is checked right where it is used.
    EnsureNotNull(params._multiplayerLobbyCanvas.Get())
        ->SetContext(std::make_shared<const Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas::Context>(
            api, searchArgs.get(), account, params._serverClientContext, selfMoney, _availableBets, moneyFlow,
            &_requestRedrawCanvas, rewardAdPopup.get()));
    EnsureNotNull(params._singlePlayerLobbyCanvas.Get())
        ->SetContext(std::make_shared<const ::Canvas::SinglePlayerLobbyCanvas::Context>(bots));
    EnsureNotNull(params._searchPlayerCanvas.Get())
        ->SetContext(std::make_shared<const Screens::Canvas::SearchPlayerCanvas::SearchContext>(
            sessionEnemies.get(), account, avatars, api, bots, moneyFlow));

    EnsureNotNull(params._gameplayCanvas.Get())
        ->SetContext(std::make_shared<const ::Canvas::GameplayCanvas::Context>(
            api, account, avatars, moneyFlow, deps._masterAudioSource.Get(), deps._tinting.Get(), adManager.Banner(),
            std::make_shared<const ::Canvas::GameplayCanvasPopups>(deps._gameplayNotifyPopup.Get()),
            std::make_shared<const ::Canvas::GameplayCanvasParams>(
                params._avatarTintParams, config->_notifyYourTurnAndDisturberParams, params._gameplayViewLogicParams,
                params._cardSuspendMoveEmulatorParams),
            std::make_shared<const Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus>(),
            deps._soundManager.Get(), deps._debugVisualizerFactory.Get()));

    deps._debugVisualizerFactory->AttachTo(
        this, std::make_shared<const Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory::Context>(
                  params._debugVisualizerParams));

    // Built before the menu context, which takes a bare pointer to it.
    _supportedVersionChecker = std::make_shared<Net::SupportedVersionChecker>();
    _supportedVersionChecker->AttachTo(this,
                                       std::make_shared<const Net::SupportedVersionChecker::Context>(&serverClient));

#if ZUZEZ_DEVELOPER_BUILD
    // Needs a developer build, the editor and the flag together. The Params fields behind it exist
    // only in developer builds, so the code that reads them is compiled only there.
    const bool localRewards = Platform::Application::IsEditor() && params.testDailyRewardsLocal;
#else
    const bool localRewards = false;
#endif
    if (localRewards) {
#if ZUZEZ_DEVELOPER_BUILD
        std::vector<Features::DailyRewards::RewardAmount> amounts;
        for (int amount : params.testRewards)
            amounts.emplace_back(amount);
        dailyRewards = std::make_shared<Features::DailyRewards::MemoryDailyRewards>(amounts, params.currentDay,
                                                                                    params.isClaimedReward);
#endif
    } else {
        dailyRewards = std::make_shared<Features::DailyRewards::NetDailyRewards>(
            std::make_shared<Features::DailyRewards::Core::NetDailyRewardsCore>(api), api, *netConfig);
    }
    using UI::Popups::PopupExtensions;
    using Guard = UI::Popups::IPopup::SinglePopupGuardDecorator;
    // These three handles are made once and used twice, bare in the group and wrapped in guards
    // below, so both sides refer to the same objects. The profile popup gets no guard here but is
    // still listed in the group.
    auto review = PopupExtensions::Handle(*deps.reviewPopup);
    auto daily = PopupExtensions::Handle(*deps.dailyRewardsPopup);
    auto board = PopupExtensions::Handle(*deps.leaderBoardPopup);
    popupGroup = std::make_shared<std::vector<UI::Popups::PopupPtr>>(
        std::vector<UI::Popups::PopupPtr>{review, daily, board, PopupExtensions::Handle(*deps._popupProfile)});
    // The layers go on from the inside out: the source, then the money update, then the review
    // popup. The member ends up pointing at the outermost one, so both steps must come before the
    // start-up feature and the rewards popup receive it; handed out earlier, it would bypass the
    // layers.
    dailyRewards = std::make_shared<Features::DailyRewards::UpdateSelfMoneyDailyRewards>(dailyRewards, selfMoney);
    // The open delay wraps the guard, so the guard is reached after the delay. The review uses the
    // Wait strategy where the menu's popups use Abort, and the token ties the layer to the root's
    // lifetime.
    dailyRewards = std::make_shared<Features::DailyRewards::ReviewPopupDailyRewards>(
        dailyRewards,
        PopupExtensions::WithOpenDelay(PopupExtensions::WithSinglePopupGuard(review, popupGroup, Guard::Strategy::Wait),
                                       5),
        DestroyCancellationToken());

#if ZUZEZ_DEVELOPER_BUILD
    // The same rule as for the rewards: outside a developer build this is a constant false and the
    // networked leaderboard is used.
    const bool localLeaderBoard = Platform::Application::IsEditor() && params.testLeaderBoardLocal;
#else
    const bool localLeaderBoard = false;
#endif
    if (localLeaderBoard)
        leaderBoard = std::make_shared<Features::LeaderBoards::FakeLeaderBoard>(account);
    else
        leaderBoard = std::make_shared<Features::LeaderBoards::NetLeaderBoard>(api, *netConfig);

    // The menu's popups hide the banner while open, and never open over another popup of the group.
    auto guardedDaily = PopupExtensions::WithSinglePopupGuard(
        PopupExtensions::WithHideBanner(daily, adManager.Banner()), popupGroup, Guard::Strategy::Abort);
    // As for the daily rewards above, the guard is the outer layer, so it decides on opening
    // before the banner layer is reached. The guarded daily popup also goes to the start-up
    // feature, which thereby obeys the same one-popup rule as the menu.
    auto guardedLeaderboard = PopupExtensions::WithSinglePopupGuard(
        PopupExtensions::WithHideBanner(board, adManager.Banner()), popupGroup, Guard::Strategy::Abort);

    // Takes the guarded popups and bare pointers to the version checker and the ad manager, so it
    // has to follow the steps that produce them.
    EnsureNotNull(params._menuCanvas.Get())
        ->SetContext(std::make_shared<const ::Canvas::MenuCanvas::Context>(
            account, api, guardedDaily, guardedLeaderboard, std::make_shared<ErrorPopup>(deps._flowErrorPopup), avatars,
            std::make_shared<const UI::Money::MoneyHeapWithText::Context>(selfMoney), moneyFlow,
            params._serverClientContext->NotifyPopup(),
            UI::Popups::PopupExtensions::Handle(*deps._suggestUpdateGamePopup), _supportedVersionChecker.get(),
            &adManager));

    auth.AttachTo(this, std::make_shared<const Services::Net::Auths::Auth::Context>(api, netConfig, _availableBets));

    deps._notifyDairyRewardPopup->SetContext(
        std::make_shared<const UI::Popups::DailyReward::NotifyDairyRewardPopup::Context>(deps._tinting.Get()));
    deps._dairyRewardedPopup->SetContext(
        std::make_shared<const Popups::DailyReward::DairyRewardedPopup::Context>(deps._tinting.Get()));
    deps._popupProfile->SetContext(std::make_shared<const Popups::PopupProfile::Context>(
        api, account, avatars,
        std::make_shared<UI::Popups::PopupWithResultHandle<Features::UI::Popups::SignIn::SignInPopup>>(
            deps.signInPopup),
        std::make_shared<UI::Popups::PopupWithResultHandle<Features::UI::Popups::SignUp::SignUpPopup>>(
            deps.signUpPopup),
        params._serverClientContext->NotifyPopup()));
    deps._reportPopup->SetContext(std::make_shared<const Popups::ReportPopup::Context>(api));
    deps._suggestRewardAdPopup->SetContext(std::make_shared<const Popups::SuggestRewardAdPopup::Context>());

    // Attached once the screens have their contexts, since the node tree reaches them through the
    // switcher.
    deps._screenSwitcher->AttachTo(this, std::make_shared<const Screens::ScreenSwitcher::Context>());

    // A local is enough here: the hub is used for this one call and goes at the end of the method.
    Services::CrashReporting::CrashReportingHub crashReporting;
    crashReporting.Initialize();

    auto gameplay = params._gameplayCanvas;
    // Looks the screen up when called, through a copied Ref, so a gameplay screen that is gone
    // gives no id instead of leaving a stale pointer in use.
    auto lastLeftGame = [gameplay]() -> std::optional<std::int32_t> {
        auto* screen = gameplay.Get();
        return screen ? screen->LastLeftOnlineGameId() : std::nullopt;
    };
    // Auto start is first in the list and the rewards popup second, behind a start delay of 4.0f.
    // The player id is passed as a function so that it is read when the feature asks for it and
    // not while the account service has only just been attached.
    startUpFeatures = std::make_shared<Features::OnStart::SeveralStartUpFeature>(
        std::vector<std::shared_ptr<Features::OnStart::IStartUpFeature>>{
            std::make_shared<Features::OnStart::AutoStartGame>(
                deps._screenSwitcher.Get(), searchArgs, api, sessionEnemies, lastLeftGame,
                [auth = deps.auth] { return auth->PlayerInfo().ID().Int(); }),
            std::make_shared<Features::OnStart::DelayedStartUpFeature>(
                std::make_shared<Features::OnStart::OpenRewardsStartUpFeature>(dailyRewards, guardedDaily, deps.auth),
                4.0f)});
    // Starts before the Construct calls below, so a start-up feature must not rely on those
    // components at once; the delay in front of the rewards feature leaves room for them. The
    // token ties the run to the root's lifetime.
    startUpFeatures->Run(DestroyCancellationToken());

    using namespace Features::UI::Popups::Review::StoreConfigs;
    // The cache sits around the file reader and is prewarmed here, before the review popup
    // receives the same object at the end.
    storeConfig = std::make_shared<CachedStoreConfig>(std::make_shared<AssetFileStoreConfig>());
    StoreConfigExtensions::Prewarm(*storeConfig);

    deps.statistics->Construct(account);
    deps._avatarLoader->Construct(account);
    deps.signUpPopup->Construct(account, selfName);
    deps.signInPopup->Construct(account);
    deps._adLoadScreen->Construct(api);
    // Gets the outermost daily-rewards layer, so a claim made in the popup passes through the
    // review and money layers on its way to the source.
    deps.dailyRewardsPopup->Construct(dailyRewards, deps._serverClient);
    deps.leaderBoardPopup->Construct(leaderBoard, deps.auth, deps._adLoadScreen, deps._avatarLoader);
    deps.reviewPopup->Construct(storeConfig);
}

} // namespace Root
