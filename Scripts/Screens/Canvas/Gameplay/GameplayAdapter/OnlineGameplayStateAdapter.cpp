/*
 * Runs the client side of an online game. Create seats the players of the first snapshot, connects
 * a network table and my network player to the base adapter, and then routes server messages to
 * the seats and the payouts. The handlers find their seat by player id and are reached through
 * weak references, so a message for an adapter already gone is dropped. OnDispose ends all this:
 * it sends the leave messages if they are wanted, drops the subscriptions, disposes the table,
 * cancels the wait for early timers and finishes with the base class.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/OnlineGameplayStateAdapter.h"

#include <algorithm>
#include <limits>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Miscs/SpeedItUpButton.h"
#include "Scripts/Player/V2/NetworkMyPlayer.h"
#include "Scripts/Player/V2/Players.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/MoneyTransferToPlayersGameplay.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/UI/Money/MoneySafe.h"

namespace Gameplay::GameplayAdapter {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using Gameplay::MoneyTransferToPlayersGameplay;

std::int32_t OnlineGameplayStateAdapter::PotOf(std::int32_t bet, std::size_t players) {
    // The cap of 64 seats keeps the 64-bit product far from overflow: the largest bet, 2147483647,
    // gives 137438953408 at most. The result is then cut to 32 bits, so a bet of 1000000000 with 4
    // players gives 2147483647 instead of 4000000000, while a bet of 100 gives 400.
    const auto seats = static_cast<std::int64_t>(std::min<std::size_t>(players, 64));
    const std::int64_t pot = std::max<std::int64_t>(0, bet) * seats;
    return static_cast<std::int32_t>(std::min<std::int64_t>(pot, std::numeric_limits<std::int32_t>::max()));
}

std::vector<ZuzezNet::PlayerInfoData>
OnlineGameplayStateAdapter::Opponents(const ZuzezCore::Data::GameplayData& snapshot, std::int32_t myClientId,
                                      const std::vector<ZuzezNet::PlayerInfoData>& known) {
    std::vector<ZuzezNet::PlayerInfoData> opponents;
    for (const auto& player : snapshot.Players.All) {
        const auto& id = player.PlayerId;
        // With snapshot ids 7, 3, 9 and my id 3, the result is 7, 9. If my id is absent, everybody
        // is kept.
        if (id.Id == myClientId) continue;
        const auto profile = std::find_if(known.begin(), known.end(),
                                          [&id](const ZuzezNet::PlayerInfoData& p) { return p.ID().Int() == id.Id; });
        // A player without a known profile still gets a seat, with zeros for level, balance and
        // counts.
        if (profile == known.end())
            opponents.emplace_back(id.Id, id.Name, 0, 0, 0, 0);
        else
            opponents.emplace_back(id.Id, id.Name, profile->Level().Int(), profile->Balance().Int(),
                                   profile->WinCount().Int(), profile->PlayedCount().Int());
    }
    return opponents;
}

std::shared_ptr<OnlineGameplayStateAdapter>
OnlineGameplayStateAdapter::Create(std::int32_t myClientId, const std::vector<ZuzezNet::PlayerInfoData>& players,
                                   BaseGameplayStateAdapterContext context,
                                   const ::Canvas::Args::OnlineGameStartedArgs& args, Platform::Ref<INetApi> netApi,
                                   std::shared_ptr<CachedTimerNetValue> cachedTimerNetValue,
                                   TableViewPlayer::AvatarTintParams tintParams) {
    // Taken before context is moved into the adapter below.
    const auto me = EnsureNotNull(context.Auth.Get())->PlayerInfo();
    const auto& first = *EnsureNotNull(args.GameplayData);
    // Seated as the snapshot says: the given profiles (the stored session's) only decorate its players.
    std::shared_ptr<Player::V2::LocalHumanPlayer> human;
    Player::V2::Players roster(me, Opponents(first, myClientId, players), human);
    auto networkMyPlayer = std::make_shared<Player::V2::NetworkMyPlayer>(human, netApi);
    // The options of this game: my moves are checked with them on the table (hand and field sizes are unread).
    const ZuzezCore::Data::GameConfig config(args.Transferability, args.AttackOne, 6, 6);
    auto& api = *netApi;
    auto networkTable = std::make_shared<Player::V2::Tables::ReadonlyNetworkTable>(config, first, api);

    auto adapter = std::make_shared<OnlineGameplayStateAdapter>(Token{}, std::move(context), tintParams, netApi);
    adapter->Construct(roster.List(), networkMyPlayer, networkTable, myClientId, false);
    // Kept here as well, so that OnDispose can dispose the table itself.
    adapter->networkTable = networkTable;
    // The payouts: only this form has win messages to pay.
    auto& base = adapter->BaseContext();
    auto& table = *base.GameTableContent;
    // This has to be set before the win messages are subscribed to below, because OnPlayerWin uses
    // it without a null check.
    adapter->moneyTransfer = std::make_shared<MoneyTransferToPlayersGameplay>();
    adapter->moneyTransfer->AttachTo(
        adapter.get(), std::make_shared<const MoneyTransferToPlayersGameplay::Context>(
                           &table.MoneySafe(), base.MoneyFlow, base.PlayersCount, table.OnWinPopupsGroup(),
                           base.GameplayViewLogicParams.delayBeforeLastPopupMoneyTransfer));

    // Started before the live timer messages are subscribed to, so timers already in the cache are
    // applied first and a newer message can replace them. If the cache is still empty, Create goes
    // on and the replay happens later.
    if (cachedTimerNetValue)
        ReplayEarlyTimers(adapter, std::move(cachedTimerNetValue), adapter->lifetime.Token()).Detach();
    std::weak_ptr<OnlineGameplayStateAdapter> weak = adapter;
    // Turns a member function into an event callback. The inner lambda is generic because each
    // event carries its own data type, and the weak pointer keeps the server's events from
    // prolonging the adapter's life.
    auto on = [weak](auto handler) {
        return [weak, handler](const auto& data) {
            if (auto self = weak.lock()) ((*self).*handler)(data);
        };
    };
    adapter->serverEvents.push_back(api.PlayerSay().Subscribe(on(&OnlineGameplayStateAdapter::OnPlayerSay)));
    adapter->serverEvents.push_back(api.StartTimerForPlayer().Subscribe(on(&OnlineGameplayStateAdapter::OnStartTimer)));
    adapter->serverEvents.push_back(api.StopTimerForPlayer().Subscribe(on(&OnlineGameplayStateAdapter::OnStopTimer)));
    adapter->serverEvents.push_back(api.PlayerWinInTable().Subscribe(on(&OnlineGameplayStateAdapter::OnPlayerWin)));

    auto& content = *adapter->BaseContext().GameTableContent;
    for (auto* view : content.TablePlayers())
        if (view) view->SetShowProgressBar(true);
    content.SpeedItUpButton().Block();
    auto& pot = content.MoneySafe();
    pot.GameObject().SetActive(true);
    // The seats are counted from the snapshot, me included: a bet of 50 with four players shows
    // 200.
    pot.SetForceMoney(PotOf(args.Bet, first.Players.All.size()));
    // Said is reached without an instance, so it does not end with this game. The subscription
    // must be dropped in OnDispose, or later phrases would still be sent through this callback.
    adapter->disposableForSayButton =
        ChatSystem::SayButton::Said().SubscribeWithSkipFirst([netApi](std::uint8_t code) { netApi->Say(code); });
    return adapter;
}

OnlineGameplayStateAdapter::~OnlineGameplayStateAdapter() = default;

void OnlineGameplayStateAdapter::Log(const std::string& message) const { Platform::Debug::Log(Tag() + " " + message); }

// The parameters are taken by value because the coroutine can outlive the call that started it.
// The adapter is held weakly, so waiting does not keep a finished game alive.
Platform::Tasks::Task<void>
OnlineGameplayStateAdapter::ReplayEarlyTimers(std::weak_ptr<OnlineGameplayStateAdapter> self,
                                              std::shared_ptr<CachedTimerNetValue> cache,
                                              Platform::Tasks::CancellationToken disposed) {
    // One token covers both ends of the wait, the time limit and the disposal of the adapter, and
    // either arrives as the same exception.
    auto limit = Platform::Tasks::CancellationTokenSource::CreateLinkedTokenSource({disposed});
    limit.CancelAfter(EarlyTimersWait);
    std::shared_ptr<const CachedTimerNetValue::Timers> timers;
    try {
        timers = co_await cache->WaitValue(limit.Token());
    } catch (const System::OperationCanceledException&) {
        // Nothing came in time (the cache keeps buffering for its creator), or the game was left.
        co_return;
    }
    // The adapter may have gone or been disposed during the wait, so both are checked. From here
    // the strong pointer keeps it alive through the loop.
    auto adapter = self.lock();
    if (!adapter || adapter->IsDisposed()) co_return;
    for (const auto& timer : *timers)
        adapter->OnStartTimer(timer);
    cache->Dispose();
}

void OnlineGameplayStateAdapter::OnPlayerSay(const ZuzezNet::SayData& data) {
    PlayerView(data.PlayerSayId()).Say(data.MessageId());
}

// Serves live messages and replayed ones alike. The view receives the whole message, while the log
// line shows the duration as a whole number.
void OnlineGameplayStateAdapter::OnStartTimer(const ZuzezNet::Data::StartTimerForPlayerData& data) {
    const int id = data.PlayerId();
    Platform::Debug::Log("Id of player " + std::to_string(id));
    auto& view = PlayerView(id);
    view.SetTimer(data);
    Platform::Debug::Log("Start timer to " + view.PlayerData().Name().String() + " at minute " +
                         std::to_string(data.StartMinute()) + " and seconds " + std::to_string(data.StartSeconds()) +
                         " for " + std::to_string(static_cast<int>(data.DurationSeconds())) + " seconds");
}

void OnlineGameplayStateAdapter::OnStopTimer(const ZuzezNet::StopTimerForPlayerData& data) {
    const int id = data.PlayerId();
    Platform::Debug::Log("Id of player " + std::to_string(id));
    auto& view = PlayerView(id);
    // The timer is stopped before the time is set, so zero is the last value this handler gives
    // the view.
    view.StopTimer();
    view.SetTime(0);
    Platform::Debug::Log("Stop timer to " + view.PlayerData().Name().String());
}

void OnlineGameplayStateAdapter::OnPlayerWin(const ZuzezNet::Data::WinPlayerData& data) {
    const int id = data.PlayerId();
    const int sum = data.WinSum();
    Platform::Debug::Log("Player win: " + std::to_string(id) + " with sum " + std::to_string(sum));
    // The transfer is detached, so the handler returns without waiting for it and another win
    // message can be handled meanwhile.
    moneyTransfer->TransferMoneyTo(PlayerView(id), sum).Detach();
}

void OnlineGameplayStateAdapter::OnDispose() {
    // Without a server client (the scene is going) there is nobody to tell.
    auto* api = netApi.Get();
    // KeepSeat has to be called before disposal to have an effect, since the flag is read only
    // here.
    if (leaveOnDispose && api) {
        api->Exit();
        api->LeaveRoom();
    }
    // The subscriptions go before the table and the base class, so no server message reaches a
    // handler while those are being taken down.
    serverEvents.clear();
    if (networkTable) networkTable->Dispose();
    disposableForSayButton.Dispose();
    // Ends a ReplayEarlyTimers still waiting, through the token linked to this source.
    lifetime.Cancel();
    AbstractGameplayStateAdapter::OnDispose();
}

} // namespace Gameplay::GameplayAdapter
