/*
 * Declares what the root is given and what it keeps. Config, dependencies and Params come in
 * through the constructor; Initialize turns them into the private members, and the getters show
 * the results afterwards. The members own the plain objects to which several screens hold bare
 * pointers, so they have to last as long as those screens. Scene components are held through Ref
 * instead and belong to the scene.
 */
#pragma once
// The composition root: the one scene component that builds every service, gives every screen and popup its
// dependencies and starts the start-up features, once, in a fixed order, on its first frame. Every other
// component of the scene exists before; the root makes only plain objects and connects them. Destroying it
// disposes the node tree below it (reward-ad offer, visualizer factory, version checker, account service,
// screen switcher and through it every screen).
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPopup.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Common/System/TypeName.h"
#include "Framework/Config/RootConfig.h"
#include "Framework/Config/RootDependencies.h"
#include "Framework/Config/RootReactiveState.h"
#include "Framework/Nodes/RootNode.h"
#include "Framework/ReactiveTriggers/ReactiveTrigger.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/DebugVisualizer.h"
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViewLogic.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/Config/AbstractNetConfigObject.h"
#include "Scripts/Services/Net/ServerClient.h"

namespace Platform::Audio {
// A declared name is enough for the Ref and shared_ptr members below. Types of which a nested type
// is used here, such as ServerClient::Context, or which are held by value, such as the params
// structs, need their whole header above.
class AudioSource;
}
namespace Platform::UI {
class RectTransform;
}
namespace UI::Money {
class MoneyFlow;
}
class GameStatistics;
namespace Ad {
class AbstractAdManager;
}
namespace Services::Ad {
class ScreenAdaptationAds;
}
namespace Miscs {
class DelaySliders;
class Tinting;
} // namespace Miscs
namespace Screens {
class ScreenSwitcher;
}
namespace Popups {
class PopupProfile;
class NotifyPopup;
class SuggestUpdateGamePopup;
class SuggestRewardAdPopup;
class ReportPopup;
} // namespace Popups
namespace Popups::DailyReward {
class DairyRewardedPopup;
}
namespace UI::Popups::DailyReward {
class NotifyDairyRewardPopup;
}
namespace Features::UI::Popups::SignIn {
class SignInPopup;
}
namespace Features::UI::Popups::SignUp {
class SignUpPopup;
}
namespace UI::Ads {
class AdLoadScreen;
}
namespace Bots {
class BotConfigDelayment;
}
namespace Canvas {
// This namespace is a different one from Screens::Canvas; the code below writes it as ::Canvas to
// keep the two apart.
class GameplayCanvas;
class MenuCanvas;
class SinglePlayerLobbyCanvas;
} // namespace Canvas
namespace Screens::Canvas {
class SearchPlayerCanvas;
}
namespace Screens::Canvas::MultiplayerLobby {
class MultiplayerLobbyCanvas;
class RewardAdPopupPM;
} // namespace Screens::Canvas::MultiplayerLobby
namespace Net {
class SupportedVersionChecker;
}
namespace Features::OnStart {
class IStartUpFeature;
}
namespace Features::DailyRewards {
class IDailyRewards;
}
namespace Features::LeaderBoards {
class ILeaderBoard;
}
namespace Features::MoneyBalance {
class SelfMoney;
}
namespace Screens::Canvas::MultiplayerSearch::Args {
class StoredSearchArgs;
}
namespace Screens::Canvas::Gameplay::SessionEnemies {
class StoredSessionEnemies;
}
namespace Services::Net::Auths {
class SelfName;
}
namespace Features::UI::Popups::Review::StoreConfigs {
class IStoreConfig;
}
namespace Features::UI::Popups::Review {
class ReviewPopup;
}
namespace Features::UI::Popups::FlowError {
class FlowErrorPopup;
}
namespace UI::Popups {
class IPopup;
}
class BotFactory;
namespace Avatars {
class AvatarLoader;
}
namespace Sound {
class SoundManager;
}

namespace Root {

// Which endpoint configuration the app talks to.
enum class ZuzezRootMode { Local = 0, Develop = 1 };

// Carries both endpoint configurations side by side; the mode in Params decides during Initialize
// which one is used.
class ZuzezRootConfig final : public Tolvix::Framework::Config::RootConfig {
public:
    // Handed on to the gameplay screen with its other params.
    Gameplay::NotifyYourTurnAndDisturberParams _notifyYourTurnAndDisturberParams;
    std::shared_ptr<AbstractNetConfigObject> localNetConfig;
    std::shared_ptr<AbstractNetConfigObject> developNetConfig;

    // Any mode but the two fails with ArgumentOutOfRangeException naming "mode".
    std::shared_ptr<AbstractNetConfigObject> NetConfig(ZuzezRootMode mode) const;
};

// The scene components the root needs, in the order of the null check.
class ZuzezRootDependencies final : public Tolvix::Framework::Config::RootDependencies {
public:
    Platform::Ref<Platform::Audio::AudioSource> _masterAudioSource;
    Platform::Ref<UI::Money::MoneyFlow> _moneyFlow;
    // Initialize makes an INetApi Ref of it, and that is the form in which the online screens
    // receive it.
    Platform::Ref<Services::Net::ServerClient> _serverClient;
    Platform::Ref<BotFactory> _botProvider;
    Platform::Ref<GameStatistics> statistics;
    // Given to the contexts as IAuth, and also attached below the root as a node during
    // Initialize.
    Platform::Ref<Services::Net::Auths::Auth> auth;
    Platform::Ref<UI::Ads::AdLoadScreen> _adLoadScreen;
    Platform::Ref<Ad::AbstractAdManager> adManager;
    Platform::Ref<Miscs::DelaySliders> _delaySliders;
    Platform::Ref<Screens::ScreenSwitcher> _screenSwitcher;
    Platform::Ref<Miscs::Tinting> _tinting;
    Platform::Ref<Avatars::AvatarLoader> _avatarLoader;
    Platform::Ref<Sound::SoundManager> _soundManager;
    Platform::Ref<Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory> _debugVisualizerFactory;
    Platform::Ref<Popups::PopupProfile> _popupProfile;
    // Goes to the gameplay screen alone; the reward-ad offer, the menu and the profile use the
    // notify popup of the server client's context.
    Platform::Ref<Popups::NotifyPopup> _gameplayNotifyPopup;
    Platform::Ref<Popups::SuggestUpdateGamePopup> _suggestUpdateGamePopup;
    Platform::Ref<Popups::SuggestRewardAdPopup> _suggestRewardAdPopup;
    Platform::Ref<Features::UI::Popups::SignIn::SignInPopup> signInPopup;
    Platform::Ref<Features::UI::Popups::SignUp::SignUpPopup> signUpPopup;
    Platform::Ref<UI::Popups::DailyReward::NotifyDairyRewardPopup> _notifyDairyRewardPopup;
    Platform::Ref<Popups::DailyReward::DairyRewardedPopup> _dairyRewardedPopup;
    Platform::Ref<Features::UI::Popups::RewardDaily::DailyRewardsPopup> dailyRewardsPopup;
    Platform::Ref<Features::UI::Popups::FlowError::FlowErrorPopup> _flowErrorPopup;
    Platform::Ref<Popups::ReportPopup> _reportPopup;
    Platform::Ref<Features::UI::Popups::Review::ReviewPopup> reviewPopup;
    Platform::Ref<Features::UI::Popups::LeaderBoard::LeaderBoardPopup> leaderBoardPopup;

    // The ad manager, or the null-reference error of a missing one.
    Ad::AbstractAdManager& AdManager() const;

    // Names the 27 fields above in the same order. A new Ref field has to be added here as well to
    // take part in the null check.
    ZUZEZ_DEPENDENCY_FIELDS("Root.ZuzezRootDependencies", RootDependencies, _masterAudioSource, _moneyFlow,
                            _serverClient, _botProvider, statistics, auth, _adLoadScreen, adManager, _delaySliders,
                            _screenSwitcher, _tinting, _avatarLoader, _soundManager, _debugVisualizerFactory,
                            _popupProfile, _gameplayNotifyPopup, _suggestUpdateGamePopup, _suggestRewardAdPopup,
                            signInPopup, signUpPopup, _notifyDairyRewardPopup, _dairyRewardedPopup, dailyRewardsPopup,
                            _flowErrorPopup, _reportPopup, reviewPopup, leaderBoardPopup)
};

// Empty, and ignored by Initialize; it fills the third type parameter of the RootNode template.
class ZuzezRootReactiveState final : public Tolvix::Framework::Config::RootReactiveState {};

class ZuzezRootNode final
    : public Tolvix::Framework::Nodes::RootNode<ZuzezRootConfig, ZuzezRootDependencies, ZuzezRootReactiveState> {
public:
    using Mode = ZuzezRootMode;

    // The values the scene sets on the root.
    struct Params {
        // Passed to NetConfig, so the default picks localNetConfig.
        Mode mode = Mode::Local;
        int targetFramerate = 60;
        // The five canvases are not in the dependency list. Initialize checks each one just before
        // giving it its context, and a missing one stops the wiring there.
        Platform::Ref<Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas> _multiplayerLobbyCanvas;
        Platform::Ref<::Canvas::MenuCanvas> _menuCanvas;
        Platform::Ref<::Canvas::GameplayCanvas> _gameplayCanvas;
        Platform::Ref<Screens::Canvas::SearchPlayerCanvas> _searchPlayerCanvas;
        Platform::Ref<::Canvas::SinglePlayerLobbyCanvas> _singlePlayerLobbyCanvas;
        // May hold empty entries, which Initialize skips.
        std::vector<Platform::Ref<Platform::UI::RectTransform>> adaptiveScreens;
        Platform::Ref<Services::Ad::ScreenAdaptationAds> screenAdaptationAds;
        // Must be set: Initialize takes from it the notify popup for the reward-ad offer, the menu
        // and the profile.
        std::shared_ptr<Services::Net::ServerClient::Context> _serverClientContext;
        // Must be set: it gives the sliders and the bots their think delay, and the bots their
        // delay between throws.
        std::shared_ptr<Bots::BotConfigDelayment> _botConfigDelayment;
        Gameplay::TableViewPlayer::AvatarTintParams _avatarTintParams;
        Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params _cardSuspendMoveEmulatorParams;
        Gameplay::ViewLogic::GameplayViewLogicParams _gameplayViewLogicParams;
        Gameplay::GameplayAdapter::Debugging::DebugVisualizerParams _debugVisualizerParams;
#if ZUZEZ_DEVELOPER_BUILD
        // Inside the editor only: in-memory daily rewards and a generated leaderboard.
        bool testDailyRewardsLocal = false;
        // This and the next two values are read only when the local rewards are on. Each entry of
        // testRewards becomes one reward, so the default makes seven, from 100 to 700.
        int currentDay = 0;
        bool isClaimedReward = false;
        std::vector<int> testRewards{100, 200, 300, 400, 500, 600, 700};
        bool testLeaderBoardLocal = false;
#endif
    };

    // Takes `params` by value and keeps it, because Initialize reads it later.
    ZuzezRootNode(std::shared_ptr<ZuzezRootConfig> config, std::shared_ptr<ZuzezRootDependencies> dependencies,
                  Params params);
    ~ZuzezRootNode() override;

    ZUZEZ_CONTEXTFUL_NAME("Root.ZuzezRootNode")
    // Before every other component of the scene: the services it wires (the server client's first online
    // count, the screens) must have their dependencies on their own first frame.
    int ExecutionOrder() const noexcept override { return -1000; }

    void Initialize(std::shared_ptr<ZuzezRootConfig> config, std::shared_ptr<ZuzezRootDependencies> dependencies,
                    std::shared_ptr<ZuzezRootReactiveState> reactiveState) override;

    // What Initialize built, for the scene's developer tools and the tests.
    const std::shared_ptr<AbstractNetConfigObject>& NetConfig() const noexcept { return netConfig; }
    // The outermost layer, with the money update and the review popup around the source; null
    // until Initialize has built it.
    const std::shared_ptr<Features::DailyRewards::IDailyRewards>& DailyRewards() const noexcept { return dailyRewards; }
    const std::shared_ptr<Features::LeaderBoards::ILeaderBoard>& LeaderBoard() const noexcept { return leaderBoard; }
    // The root keeps ownership, so the pointer is good only while the root lives; it is null
    // before Initialize has made the checker.
    Net::SupportedVersionChecker* SupportedVersionChecker() const noexcept { return _supportedVersionChecker.get(); }
    Screens::Canvas::MultiplayerLobby::RewardAdPopupPM* RewardAdOffer() const noexcept { return rewardAdPopup.get(); }

private:
    Params params;
    std::shared_ptr<AbstractNetConfigObject> netConfig;
    // Kept here because the lobby holds only a bare pointer to it; the auto-start feature shares
    // ownership.
    std::shared_ptr<Screens::Canvas::MultiplayerSearch::Args::StoredSearchArgs> searchArgs;
    // The search screen holds a bare pointer to it in the same way.
    std::shared_ptr<Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies> sessionEnemies;
    std::shared_ptr<Services::Net::Auths::SelfName> selfName;
    std::shared_ptr<Features::MoneyBalance::SelfMoney> selfMoney;
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> _availableBets;
    // The menu holds a bare pointer to this one and the lobby one to the reward-ad offer below, so
    // neither may be reset while those screens are in use.
    std::shared_ptr<Net::SupportedVersionChecker> _supportedVersionChecker;
    std::shared_ptr<Screens::Canvas::MultiplayerLobby::RewardAdPopupPM> rewardAdPopup;
    // Built up in steps during Initialize: first the source, then two decorators, each assigned
    // back to this member.
    std::shared_ptr<Features::DailyRewards::IDailyRewards> dailyRewards;
    std::shared_ptr<Features::LeaderBoards::ILeaderBoard> leaderBoard;
    // Held so that the features outlive the method that starts them.
    std::shared_ptr<Features::OnStart::IStartUpFeature> startUpFeatures;
    std::shared_ptr<Features::UI::Popups::Review::StoreConfigs::IStoreConfig> storeConfig;
    // The popups of which one at a time may be open: review, daily rewards, leaderboard, profile.
    std::shared_ptr<std::vector<std::shared_ptr<::UI::Popups::IPopup>>> popupGroup;
    // The lobby holds its address, so the trigger must stay in place for as long as the lobby may
    // use it.
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger _requestRedrawCanvas;
    // Declared after the trigger, so it is destroyed before it.
    System::Subscription redrawCanvas;
};

} // namespace Root

ZUZEZ_TYPE_NAME(Root::ZuzezRootNode, "Root.ZuzezRootNode");
