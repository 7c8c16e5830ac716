#pragma once
// The rejoin of a running online game: a snapshot that the server sends while the main menu is the current
// screen opens the game screen on it, with the stored search options and opponents. Ended games and the
// game just left are not reopened.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Features/OnStart/IStartUpFeature.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Screens {
class IScreenSwitcher;
}
namespace Gameplay::GameplayAdapter {
class CachedTimerNetValue;
}
namespace Screens::Canvas::MultiplayerSearch::Args {
class ISearchArgs;
}
namespace Screens::Canvas::Gameplay::SessionEnemies {
class ISessionEnemies;
}

namespace Features::OnStart {

class AutoStartGame final : public IStartUpFeature, public std::enable_shared_from_this<AutoStartGame> {
public:
    using SearchArgs = ::Screens::Canvas::MultiplayerSearch::Args::ISearchArgs;
    using SessionEnemies = ::Screens::Canvas::Gameplay::SessionEnemies::ISessionEnemies;
    // The id of the online game the player left last, if any.
    using LastLeftGame = std::function<std::optional<std::int32_t>()>;
    // My account id; with it a snapshot that cannot be of a game of mine is refused ("Error on message").
    using MyId = std::function<std::int32_t()>;

    // The screen switcher, the search arguments and the session's enemies must outlive the feature's token (the
    // root's destruction token); the server client is held weakly, and a snapshot after it is gone is a
    // null-reference error.
    AutoStartGame(::Screens::IScreenSwitcher* screenSwitcher, std::shared_ptr<SearchArgs> searchArgs,
                  Platform::Ref<INetApi> netApi, std::shared_ptr<SessionEnemies> sessionEnemies,
                  LastLeftGame lastLeftGame = {}, MyId myId = {});

    void Run(Platform::Tasks::CancellationToken token) override;

    static constexpr std::chrono::milliseconds pollDelay{50};

private:
    static Platform::Tasks::Task<void> Listen(std::shared_ptr<AutoStartGame> self,
                                              Platform::Tasks::CancellationToken token);
    void OnDrawGame(const INetApi::Snapshot& snapshot);
    void DisposeCache();

    ::Screens::IScreenSwitcher* screenSwitcher;
    std::shared_ptr<SearchArgs> searchArgs;
    Platform::Ref<INetApi> netApi;
    std::shared_ptr<SessionEnemies> sessionEnemies;
    LastLeftGame lastLeftGame;
    MyId myId;
    // The timer buffer of the last rejoin; the next rejoin or the end of the token disposes it.
    std::shared_ptr<::Gameplay::GameplayAdapter::CachedTimerNetValue> cache;
};

} // namespace Features::OnStart
