/*
 * Runs the screen where a player chooses a table size, rules and a bet before an online search.
 * SetContext connects the services and must come before the first activation, while Init connects
 * the buttons, whose handlers look for the context only when pressed. Activation restores the last
 * choices from the shared search arguments, and deactivation or a started search writes them back.
 * Server and balance events arrive through subscriptions that hold a reference to the lobby and
 * check it, so a late event finds nothing to act on.
 */
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"

#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/PlayerCountOption/ToggleGroupPlayerCountOption.h"
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"

namespace Screens::Canvas::MultiplayerLobby {

using Features::UI::Popups::RewardAd::IRewardAdPopup;

void MultiplayerLobbyCanvas::SetContext(std::shared_ptr<const Context> context) {
    if (!context) throw System::ArgumentNullException("context");
    // Without a toggle group the option stays null, and Search and StoreOptions then fall back to
    // a table of 2.
    if (auto* group = params.playerCount.Get())
        playerCountOption = std::make_unique<PlayerCountOption::ToggleGroupPlayerCountOption>(*group);
    _context = std::move(context);
    auto* heap = params.moneyHeapWithText.Get();
    if (heap) heap->AttachTo(this, std::make_shared<const UI::Money::MoneyHeapWithText::Context>(_context->SelfMoney));
    if (auto* slider = params.betSlider.Get())
        slider->AttachTo(this,
                         std::make_shared<const ::MultiplayerSearch::BetSlider::Context>(_context->AvailableBets));
    auto self = Platform::RefOf(this);
    // Labels whose width changed are laid out again, whether or not the lobby is on show.
    if (_context->SelfMoney)
        balanceSubscription = _context->SelfMoney->Amount().Subscribe([self](const std::int32_t&) {
            if (auto* lobby = self.Get()) lobby->RedrawLayout().Detach();
        });
    if (auto* net = _context->NetApi.Get()) {
        modesSubscription = net->AvailableModes().Subscribe([self](ZuzezNet::MultiplayerModes modes) {
            if (auto* lobby = self.Get()) lobby->OnModes(modes);
        });
    }
    // `heap` may be null here; the visualizer is attached all the same and checks it when a reward
    // is shown.
    if (auto* visualizer = params.adRewardVisualizer.Get())
        visualizer->AttachTo(this, std::make_shared<const AdRewardVisualizer::Context>(heap, _context->MoneyFlow));
    if (auto* net = _context->NetApi.Get())
        rewardSubscription = net->AdRewarded().Subscribe([self](const ZuzezNet::IntData& amount) {
            if (auto* lobby = self.Get()) lobby->OnAdRewarded(amount.Int());
        });
}

void MultiplayerLobbyCanvas::Init() {
    _layoutGroups.clear();
    for (auto* group : GameObject().GetComponentsInChildren<Platform::UI::LayoutGroup>(true))
        _layoutGroups.push_back(Platform::RefOf(group));
    auto self = Platform::RefOf(this);
    if (auto* button = params.watchAdForMoneyButton.Get())
        adClick = button->OnClick().Subscribe([self] {
            auto* lobby = self.Get();
            if (lobby && lobby->_context && lobby->_context->RewardAdPopup)
                lobby->_context->RewardAdPopup->SuggestRewardedAd(IRewardAdPopup::Reason::Request);
        });
    if (auto* button = params.searchGameButton.Get())
        searchClick = button->OnClick().Subscribe([self] {
            if (auto* lobby = self.Get()) lobby->Search();
        });
    if (auto* button = params.backToMainButton.Get())
        backClick = button->OnClick().Subscribe([self] {
            if (auto* lobby = self.Get()) lobby->Switch<::Canvas::MenuCanvas>(nullptr);
        });
}

// Lists the class's seven subscriptions by hand, so a new one has to be added here too.
void MultiplayerLobbyCanvas::OnDestroy() {
    for (auto* s : {&balanceSubscription, &modesSubscription, &rewardSubscription, &leaveSubscription, &searchClick,
                    &adClick, &backClick})
        s->Dispose();
}

// Forces a fresh layout by switching the groups off for one frame and on again. It works on its
// own copy of the list and touches no member after the wait, so the lobby may be destroyed
// meanwhile.
Platform::Tasks::Task<void> MultiplayerLobbyCanvas::RedrawLayout() {
    if (_context && _context->RequestRedrawCanvas) _context->RequestRedrawCanvas->Notify();
    auto groups = _layoutGroups;
    for (auto& group : groups)
        if (auto* g = group.Get()) g->SetEnabled(false);
    co_await Platform::Tasks::NextFrame();
    for (auto& group : groups)
        if (auto* g = group.Get()) g->SetEnabled(true);
}

void MultiplayerLobbyCanvas::OnModes(ZuzezNet::MultiplayerModes modes) {
    // A set bit bans its table size; a clear one lifts the ban.
    auto bits = static_cast<std::int32_t>(modes);
    // Bit i belongs to toggle i: a value of 5, binary 101, bans the first and third toggles and
    // frees the second. Bits past the third are ignored.
    for (std::size_t i = 0; i < params.searchToggles.size(); ++i)
        if (auto* toggle = params.searchToggles[i].Get()) toggle->Ban((bits >> i) & 1);
}

void MultiplayerLobbyCanvas::OnAdRewarded(std::int32_t amount) {
    if (IsActive()) ShowReward(amount).Detach();
}

Platform::Tasks::Task<void> MultiplayerLobbyCanvas::ShowReward(std::int32_t amount) {
    auto self = Platform::RefOf(this);
    if (auto* visualizer = params.adRewardVisualizer.Get()) co_await visualizer->ShowFlow(amount);
    // The lobby may have gone during the flight, so no member is read before this check.
    if (!self) co_return;
    // The account's data brings the server's balance, whatever the flight showed.
    if (_context && _context->NetApi) _context->NetApi->RequestUserData();
}

void MultiplayerLobbyCanvas::OnActivate(const ArgsPtr&) {
    if (!_context) throw System::NullReferenceException("The multiplayer lobby has no context");
    auto& searchArgs = *_context->SearchArgs;
    // With nothing stored yet the table size becomes 2, while the bet slider keeps the position it
    // has.
    if (playerCountOption) playerCountOption->UpdateCount(searchArgs.PlayerCount().ValueOr(2));
    if (auto* slider = params.betSlider.Get(); slider && searchArgs.Bet().HasValue())
        slider->AdjustCurrentBet(searchArgs.Bet().ValueOr(0));
    if (_context->MoneyFlow) splashScope.emplace(*_context->MoneyFlow);
    if (auto* net = _context->NetApi.Get()) {
        net->RequestCountOfOnlinePlayers().Detach();
        auto self = Platform::RefOf(this);
        // Held only while the lobby is on show: OnDisactivate drops it, so a lost connection can't
        // send another screen back.
        leaveSubscription = net->DisconnectedFromServer().Subscribe([self] {
            if (auto* lobby = self.Get()) lobby->BackRequest().Raise();
        });
    }
}

void MultiplayerLobbyCanvas::OnDisactivate() {
    leaveSubscription.Dispose();
    if (splashScope) splashScope->Dispose();
    splashScope.reset();
    StoreOptions();
}

void MultiplayerLobbyCanvas::StoreOptions() {
    if (!_context || !_context->SearchArgs) return;
    // The count is read first: it may fail, and then nothing is stored.
    auto count = playerCountOption ? playerCountOption->SelectedCount() : 2;
    // A missing slider leaves the stored bet as it was.
    if (auto* slider = params.betSlider.Get()) _context->SearchArgs->Bet().Set(slider->CurrentBet());
    _context->SearchArgs->PlayerCount().Set(count);
}

void MultiplayerLobbyCanvas::Search() {
    if (!_context) return;
    auto* slider = params.betSlider.Get();
    // A missing slider counts as a bet of 0 and a missing account as a balance of 0. Only a bet
    // above the balance is refused: 500 against 500 passes.
    std::int32_t bet = slider ? slider->CurrentBet() : 0;
    std::int32_t balance = _context->Auth ? _context->Auth->PlayerInfo().Balance().Int() : 0;
    if (bet > balance) {
        if (_context->RewardAdPopup) _context->RewardAdPopup->SuggestRewardedAd(IRewardAdPopup::Reason::NotEnoughMoney);
        return;
    }
    // The balance is tested first, so a player short of coins gets the ad offer, not the
    // connection message, even when offline.
    if (!_context->NetApi || !_context->NetApi->Connected()) {
        auto& server = _context->ServerClientContext;
        // Without a server context or a toast the search simply ends with no message.
        if (auto* toast = server ? server->NotifyPopup() : nullptr)
            toast->Notify(server->MessageConnectionLost().value_or(""));
        return;
    }
    std::int32_t count = playerCountOption ? playerCountOption->SelectedCount() : 2;
    StoreOptions();
    // Missing toggles count as off, which gives transferability off and attack-one on.
    bool transferability = params.transferability && params.transferability->IsOn();
    // The attack-one toggle is inverted: the option is on while the toggle is off.
    bool attackOne = !(params.attackOne && params.attackOne->IsOn());
    Switch<SearchPlayerCanvas>(
        std::make_shared<const ::Canvas::Args::GameCanvasArgs>(count, transferability, attackOne, bet));
}

} // namespace Screens::Canvas::MultiplayerLobby
