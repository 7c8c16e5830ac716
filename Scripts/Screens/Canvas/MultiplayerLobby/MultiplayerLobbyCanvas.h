#pragma once
// Prepares an online game: table size, the two rule options and a bet on a slider of fixed steps, the
// balance, a rewarded ad for coins, and the search. A search starts only when the balance covers the bet and
// the app is connected; the table size and the bet come back on the next visit. The server can ban table
// sizes. A lost connection while the lobby is on show goes back to the screen below.
#include <array>
#include <memory>
#include <optional>

#include "Features/UI/Popups/RewardAd/IRewardAdPopup.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/ReactiveTriggers/IWriteonlyReactiveTrigger.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Features/MoneyBalance/ISelfMoney.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/Canvas/Args/SearchArgs/ISearchArgs.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/AdRewardVisualizer.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/PlayerCountOption/IPlayerCountOption.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/BetSlider.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneyHeapWithText.h"

namespace Screens::Canvas::MultiplayerLobby {

// The server client and the account are held weakly; the other pointers are to services and scene components
// that outlive the lobby.
struct MultiplayerLobbyCanvasContext final : Tolvix::Framework::Context::Record<MultiplayerLobbyCanvasContext> {
    Platform::Ref<INetApi> NetApi;
    MultiplayerSearch::Args::ISearchArgs* SearchArgs;
    Platform::Ref<Services::Net::Auths::IAuth> Auth;
    std::shared_ptr<Services::Net::ServerClient::IContext> ServerClientContext;
    std::shared_ptr<Features::MoneyBalance::ISelfMoney> SelfMoney;
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> AvailableBets;
    UI::Money::IMoneyFlow* MoneyFlow;
    Tolvix::Framework::ReactiveTriggers::IWriteonlyReactiveTrigger* RequestRedrawCanvas;
    Features::UI::Popups::RewardAd::IRewardAdPopup* RewardAdPopup;

    MultiplayerLobbyCanvasContext(Platform::Ref<INetApi> netApi, MultiplayerSearch::Args::ISearchArgs* searchArgs,
                                  Platform::Ref<Services::Net::Auths::IAuth> auth,
                                  std::shared_ptr<Services::Net::ServerClient::IContext> serverClientContext,
                                  std::shared_ptr<Features::MoneyBalance::ISelfMoney> selfMoney,
                                  std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> availableBets,
                                  UI::Money::IMoneyFlow* moneyFlow,
                                  Tolvix::Framework::ReactiveTriggers::IWriteonlyReactiveTrigger* requestRedrawCanvas,
                                  Features::UI::Popups::RewardAd::IRewardAdPopup* rewardAdPopup)
        : NetApi(std::move(netApi)), SearchArgs(searchArgs), Auth(std::move(auth)),
          ServerClientContext(std::move(serverClientContext)), SelfMoney(std::move(selfMoney)),
          AvailableBets(std::move(availableBets)), MoneyFlow(moneyFlow), RequestRedrawCanvas(requestRedrawCanvas),
          RewardAdPopup(rewardAdPopup) {}

    ZUZEZ_RECORD("Context", NetApi, SearchArgs, Auth, ServerClientContext, SelfMoney, AvailableBets, MoneyFlow,
                 RequestRedrawCanvas, RewardAdPopup)
};

class MultiplayerLobbyCanvas : public ::Canvas::AbstractCanvas {
public:
    using Context = MultiplayerLobbyCanvasContext;

    struct Params {
        Platform::Ref<Platform::UI::Button> searchGameButton, watchAdForMoneyButton, backToMainButton;
        Platform::Ref<UI::Money::MoneyHeapWithText> moneyHeapWithText;
        Platform::Ref<AdRewardVisualizer> adRewardVisualizer;
        Platform::Ref<Platform::UI::ToggleGroup> playerCount;
        // On means the attack-one option is off.
        Platform::Ref<Platform::UI::Toggle> attackOne;
        Platform::Ref<Platform::UI::Toggle> transferability;
        Platform::Ref<::MultiplayerSearch::BetSlider> betSlider;
        // Governed by the server's Enable2, Enable3, Enable4 in this order.
        std::array<Platform::Ref<::MultiplayerSearch::SearchToggle>, 3> searchToggles;
    };

    MultiplayerLobbyCanvas() = default;
    explicit MultiplayerLobbyCanvas(Params params) : params(std::move(params)) {}

    ZUZEZ_CONTEXTFUL_NAME("Screens.Canvas.MultiplayerLobby.MultiplayerLobbyCanvas")

    // The lobby's scene under `parent` (a full-screen rect), hidden until the switcher shows it.
    static MultiplayerLobbyCanvas& Build(Platform::SceneObject& parent);

    void SetContext(std::shared_ptr<const Context> context);
    void Init() override;
    void OnActivate(const ArgsPtr& args) override;
    void OnDisactivate() override;
    const Params& Scene() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    void Search();
    void StoreOptions();
    void OnModes(ZuzezNet::MultiplayerModes modes);
    void OnAdRewarded(std::int32_t amount);
    Platform::Tasks::Task<void> RedrawLayout();
    Platform::Tasks::Task<void> ShowReward(std::int32_t amount);

    Params params;
    std::shared_ptr<const Context> _context;
    std::unique_ptr<PlayerCountOption::IPlayerCountOption> playerCountOption;
    std::vector<Platform::Ref<Platform::UI::LayoutGroup>> _layoutGroups;
    std::optional<UI::Money::IMoneyFlow::SplashScope> splashScope;
    System::Subscription balanceSubscription, modesSubscription, rewardSubscription, leaveSubscription;
    System::Subscription searchClick, adClick, backClick;
};

} // namespace Screens::Canvas::MultiplayerLobby

ZUZEZ_TYPE_NAME(Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas,
                "Screens.Canvas.MultiplayerLobby.MultiplayerLobbyCanvas");
