/*
 * Builds the whole game scene in code and hands it to one root node. Services come first, then the
 * screens and the popups over them, and each piece is noted as a reference in the shared
 * dependencies or in the root's parameters. The root component is added last, when both are
 * filled, because it receives them in its constructor. The network services have a function of
 * their own so that the daily-rewards harness can use the same ones. The options may replace the
 * network factories, choose the mode and add the developer channel.
 */
#include "App/Scene/GameScene.h"

#include "App/Scene/DeveloperChannel.h"
#include "App/Scene/GameTable.h"
#include "App/Scene/SceneValues.h"
#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"
#include "Features/UI/Popups/Review/ReviewPopup.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "Platform/Audio/Audio.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Avatars/AvatarLoader.h"
#include "Scripts/Bots/BotConfigDelayment.h"
#include "Scripts/Factories/BotFactory.h"
#include "Scripts/Miscs/DelaySliders.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Root/ZuzezRootNode.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Ad/AdManagerDecorators.h"
#include "Scripts/Services/Ad/SdkAdapters.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/Config/StoredNetConfig.h"
#include "Scripts/Services/Notification/NotificationManager.h"
#include "Scripts/Services/Storage/SettingsNotices.h"
#include "Scripts/Sound/SoundPlayer.h"
#include "Scripts/Sound/TableSounds.h"
#include "Scripts/UI/Ads/AdLoadScreen.h"
#include "Scripts/UI/Money/MoneyFlow.h"
#include "Scripts/UI/Popups/DailyReward/DailyRewardNoticePopups.h"
#include "Scripts/UI/Popups/EnemyProfilePopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/RateUsPopup.h"
#include "Scripts/UI/Popups/ReportPopup.h"
#include "Scripts/UI/Popups/SuggestRewardAdPopup.h"
#include "Scripts/UI/Popups/SuggestUpdateGamePopup.h"

namespace App {

namespace {

namespace DC = Platform::UI::DefaultControls;
using Platform::RefOf;

// The given endpoints go into a StoredNetConfig, the same type the daily-rewards harness uses, so
// both modes' configs are made in one way and differ only in their values.
std::shared_ptr<AbstractNetConfigObject> Stored(const SceneValues::Endpoints& endpoints) {
    return std::make_shared<Services::Net::Config::StoredNetConfig>(endpoints.gameServer, endpoints.avatarServer,
                                                                    endpoints.httpApi);
}

// The bot-timing panel of the developers, each slider under its value.
struct DelaySlidersLayout {
    static constexpr Platform::Vector2 size{600, 300};
    // Each value's text stands 50 above its slider: 110 over 60, and -30 over -80. With a height
    // of 300 the panel reaches from -150 to 150, so all four centres lie inside it.
    static constexpr Platform::Vector2 minAt{0, 60}, maxAt{0, -80};
    static constexpr Platform::Vector2 minTextAt{0, 110}, maxTextAt{0, -30};
    static constexpr int textFont = 28;
};

// Hidden in the game.
Miscs::DelaySliders& BuildDelaySliders(Platform::SceneObject& parent) {
    using Place = DelaySlidersLayout;
    auto& panel = DC::CreateRect(parent, "BotDelays", {}, Place::size);
    auto& minSlider = DC::CreateSlider(panel, "Min", Place::minAt);
    auto& maxSlider = DC::CreateSlider(panel, "Max", Place::maxAt);
    // Both sliders get the same range, 0 to 10, so the smallest and the largest delay can be set
    // to equal values.
    for (auto* slider : {&minSlider, &maxSlider}) {
        slider->SetMinValue(0);
        slider->SetMaxValue(10);
    }
    auto& minText = DC::CreateText(panel, "MinText", "", Place::textFont, Place::minTextAt);
    auto& maxText = DC::CreateText(panel, "MaxText", "", Place::textFont, Place::maxTextAt);
    // The component gets pointers to the sliders and texts, which are children of the panel it
    // sits on, so they share one place in the scene's tree.
    auto& sliders = panel.AddComponent<Miscs::DelaySliders>(
        Miscs::DelaySliders::Params{&minSlider, &maxSlider, &minText, &maxText});
    // The panel is switched off after everything on it is complete. The returned component can
    // still be handed to the root, which gets a valid reference although nothing is shown.
    panel.SetActive(false);
    return sliders;
}

// The image starts clear and covers its whole parent; the Tinting component is put on the image's
// own object, beside the graphic it belongs to.
Miscs::Tinting& BuildTinting(Platform::SceneObject& parent) {
    auto& image = DC::CreateImage(parent, "Tinting", Platform::Rendering::Color::Clear());
    image.GameObject().GetRectTransform()->Stretch();
    return image.GameObject().AddComponent<Miscs::Tinting>();
}

// The card table's sound effects, on a source of their own.
Sound::SoundManager& BuildTableSounds(Platform::Scene& scene) {
    auto& object = scene.CreateObject("TableSounds");
    // The source, the player and the manager share one object, in that order: the source is there
    // before the player is added, and the player has its sounds before the manager is.
    object.AddComponent<Platform::Audio::AudioSource>();
    auto& player = object.AddComponent<Sound::SoundPlayer>();
    // Throws come as a ready set of sounds, while the other two are lists of a single one.
    player.throws = Sound::TableSounds::Throws();
    player.freed = {Sound::TableSounds::Freed()};
    player.sent = {Sound::TableSounds::Deal()};
    return object.AddComponent<Sound::SoundManager>();
}

// The ad stack over the platform's ad SDK (the labelled placeholder on this desktop): every call logged,
// rewarded shows reported, units kept loaded, the adaptive screens lifted above the banner.
struct Ads {
    // Two ends of one chain: the root's dependencies and the ad load screen use the outermost
    // layer, while the adaptation layer is also needed by itself, to be given the screens it
    // moves.
    Services::Ad::LogAds& outer;
    Services::Ad::ScreenAdaptationAds& screenAdaptation;
};
// Each layer wraps the one made just before it, so a call made on the result passes through
// logging, analytics, automatic loading and screen adaptation before it reaches the SDK. Changing
// the order of construction changes what each layer sees: the log, being outermost, sees the calls
// the game makes.
Ads BuildAds(Platform::Scene& scene) {
    auto& object = scene.CreateObject("Ads");
    auto& sdk = Services::Ad::SdkAdManager::Create(object);
    auto& adaptation = object.AddComponent<Services::Ad::ScreenAdaptationAds>(&sdk);
    auto& autoLoad = object.AddComponent<Services::Ad::AutoLoadAds>(&adaptation);
    auto& analytics = object.AddComponent<Services::Ad::AnalyticAds>(&autoLoad);
    auto& log = object.AddComponent<Services::Ad::LogAds>(&analytics);
    return {log, adaptation};
}

} // namespace

// Puts the server client and the account on one "Services" object and returns both with it, so
// that callers can add further services there. Neither is connected yet: the harness attaches the
// account itself, and the game passes the client's context on to the root.
NetServices BuildNetServices(Platform::Scene& scene, const SceneOptions& options) {
    auto& object = scene.CreateObject("Services");
    Services::Net::ServerClient::Params clientParams;
    // The factories come straight from the options, which lets a test put its own socket and HTTP
    // client under the real server client.
    clientParams.webSocketFactory = options.webSocketFactory;
    clientParams.httpClientFactory = options.httpClientFactory;
    auto& serverClient = object.AddComponent<Services::Net::ServerClient>(std::move(clientParams));
    return {object, serverClient, object.AddComponent<Services::Net::Auths::Auth>()};
}

// The order of the steps below follows what each needs: a builder that takes another object's
// reference or address runs after that object exists. The scene owns the objects; the dependencies
// and parameters hold references to them.
Root::ZuzezRootNode& BuildGameScene(Platform::Scene& scene, const SceneOptions& options) {
    auto deps = std::make_shared<Root::ZuzezRootDependencies>();

    // Services: scene components outside the node tree.
    auto [services, serverClient, auth] = BuildNetServices(scene, options);
    deps->_serverClient = RefOf(&serverClient);
    deps->auth = RefOf(&auth);
    deps->statistics = RefOf(&services.AddComponent<GameStatistics>());
    // Built before the interface because the ad load screen takes the outer layer as an argument,
    // and the root's parameters take the adaptation layer.
    auto ads = BuildAds(scene);
    deps->adManager = RefOf<Ad::AbstractAdManager>(&ads.outer);
    // Made ahead of the avatar loader, which is given its address as the source for bots'
    // pictures.
    auto& bots = services.AddComponent<BotFactory>();
    deps->_botProvider = RefOf(&bots);
    deps->_avatarLoader =
        RefOf(&services.AddComponent<Avatars::AvatarLoader>(Avatars::AvatarLoader::EndpointsOf(serverClient), &bots));
    // Takes its settings here but goes into neither the dependencies nor the parameters; it lives
    // on as a component of the services object.
    auto& notifications = services.AddComponent<Notification::NotificationManager>();
    notifications.retentionBackReminderDelay.hours = SceneValues::retentionReminderHours;
    // The first reminder of the next reward and its repeats share one constant, so changing it
    // moves both.
    notifications.offsetNotifyNextReward.hours = SceneValues::nextRewardReminderHours;
    notifications.repeatNotifyNextReward.hours = SceneValues::nextRewardReminderHours;
    deps->_soundManager = RefOf(&BuildTableSounds(scene));
    deps->_debugVisualizerFactory =
        RefOf(&scene.CreateObject("DebugVisualizers")
                   .AddComponent<Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory>());
    deps->_masterAudioSource = RefOf(&scene.CreateObject("MasterAudio").AddComponent<Platform::Audio::AudioSource>());

    // The screens, the popups over them, the dimmer and the coins above everything.
    auto& canvas = DC::CreateCanvas(scene, "Canvas").GameObject();
    // The screens get a parent of their own, stretched over the canvas; the dimmer and the popups
    // are created after it, as later children of the same canvas, so they lie over the screens.
    auto& screens = DC::CreateRect(canvas, "Screens");
    screens.GetRectTransform()->Stretch();
    auto& switcher = screens.AddComponent<Screens::ScreenSwitcher>();
    auto& menu = Canvas::MenuCanvas::Build(screens, SceneValues::privacyPolicyUrl);
    auto& singlePlayerLobby = Canvas::SinglePlayerLobbyCanvas::Build(screens);
    auto& multiplayerLobby = Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas::Build(screens);
    auto& search = Screens::Canvas::SearchPlayerCanvas::Build(screens);
    // The table is passed in as a function, and the gameplay screen's builder decides when to call
    // it and where the table goes.
    auto& gameplay = Canvas::GameplayCanvas::Build(screens, BuildGameTable);
    // Unlike the other screens, it is not passed to the root and is not among the adaptive
    // screens; no reference to it is kept here.
    Screens::Canvas::NoInternetConnectionCanvas::Build(screens);
    deps->_screenSwitcher = RefOf(&switcher);

    deps->_delaySliders = RefOf(&BuildDelaySliders(canvas));
    deps->_tinting = RefOf(&BuildTinting(canvas));
    auto& popups = DC::CreateRect(canvas, "Popups");
    popups.GetRectTransform()->Stretch();
    deps->reviewPopup = RefOf(&Features::UI::Popups::Review::ReviewPopup::Create(popups));
    deps->_flowErrorPopup = RefOf(&Features::UI::Popups::FlowError::FlowErrorPopup::Create(popups));
    deps->dailyRewardsPopup = RefOf(&Features::UI::Popups::RewardDaily::DailyRewardsPopup::Create(popups));
    deps->leaderBoardPopup = RefOf(&Features::UI::Popups::LeaderBoard::LeaderBoardPopup::Create(popups));
    deps->_suggestUpdateGamePopup = RefOf(&Popups::SuggestUpdateGamePopup::Build(popups));
    deps->_suggestRewardAdPopup = RefOf(&Popups::SuggestRewardAdPopup::Build(popups));
    // The report popup is kept in a variable because two places need it: the dependencies, and the
    // opponent's profile popup built next.
    auto& reportPopup = Popups::ReportPopup::Build(popups);
    deps->_reportPopup = RefOf(&reportPopup);
    // A tap on an opponent's seat opens it; its report button leads to the report popup above.
    Popups::EnemyProfilePopup::Build(popups, reportPopup);
    deps->_adLoadScreen = RefOf(&UI::Ads::AdLoadScreen::Build(popups, ads.outer));
    // The own profile slides over the menu, inside it; it opens these two over itself.
    deps->_popupProfile = menu.Scene().popupProfile;
    deps->signInPopup = RefOf(&Features::UI::Popups::SignIn::SignInPopup::Create(popups));
    deps->signUpPopup = RefOf(&Features::UI::Popups::SignUp::SignUpPopup::Create(popups));
    deps->_notifyDairyRewardPopup = RefOf(&UI::Popups::DailyReward::NotifyDairyRewardPopup::Build(popups));
    deps->_dairyRewardedPopup = RefOf(&Popups::DailyReward::DairyRewardedPopup::Build(popups));
    RateUsPopup::Build(popups);
    using Edge = Popups::NotifyPopup::Placement::Edge;
    // The menu's toasts stand at the top, or above the banner while a popup fills the middle and top.
    auto& menuToasts = Popups::NotifyPopup::Build(
        canvas, {{Edge::Top, SceneValues::menuToastFromTop}, {Edge::Bottom, SceneValues::menuToastFromBottom}});
    // What the settings store cannot do this session reaches the player, not only the log.
    scene.CreateObject("SettingsNotices")
        .AddComponent<Services::Storage::SettingsNotices>(Platform::Ref<UI::Popups::INotifyPopup>(RefOf(&menuToasts)));
    // The game's toasts stand just above my hand, clear of the seats along the top; while a popup or dialog
    // is open over that place, at the top edge above it.
    deps->_gameplayNotifyPopup =
        RefOf(&Popups::NotifyPopup::Build(canvas, {{Edge::Bottom, SceneValues::gameplayToastFromBottom},
                                                   {Edge::Top, SceneValues::gameplayToastFromTop}}));

    // The coins get a canvas of their own rather than a place on the main one, so their position
    // above the screens, popups and toasts does not depend on the order in which those are
    // created.
    auto& coins = DC::CreateCanvas(scene, "Coins", 100).GameObject();
    deps->_moneyFlow = RefOf(&coins.AddComponent<UI::Money::MoneyFlow>());

    // Holds the settings of both server modes side by side; this function fills in both and leaves
    // the choice between them to the root.
    auto config = std::make_shared<Root::ZuzezRootConfig>();
    config->localNetConfig = Stored(SceneValues::local);
    config->developNetConfig = Stored(SceneValues::develop);
    config->_notifyYourTurnAndDisturberParams._disturbAudio = Sound::TableSounds::Chime();

    Root::ZuzezRootNode::Params params;
    // The mode is overwritten only when the options name one; otherwise the default in Params
    // stays in force.
    if (options.mode) params.mode = *options.mode;
    params.targetFramerate = SceneValues::targetFramerate;
    params._menuCanvas = RefOf(&menu);
    params._singlePlayerLobbyCanvas = RefOf(&singlePlayerLobby);
    params._multiplayerLobbyCanvas = RefOf(&multiplayerLobby);
    params._searchPlayerCanvas = RefOf(&search);
    params._gameplayCanvas = RefOf(&gameplay);
    params._avatarTintParams = SceneValues::avatarTint;
    params._cardSuspendMoveEmulatorParams = SceneValues::cardSuspendMove;
    params._gameplayViewLogicParams.delayBeforeLastPopupMoneyTransfer = SceneValues::delayBeforeLastPopupMoneyTransfer;
    params._debugVisualizerParams = SceneValues::debugVisualizer;
    params.screenAdaptationAds = RefOf(&ads.screenAdaptation);
    // The five screens whose rectangles are lifted above the banner. A new screen that must make
    // room for it has to be added here as well, since building it does not enlist it.
    params.adaptiveScreens = {
        RefOf(menu.GameObject().GetRectTransform()), RefOf(singlePlayerLobby.GameObject().GetRectTransform()),
        RefOf(multiplayerLobby.GameObject().GetRectTransform()), RefOf(search.GameObject().GetRectTransform()),
        RefOf(gameplay.GameObject().GetRectTransform())};
    // The server client was created before any popup existed, so what it needs from the interface
    // is gathered here and travels with the root's parameters. Its notices about a lost or
    // restored connection go to the menu's toasts, not to those of the card table.
    auto clientContext = std::make_shared<Services::Net::ServerClient::Context>();
    clientContext->notifyPopup = Platform::Ref<UI::Popups::INotifyPopup>(RefOf(&menuToasts));
    clientContext->messageConnectionLost = SceneValues::messageConnectionLost;
    clientContext->messageConnected = SceneValues::messageConnected;
    clientContext->auth = Platform::Ref<Services::Net::Auths::IAuth>(RefOf(&auth));
    params._serverClientContext = clientContext;
    // The bots' timing goes to the root, as the factory above has been given no context; the
    // developers' bot game, which has no root, sets the factory's context directly.
    params._botConfigDelayment = std::make_shared<Bots::BotConfigDelayment>();

    // The channel reads the scene through its own object, so it needs no reference to anything
    // built above, and nothing else here depends on it.
    if (options.developerChannel) scene.CreateObject("DeveloperChannel").AddComponent<DeveloperChannel>();

    auto& rootObject = scene.CreateObject("ZuzezRoot");
    // The config and dependencies are shared with the root, while the parameters are moved into it
    // and must not be read afterwards. Whatever the root needs has to be set before this call.
    return rootObject.AddComponent<Root::ZuzezRootNode>(config, deps, std::move(params));
}

} // namespace App
