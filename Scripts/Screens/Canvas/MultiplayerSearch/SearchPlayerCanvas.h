#pragma once
// The waiting room of an online game. It shows one seat per player of the table, fills the player's own seat
// at once, asks the server for a game every 2 seconds of real time, seats the players who join and clears
// those who leave; every seated player's bet flies into the pot. The server's first state of the game opens
// the game screen with the opponents' data; when no game has started within the server's wait, the room is
// left and a game against bots opens in its place.
//
// Each search has a generation number: the continuations of an earlier search (a join's fetch, a game start
// waiting for data, a loop's next step) find it changed and drop their work. One start latch lets exactly one
// game open per search, and only while the search is current and shown.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Framework/Context/AbstractContext.h"
#include "Platform/UI/Button.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Factories/IBotProvider.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/CachedTimerNetValue.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/ISessionEnemies.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/WaitingScreen/PlayerLobbyIcon.h"

namespace Screens::Canvas {

// The account and the server client are held weakly; the other pointers are to services and scene components
// that outlive the screen.
struct SearchPlayerCanvasContext final : Tolvix::Framework::Context::Record<SearchPlayerCanvasContext> {
    Gameplay::SessionEnemies::IMutableSessionEnemies* MutableSessionEnemies;
    Platform::Ref<Services::Net::Auths::IAuth> Auth;
    Avatars::IAvatarLoader* AvatarLoader;
    Platform::Ref<INetApi> NetApi;
    IBotProvider* BotProvider;
    UI::Money::IMoneyFlow* MoneyFlow;

    SearchPlayerCanvasContext(Gameplay::SessionEnemies::IMutableSessionEnemies* mutableSessionEnemies,
                              Platform::Ref<Services::Net::Auths::IAuth> auth, Avatars::IAvatarLoader* avatarLoader,
                              Platform::Ref<INetApi> netApi, IBotProvider* botProvider,
                              UI::Money::IMoneyFlow* moneyFlow)
        : MutableSessionEnemies(mutableSessionEnemies), Auth(std::move(auth)), AvatarLoader(avatarLoader),
          NetApi(std::move(netApi)), BotProvider(botProvider), MoneyFlow(moneyFlow) {}
    ZUZEZ_RECORD("SearchContext", MutableSessionEnemies, Auth, AvatarLoader, NetApi, BotProvider, MoneyFlow)
};

class SearchPlayerCanvas : public ::Canvas::AbstractCanvas {
public:
    using SearchContext = SearchPlayerCanvasContext;

    struct Params {
        Platform::Ref<Platform::UI::Button> leave;
        Platform::Ref<UI::Money::MoneySafe> moneySafe;
        // At least as many as the largest table.
        std::vector<Platform::Ref<WaitingScreen::PlayerLobbyIcon>> playerLobbyIcons;
        // Between seating a player and moving the pot, game time.
        float delayMoneySend = 0.1f;
    };

    SearchPlayerCanvas() = default;
    explicit SearchPlayerCanvas(Params params) : params(std::move(params)) {}

    ZUZEZ_CONTEXTFUL_NAME("Screens.Canvas.SearchPlayerCanvas")

    // The screen's scene under `parent` (a full-screen rect), hidden until the switcher shows it.
    static SearchPlayerCanvas& Build(Platform::SceneObject& parent);

    // Once, before the switcher starts: follows the lobby's joins and departures, the game start and the
    // server's wait, asks for that wait, attaches the pot.
    void SetContext(std::shared_ptr<const SearchContext> context);
    // NullReferenceException without a server client, and once it is destroyed.
    INetApi& NetApi() const;

    void Init() override;
    // `args` must be GameCanvasArgs.
    void OnActivate(const ArgsPtr& args) override;
    void OnDisactivate() override;
    // Goes back unless every seat is taken or a game start is pending.
    void Back() override;

    bool Awaiting() const noexcept { return awaiting; }
    std::int32_t AwaitTime() const noexcept { return awaitTime; }
    bool AllPlayersInLobbyAndWaitingGame() const;
    const Params& Scene() const noexcept { return params; }

protected:
    void OnDestroy() override;

private:
    // One search: its generation, the cancellation of its waits, and the user data fetched during it.
    struct Search;
    using SearchPtr = std::shared_ptr<Search>;

    // The player's data, fetched once per search and shared by the joins and the game start.
    Platform::Tasks::Task<ZuzezNet::PlayerInfoData> UserData(std::int32_t id, SearchPtr of);
    Platform::Tasks::Task<void> UpdateSessionEnemiesAsync(std::vector<std::int32_t> opponents, SearchPtr of);
    Platform::Tasks::Task<void> OnJoin(std::int32_t id, SearchPtr of);
    Platform::Tasks::Task<void> OnLeave(std::int32_t id, SearchPtr of);
    Platform::Tasks::Task<void> OnGameState(std::shared_ptr<const ZuzezCore::Data::GameplayData> state, SearchPtr of);
    Platform::Tasks::Task<void> Place(ZuzezNet::PlayerInfoData data, std::size_t place, SearchPtr of);
    Platform::Tasks::Task<void> RequestLoop(SearchPtr of);
    Platform::Tasks::Task<void> FallbackLoop(SearchPtr of);
    void LeaveStep();
    // Cancels every wait of the running search; its continuations find it gone.
    void EndSearch();
    // True for the search that is running now, on a screen on show.
    bool Current(std::uint64_t searchGeneration) const;
    bool LeavingRefused() const;

    Params params;
    std::vector<Platform::Ref<WaitingScreen::PlayerLobbyIcon>> readyIcons, usedIcons;
    bool awaiting = false;
    std::int32_t awaitTime = 2147483647;
    std::shared_ptr<const ::Canvas::Args::GameCanvasArgs> gameCanvasArgs;
    std::shared_ptr<const SearchContext> searchContext;
    // Held from a game state's arrival until its game opens or is abandoned.
    bool pendingStart = false;
    // The start latch: one game (online or against bots) per search.
    bool started = false;
    SearchPtr search;
    std::uint64_t generation = 0;
    std::shared_ptr<::Gameplay::GameplayAdapter::CachedTimerNetValue> cachedTimerNetValue;
    std::optional<UI::Money::IMoneyFlow::SplashScope> splashScope;
    System::Subscription joinHandler, leaveHandler, gameHandler, awaitHandler, leaveClick;
};

} // namespace Screens::Canvas

ZUZEZ_TYPE_NAME(Screens::Canvas::SearchPlayerCanvas, "Screens.Canvas.SearchPlayerCanvas");
