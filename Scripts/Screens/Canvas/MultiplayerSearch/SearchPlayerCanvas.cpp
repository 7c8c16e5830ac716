/*
 * Runs one search for an online game per activation: it fills seats as players join, repeats the
 * game request, and opens either the server's game or, after a waiting time, a local one with
 * bots. The work is done by detached tasks that share a Search object and can outlive the screen's
 * interest in them. After each wait they must therefore check that the screen exists and that
 * their search still counts. The flags awaiting, pendingStart and started decide which task may
 * open the game and whether the player may leave.
 */
#include "Scripts/Screens/Canvas/MultiplayerSearch/SearchPlayerCanvas.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Core/Random.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Args/WrongArgsException.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/Auths/AuthExtensions.h"

namespace Screens::Canvas {

namespace Tasks = Platform::Tasks;
using ::Canvas::Args::GameCanvasArgs;
using ::Canvas::Args::LocalGameStartedArgs;
using ::Canvas::Args::OnlineGameStartedArgs;
using ::Canvas::Args::WrongArgsException;
using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

namespace {

// One user-data query shared by every step of a search that asks for the same player.
struct FetchState {
    // Set only after data or error has been written, because the waiters in UserData poll it and
    // then read those two.
    bool done = false;
    std::optional<ZuzezNet::PlayerInfoData> data;
    std::exception_ptr error;
};

// Runs detached, so a failure is stored for the waiters to rethrow instead of being lost. The
// arguments are taken by value and stay alive in the coroutine, even if the screen or the search
// goes first.
Tasks::Task<void> RunFetch(std::shared_ptr<FetchState> state, Platform::Ref<INetApi> net, std::int32_t id) {
    try {
        state->data = co_await net->UserData(id);
    } catch (...) { state->error = std::current_exception(); }
    state->done = true;
}

} // namespace

// The state of one activation. Each task holds it by shared pointer, so its cancel token and
// fetches remain valid after EndSearch has let go of it.
struct SearchPlayerCanvas::Search {
    std::uint64_t generation = 0;
    Tasks::CancellationTokenSource cancel;
    std::map<std::int32_t, std::shared_ptr<FetchState>> fetches;
};

// Throws when there is no client, so callers can use the reference without a check.
INetApi& SearchPlayerCanvas::NetApi() const {
    if (!searchContext || !searchContext->NetApi.Raw())
        throw System::NullReferenceException("The search screen has no server client");
    return *searchContext->NetApi;
}

void SearchPlayerCanvas::SetContext(std::shared_ptr<const SearchContext> context) {
    if (!context) throw System::ArgumentNullException("context");
    searchContext = std::move(context);
    // The handlers hold a reference they can test, not a plain this, as an event may arrive when
    // the screen is already gone.
    auto self = Platform::RefOf(this);
    auto& net = NetApi();
    joinHandler = net.PlayerAddedToLobby().Subscribe([self](const ZuzezNet::IntData& id) {
        if (auto* screen = self.Get(); screen && screen->search && screen->Current(screen->search->generation))
            screen->OnJoin(id.Int(), screen->search).Detach();
    });
    leaveHandler = net.PlayerRemovedFromLobby().Subscribe([self](const ZuzezNet::IntData& id) {
        if (auto* screen = self.Get(); screen && screen->search) screen->OnLeave(id.Int(), screen->search).Detach();
    });
    gameHandler = net.DrawGame().Subscribe([self](const INetApi::Snapshot& state) {
        if (auto* screen = self.Get(); screen && screen->search) screen->OnGameState(state, screen->search).Detach();
    });
    awaitHandler = net.AwaitTimeBeforeFakeGame().Subscribe([self](std::int32_t seconds) {
        // FallbackLoop reads this value on each frame, so a reply that comes during a search moves
        // the deadline of that search too.
        if (auto* screen = self.Get()) screen->awaitTime = seconds;
    });
    net.RequestFakeTime();
    EnsureNotNull(params.moneySafe.Get())
        ->AttachTo(this, std::make_shared<const UI::Money::MoneySafe::Context>(searchContext->MoneyFlow));
}

void SearchPlayerCanvas::Init() {
    auto* button = EnsureNotNull(params.leave.Get());
    auto self = Platform::RefOf(this);
    leaveClick = button->OnClick().Subscribe([self] {
        if (auto* screen = self.Get()) screen->LeaveStep();
    });
}

void SearchPlayerCanvas::OnDestroy() {
    EndSearch();
    for (auto* s : {&joinHandler, &leaveHandler, &gameHandler, &awaitHandler, &leaveClick})
        s->Dispose();
    if (cachedTimerNetValue) cachedTimerNetValue->Dispose();
}

// Tells a task whether its own search is still the running one. If search 4 has ended and the
// screen was opened again as search 5, a task from 4 gets false here, although a search is running
// and the screen is active.
bool SearchPlayerCanvas::Current(std::uint64_t searchGeneration) const {
    return search && search->generation == searchGeneration && IsActive();
}

bool SearchPlayerCanvas::AllPlayersInLobbyAndWaitingGame() const {
    // The player's own seat is among the used ones: at a table for four, three used seats give
    // false and four give true. Before the first activation there are no arguments, and the answer
    // is false.
    return gameCanvasArgs && gameCanvasArgs->PlayerCount - static_cast<std::int32_t>(usedIcons.size()) == 0;
}

// Refused while a game is about to open, and while a running search has every seat taken. A search that is no
// longer waiting (its start was abandoned) can always be left.
bool SearchPlayerCanvas::LeavingRefused() const {
    return pendingStart || (awaiting && AllPlayersInLobbyAndWaitingGame());
}

void SearchPlayerCanvas::OnActivate(const ArgsPtr& args) {
    // A search left from an earlier activation is cancelled first, so its tasks do not run on
    // beside the new ones.
    EndSearch();
    if (searchContext && searchContext->MoneyFlow) splashScope.emplace(*searchContext->MoneyFlow);
    gameCanvasArgs = WrongArgsException::Check<GameCanvasArgs>(args);
    auto& net = NetApi();
    if (cachedTimerNetValue) cachedTimerNetValue->Dispose();
    cachedTimerNetValue = std::make_shared<::Gameplay::GameplayAdapter::CachedTimerNetValue>(net);
    net.RequestFakeTime();

    search = std::make_shared<Search>();
    // The number, the flags and the seat lists must all be set before the tasks below start, since
    // those tasks test them.
    search->generation = ++generation;
    awaiting = true;
    pendingStart = false;
    started = false;
    readyIcons.clear();
    usedIcons.clear();
    if (auto* safe = params.moneySafe.Get()) safe->Clear();
    for (auto& icon : params.playerLobbyIcons)
        if (auto* i = icon.Get()) i->GameObject().SetActive(false);
    for (std::int32_t i = 0; i < gameCanvasArgs->PlayerCount; ++i) {
        // Every icon was hidden just above, and the first PlayerCount of them are shown again as
        // free seats. A count larger than the number of icons yields nullptr and fails in
        // EnsureNotNull.
        auto* icon = EnsureNotNull(i < static_cast<std::int32_t>(params.playerLobbyIcons.size())
                                       ? params.playerLobbyIcons[static_cast<std::size_t>(i)].Get()
                                       : nullptr);
        icon->GameObject().SetActive(true);
        icon->Clear();
        readyIcons.push_back(Platform::RefOf(icon));
    }
    GameStatistics::GameSearchStartedEvent(gameCanvasArgs->PlayerCount, gameCanvasArgs->Transferability,
                                           gameCanvasArgs->AttackOne, gameCanvasArgs->Bet);
    // The local player's data is already at hand and takes the first seat; players who join later
    // get a random one of those left.
    if (searchContext->Auth) Place(searchContext->Auth->PlayerInfo(), 0, search).Detach();
    RequestLoop(search).Detach();
    net.RequestAverageAwaitTime();
    FallbackLoop(search).Detach();
}

void SearchPlayerCanvas::EndSearch() {
    if (!search) return;
    // The member is emptied before the cancel, so anything that runs during Cancel already finds
    // no current search. The local pointer keeps the object alive until Cancel has returned.
    auto ended = std::move(search);
    search.reset();
    ended->cancel.Cancel();
}

void SearchPlayerCanvas::OnDisactivate() {
    if (splashScope) splashScope->Dispose();
    splashScope.reset();
    // Comes before NetApi(), which can throw, so the tasks are stopped even without a client.
    EndSearch();
    auto& net = NetApi();
    net.RequestFakeTime();
    // Only a search that is still waiting leaves the room here. When a server game opens,
    // OnGameState has already cleared the flag, so the room of that game is kept.
    if (awaiting) {
        net.LeaveRoom();
        awaiting = false;
    }
    pendingStart = false;
}

void SearchPlayerCanvas::Back() {
    if (!LeavingRefused()) AbstractCanvas::Back();
}

void SearchPlayerCanvas::LeaveStep() {
    // Checked before LeaveRoom, so a refused click does not give up the place on the server while
    // the screen stays.
    if (LeavingRefused()) return;
    NetApi().LeaveRoom();
    Back();
}

// The first caller for an id starts the query, and later callers in the same search wait for that
// one. A failed query is kept as well and throws for each of them. Cancelling ends the wait, not
// the query itself.
Tasks::Task<ZuzezNet::PlayerInfoData> SearchPlayerCanvas::UserData(std::int32_t id, std::shared_ptr<Search> of) {
    auto& state = of->fetches[id];
    if (!state) {
        state = std::make_shared<FetchState>();
        NetApi(); // its failure, before any query
        RunFetch(state, searchContext->NetApi, id).Detach();
    }
    // A copy of the pointer is needed across the wait, because state refers to a slot in the map
    // and OnGameState may clear the map meanwhile.
    auto fetched = state;
    auto done = [fetched] { return fetched->done; };
    co_await Tasks::WaitUntil(done, of->cancel.Token());
    if (fetched->error) std::rethrow_exception(fetched->error);
    if (!fetched->data) throw System::NullReferenceException("User data is null");
    co_return *fetched->data;
}

// Moves the free seat at index place to the used ones, then sends the player's stake to the safe
// after a delay. With free seats A, B, C, place 1 takes B and leaves A, C.
Tasks::Task<void> SearchPlayerCanvas::Place(ZuzezNet::PlayerInfoData data, std::size_t place,
                                            std::shared_ptr<Search> of) {
    Platform::Debug::Log(fmt::format("Place {0} and {1} {2}", place, data.Name().String(), data.ID().Int()));
    if (place >= readyIcons.size() || !readyIcons[place]) {
        Platform::Debug::LogError(fmt::format("No free seat for {0} {1}", data.Name().String(), data.ID().Int()));
        co_return;
    }
    auto seat = readyIcons[place];
    if (searchContext->AvatarLoader) seat->Set(*searchContext->AvatarLoader, data);
    // The seat changes lists before the delay, so a join handled during the wait can't be given
    // the same seat.
    readyIcons.erase(readyIcons.begin() + static_cast<std::ptrdiff_t>(place));
    usedIcons.push_back(seat);
    auto self = Platform::RefOf(this);
    try {
        co_await Tasks::Delay(params.delayMoneySend, Platform::TimeBase::Game, of->cancel.Token());
    } catch (const System::OperationCanceledException&) { co_return; }
    // The wait may have outlasted the search or the seat. Testing awaiting also drops the stake
    // when a game has begun to open.
    if (!self || !awaiting || !Current(of->generation) || !seat) co_return;
    if (auto* safe = params.moneySafe.Get()) safe->ReceiveMoneyFrom(gameCanvasArgs->Bet, seat->GameObject().Handle());
}

Tasks::Task<void> SearchPlayerCanvas::OnJoin(std::int32_t id, std::shared_ptr<Search> of) {
    auto self = Platform::RefOf(this);
    std::optional<ZuzezNet::PlayerInfoData> data;
    try {
        data = co_await UserData(id, of);
    } catch (const System::OperationCanceledException&) { co_return; } catch (...) {
        Platform::Debug::LogException(std::current_exception());
        co_return;
    }
    // The checks for a repeated join stand after the wait on purpose: two joins of one player can
    // wait for the same query, and both would pass an earlier check. Nothing is awaited between
    // here and the taking of the seat in Place.
    if (!self || !Current(of->generation)) co_return;
    // A second join of a player already seated (the server repeats itself between requests) is the same seat.
    for (auto& used : usedIcons)
        if (used && used->Id() == id) co_return;
    // Full tables are turned away before the draw, so the random range holds at least one seat.
    if (readyIcons.empty()) {
        Platform::Debug::LogError(fmt::format("No free seat for {0} {1}", data->Name().String(), id));
        co_return;
    }
    auto place = static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(readyIcons.size())));
    co_await Place(*data, place, of);
}

Tasks::Task<void> SearchPlayerCanvas::OnLeave(std::int32_t id, std::shared_ptr<Search> of) {
    auto it = std::find_if(usedIcons.begin(), usedIcons.end(),
                           [id](const Platform::Ref<WaitingScreen::PlayerLobbyIcon>& i) { return i && i->Id() == id; });
    if (it == usedIcons.end()) {
        Platform::Debug::LogError(fmt::format("No seat holds player {0}", id));
        co_return;
    }
    // Copied out of the list, because the erase below makes the iterator invalid. The seat is then
    // free at once, while the stake is taken back only after the delay.
    auto seat = *it;
    seat->Clear();
    usedIcons.erase(it);
    readyIcons.push_back(seat);
    auto self = Platform::RefOf(this);
    try {
        co_await Tasks::Delay(params.delayMoneySend, Platform::TimeBase::Game, of->cancel.Token());
    } catch (const System::OperationCanceledException&) { co_return; }
    if (!self || !search || search->generation != of->generation) co_return;
    if (auto* safe = params.moneySafe.Get()) safe->DrawMoney(gameCanvasArgs->Bet);
}

// Loads the opponents one after another in the given order, reusing queries that their joins have
// started. The shared enemy list is updated only when all have arrived, so a failure leaves it as
// it was.
Tasks::Task<void> SearchPlayerCanvas::UpdateSessionEnemiesAsync(std::vector<std::int32_t> opponents,
                                                                std::shared_ptr<Search> of) {
    std::vector<ZuzezNet::PlayerInfoData> list;
    list.reserve(opponents.size());
    for (auto id : opponents)
        list.push_back(co_await UserData(id, of));
    EnsureNotNull(searchContext->MutableSessionEnemies)->Update(list);
}

Tasks::Task<void> SearchPlayerCanvas::OnGameState(std::shared_ptr<const ZuzezCore::Data::GameplayData> state,
                                                  std::shared_ptr<Search> of) {
    // A state that arrives when no search is waiting (a game in progress while the menu is shown) is left
    // to others.
    if (!awaiting || !state || !Current(of->generation)) co_return;
    // Both flags change before the first wait. A second game state is then ignored, the request
    // and fallback loops stop, and LeavingRefused holds the player here while the opponents load.
    awaiting = false;
    pendingStart = true;
    auto self = Platform::RefOf(this);
    std::int32_t myId = searchContext->Auth ? Services::Net::Auths::AuthExtensions::ID(*searchContext->Auth) : 0;
    std::vector<std::int32_t> opponents;
    // With players 7, 12 and 30 and the own id 12, the opponents are 7 and 30. Without Auth, the
    // own id counts as 0.
    for (auto& player : state->Players.All)
        if (player.PlayerId.Id != myId) opponents.push_back(player.PlayerId.Id);
    try {
        // A cancelled load does not reset pendingStart here, because OnActivate and OnDisactivate,
        // which cancel a search, reset it themselves.
        co_await UpdateSessionEnemiesAsync(std::move(opponents), of);
    } catch (const System::OperationCanceledException&) { co_return; } catch (...) {
        // The start is abandoned; the screen stays, no longer waiting, and can be left.
        Platform::Debug::LogException(std::current_exception());
        // The check keeps a failure in an old search from clearing the flag of a newer one.
        if (self && Current(of->generation)) pendingStart = false;
        co_return;
    }
    if (!self || !Current(of->generation) || started) co_return;
    of->fetches.clear();
    started = true;
    pendingStart = false;
    auto args = std::make_shared<const OnlineGameStartedArgs>(
        state, searchContext->MutableSessionEnemies->Enemies(), gameCanvasArgs->Transferability,
        gameCanvasArgs->AttackOne, gameCanvasArgs->Bet, EnsureNotNull(cachedTimerNetValue));
    Switch<::Canvas::GameplayCanvas>(std::move(args));
}

// Sends the first request without delay and then one every two seconds of real time. The whole
// condition is tested again after each delay, with self first, because the other tests read
// members of the screen.
Tasks::Task<void> SearchPlayerCanvas::RequestLoop(std::shared_ptr<Search> of) {
    auto self = Platform::RefOf(this);
    try {
        while (self && Current(of->generation) && awaiting && Enabled()) {
            NetApi().RequestGame(gameCanvasArgs->PlayerCount, gameCanvasArgs->Transferability,
                                 gameCanvasArgs->AttackOne, gameCanvasArgs->Bet);
            co_await Tasks::Delay(2, Platform::TimeBase::Real, of->cancel.Token());
        }
    } catch (const System::OperationCanceledException&) {}
}

Tasks::Task<void> SearchPlayerCanvas::FallbackLoop(std::shared_ptr<Search> of) {
    auto self = Platform::RefOf(this);
    // The deadline is compared with the engine's time on each frame: started at 100 with awaitTime
    // 20, the loop ends on the first frame at 120 or later. It ends earlier without a local game
    // when the search is over or a server game has been accepted.
    const double start = Platform::Engine::Current().Time();
    try {
        while (true) {
            if (!self || !Current(of->generation) || !awaiting) co_return;
            if (Platform::Engine::Current().Time() - start >= static_cast<double>(awaitTime)) break;
            co_await Tasks::NextFrame(of->cancel.Token());
        }
    } catch (const System::OperationCanceledException&) { co_return; }
    if (started) co_return;
    started = true;
    // Cleared before the switch, so OnDisactivate does not send LeaveRoom a second time.
    awaiting = false;
    NetApi().LeaveRoom();
    // The local player fills one place, so a table for four gets three bots. Players who had
    // joined the search are not passed on to the local game.
    auto bots = EnsureNotNull(searchContext->BotProvider)->GetRandomBots(gameCanvasArgs->PlayerCount - 1);
    Switch<::Canvas::GameplayCanvas>(std::make_shared<const LocalGameStartedArgs>(
        std::move(bots), gameCanvasArgs->Transferability, gameCanvasArgs->AttackOne, true));
}

} // namespace Screens::Canvas
