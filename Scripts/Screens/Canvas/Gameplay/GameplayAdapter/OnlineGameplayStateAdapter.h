#pragma once
// The gameplay state adapter of a game against people through the game server. The server is the authority:
// the state source mirrors its snapshots, my moves go to it through the network participant, and its turn
// timers, chat phrases and wins act on the seats and the pot. The timer messages that arrived before the
// game screen opened are replayed from the cache the search (or the rejoin) made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Player/V2/Tables/ReadonlyNetworkTable.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Gameplay {
class MoneyTransferToPlayersGameplay;
}

namespace Gameplay::GameplayAdapter {

class OnlineGameplayStateAdapter final : public AbstractGameplayStateAdapter {
public:
    // How long the early timers are waited for, in seconds of real time.
    static constexpr double EarlyTimersWait = 5.0;

    // The first snapshot is drawn and the early timers already buffered are applied when this returns.
    static std::shared_ptr<OnlineGameplayStateAdapter>
    Create(std::int32_t myClientId, const std::vector<ZuzezNet::PlayerInfoData>& players,
           BaseGameplayStateAdapterContext context, const ::Canvas::Args::OnlineGameStartedArgs& args,
           Platform::Ref<INetApi> netApi, std::shared_ptr<CachedTimerNetValue> cachedTimerNetValue,
           TableViewPlayer::AvatarTintParams tintParams);

    struct Token {};
    OnlineGameplayStateAdapter(Token, BaseGameplayStateAdapterContext context,
                               TableViewPlayer::AvatarTintParams tintParams, Platform::Ref<INetApi> netApi)
        : AbstractGameplayStateAdapter(std::move(context), tintParams), netApi(std::move(netApi)) {}
    ~OnlineGameplayStateAdapter() override;

    // The connection is lost: the server keeps my seat for the rejoin, so the end of the adapter sends no
    // leave messages (they would wait for the next connection and leave the game then).
    void KeepSeat() noexcept { leaveOnDispose = false; }

    // The adapter's tag, a blank and the message, to the debug log.
    void Log(const std::string& message) const;

    // The pot of a game: the bet times the seats, within the coin range (never negative, never past the
    // largest 32-bit sum).
    static std::int32_t PotOf(std::int32_t bet, std::size_t players);

    // The opponents of a game are the players its snapshot names, in seat order, me left out (by id). A
    // known profile of the same id decorates its player (level, balance, counts); the name is the snapshot's.
    static std::vector<ZuzezNet::PlayerInfoData> Opponents(const ZuzezCore::Data::GameplayData& snapshot,
                                                           std::int32_t myClientId,
                                                           const std::vector<ZuzezNet::PlayerInfoData>& known);

protected:
    void OnDispose() override;

private:
    void OnPlayerSay(const ZuzezNet::SayData& data);
    void OnStartTimer(const ZuzezNet::Data::StartTimerForPlayerData& data);
    void OnStopTimer(const ZuzezNet::StopTimerForPlayerData& data);
    void OnPlayerWin(const ZuzezNet::Data::WinPlayerData& data);

    // Waits up to 5 s of real time for the cache, then applies its timers in arrival order and disposes it.
    // The wait ends quietly when the adapter is disposed first.
    static Platform::Tasks::Task<void> ReplayEarlyTimers(std::weak_ptr<OnlineGameplayStateAdapter> self,
                                                         std::shared_ptr<CachedTimerNetValue> cache,
                                                         Platform::Tasks::CancellationToken disposed);

    Platform::Ref<INetApi> netApi;
    bool leaveOnDispose = true;
    std::shared_ptr<Player::V2::Tables::ReadonlyNetworkTable> networkTable;
    std::shared_ptr<MoneyTransferToPlayersGameplay> moneyTransfer;
    System::Subscription disposableForSayButton;
    std::vector<System::Subscription> serverEvents;
    Platform::Tasks::CancellationTokenSource lifetime;
};

} // namespace Gameplay::GameplayAdapter

ZUZEZ_TYPE_NAME(Gameplay::GameplayAdapter::OnlineGameplayStateAdapter,
                "Gameplay.GameplayAdapter.OnlineGameplayStateAdapter");
