#pragma once
// The screen one game is played on, against bots or online. Each opening instantiates a fresh card table
// from the table template, wires its parts to the services the root gave, and builds the gameplay state
// adapter the arguments ask for; leaving disposes the adapter and destroys the table, so the next game
// starts from a new one. It also handles the end of a game (analytics, end popup, the stored win count),
// every way out (exit dialog on the back key, the popups' go-to-menu buttons, the force-quit button) and a
// lost connection during an online game.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Screens/Canvas/AbstractCanvas.h"

namespace Gameplay {
class GameTableContent;
}
namespace Gameplay::GameplayAdapter {
class AbstractGameplayStateAdapter;
}
namespace Gameplay::ViewLogic {
class OnWinPopupsGroup;
}
namespace Gameplay::ViewLogic::GameplayViews {
struct GameEndResult;
}
namespace UI::Money {
class IMoneyFlow;
}

namespace Canvas {

class PopUpController;
// What the root gives the game screen once (GameplayCanvasContext.h).
struct GameplayCanvasContext;

class GameplayCanvas final : public AbstractCanvas {
public:
    using Context = GameplayCanvasContext;
    using GameEnd = Tolvix::Framework::ReactiveEvents::ReactiveEvent<Gameplay::ViewLogic::GameplayViews::GameEndResult>;
    // Builds one game's table under the given parent and hands back its content.
    using TableTemplate = std::function<Gameplay::GameTableContent&(Platform::SceneObject& parent)>;

    explicit GameplayCanvas(TableTemplate gameTableContentTemplate);
    ~GameplayCanvas() override;

    ZUZEZ_CONTEXTFUL_NAME("Canvas.GameplayCanvas")

    // Once, by the root: keeps the context, follows connection losses and the end of every game.
    void SetContext(std::shared_ptr<const Context> context);

    void Init() override {}
    // Builds one game; `args` must be LocalGameStartedArgs or OnlineGameStartedArgs, anything else (or none)
    // fails with ArgumentOutOfRangeException naming "args".
    void OnActivate(const ArgsPtr& args) override;
    // Ends the game: splashes, visualizer, adapter, table and the game's subscriptions.
    void OnDisactivate() override;
    // The back key: opens the exit dialog; while it is open the key does nothing.
    void Back() override;
    // Leaves the game: LeaveRoom, then the menu with its interstitial.
    void ForceQuit();

    // The screen's scene object, hidden, under `parent`; the tables are instantiated under it.
    static GameplayCanvas& Build(Platform::SceneObject& parent, TableTemplate gameTableContentTemplate);

    // The running game's table and adapter, or none between games.
    Gameplay::GameTableContent* GameTableContent() const noexcept;
    Gameplay::GameplayAdapter::AbstractGameplayStateAdapter* GameplayStateAdapter() const noexcept {
        return gameplayStateAdapter.get();
    }
    // The id of the online game the player left last (a lost connection leaves none): a late snapshot of it
    // must not reopen it.
    std::optional<std::int32_t> LastLeftOnlineGameId() const noexcept { return lastLeftOnlineGameId; }

private:
    struct Game;
    void OnGameEnded(const Gameplay::ViewLogic::GameplayViews::GameEndResult& result);
    void OnDisconnect();
    void RequestMenu();
    void WireExitDialog();

    TableTemplate gameTableContentTemplate;
    std::shared_ptr<const Context> context;
    // The one game-end event of every game of this screen.
    std::shared_ptr<GameEnd> onGameEndEvent;
    std::shared_ptr<Gameplay::GameplayAdapter::AbstractGameplayStateAdapter> gameplayStateAdapter;
    // Everything else one game holds: its table, subscriptions, dialogs and nodes.
    std::unique_ptr<Game> game;
    std::optional<std::int32_t> lastLeftOnlineGameId;
    std::vector<System::Subscription> screenSubscriptions;
};

} // namespace Canvas

ZUZEZ_TYPE_NAME(Canvas::GameplayCanvas, "Canvas.GameplayCanvas");
