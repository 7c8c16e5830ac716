/*
 * Turns game snapshots from the server into a switch to the game screen. Run starts a detached
 * task that subscribes to DrawGame and lasts until the token is cancelled. OnDrawGame filters each
 * snapshot, and one that passes gets a new timer cache and start arguments. The task handles no
 * snapshot itself: it keeps the feature alive and cleans up at the end.
 */
#include "Scripts/Features/OnStart/AutoStartGame.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Framework/Utils/CancellationUtils.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Player/V2/Tables/ReadonlyNetworkTable.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/SearchArgs/ISearchArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/ISessionEnemies.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/IScreenSwitcher.h"

namespace Features::OnStart {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

AutoStartGame::AutoStartGame(::Screens::IScreenSwitcher* screenSwitcher, std::shared_ptr<SearchArgs> searchArgs,
                             Platform::Ref<INetApi> netApi, std::shared_ptr<SessionEnemies> sessionEnemies,
                             LastLeftGame lastLeftGame, MyId myId)
    : screenSwitcher(EnsureNotNull(screenSwitcher)), searchArgs(EnsureNotNull(std::move(searchArgs))),
      netApi(std::move(netApi)), sessionEnemies(EnsureNotNull(std::move(sessionEnemies))),
      lastLeftGame(std::move(lastLeftGame)), myId(std::move(myId)) {
    EnsureNotNull(this->netApi.Get());
}

// The feature must already be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
void AutoStartGame::Run(Platform::Tasks::CancellationToken token) { Listen(shared_from_this(), token).Detach(); }

Platform::Tasks::Task<void> AutoStartGame::Listen(std::shared_ptr<AutoStartGame> self,
                                                  Platform::Tasks::CancellationToken token) {
    // The handler holds only a weak pointer, so the subscription does not own the feature; the
    // coroutine's `self` does.
    std::weak_ptr<AutoStartGame> weak = self;
    auto subscription = self->netApi->DrawGame().Subscribe([weak](const INetApi::Snapshot& snapshot) {
        if (auto alive = weak.lock()) alive->OnDrawGame(snapshot);
    });
    const double poll = std::chrono::duration<double>(pollDelay).count();
    try {
        // Wakes every 50 ms (0.05 s) of game time just to look at the token. A cancellation inside
        // the delay arrives as an exception, swallowed so that the cleanup below still runs.
        while (!token.IsCancellationRequested())
            co_await Platform::Tasks::Delay(poll, Platform::TimeBase::Game, token);
    } catch (const System::OperationCanceledException&) {}
    // The subscription goes first, so that no later snapshot can create a cache after the last one
    // is disposed.
    subscription.Dispose();
    self->DisposeCache();
}

void AutoStartGame::OnDrawGame(const INetApi::Snapshot& snapshot) {
    if (!snapshot) return;
    auto* current = screenSwitcher->CurrentScreen();
    // Once the game screen is current, further snapshots stop here, which also keeps them from
    // disposing the cache that the screen was given.
    if (!current || !dynamic_cast<::Canvas::MenuCanvas*>(current)) return;
    // A game that is over, or the one the player has just left, is not rejoined.
    if (snapshot->IsGameEnded) return;
    // Both callbacks are optional: an empty one skips its check, and an empty result from
    // lastLeftGame blocks nothing.
    if (lastLeftGame) {
        if (auto left = lastLeftGame(); left && *left == snapshot->GameId) return;
    }
    // A game that cannot be mine (without my seat, of more than four, its cards wrong) is not opened.
    if (myId)
        if (auto fault = Player::V2::Tables::GameSnapshotCheck::FirstFault(
                *snapshot, myId(), Player::V2::Tables::ReadonlyNetworkTable::FieldSlots))
            throw System::FormatException("Snapshot refused: " + *fault);
    DisposeCache();
    cache = std::make_shared<::Gameplay::GameplayAdapter::CachedTimerNetValue>(*netApi);
    auto args = std::make_shared<const ::Canvas::Args::OnlineGameStartedArgs>(
        snapshot, sessionEnemies->Enemies(), searchArgs->Transferability().ValueOr(false),
        searchArgs->AttackOne().ValueOr(false), searchArgs->Bet().ValueOr(100), cache);
    screenSwitcher->Switch<::Canvas::GameplayCanvas>(args);
}

void AutoStartGame::DisposeCache() {
    if (cache) cache->Dispose();
    cache.reset();
}

} // namespace Features::OnStart
