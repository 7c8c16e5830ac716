#pragma once
// The older, event-based game view: instead of drawing each snapshot whole, it compares it with the one
// before and tells the gameplay view logic what happened (a throw, a pass, a bout's end, a win, a
// departure, the end). It fits the game-view chain as its innermost view; the running game draws through
// the data-based view, and nothing builds this one.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Common/System/TypeName.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/IGameView.h"
#include "ZuzezCore/Cards/Suit.h"
#include "ZuzezCore/ITable.h"
#include "ZuzezNet/PlayerInfoData.h"

namespace Gameplay {
class DeckView;
class FightTableView;
} // namespace Gameplay

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews {

using ::Gameplay::ViewLogic::GameplayViews::IGameView;

// One reaction to a snapshot, keeping what it needs of the snapshots before.
class IGameplayEvent {
public:
    virtual ~IGameplayEvent() = default;
    virtual void React(const ZuzezCore::Data::GameplayData& data,
                       const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) = 0;
};

class GameplayView final : public IGameView, public std::enable_shared_from_this<GameplayView> {
public:
    // Seats the table and deals the first hands on the first snapshot.
    class GameStarter {
    public:
        using Players = std::unordered_map<ZuzezCore::Data::PlayerIdData, std::shared_ptr<Player::V2::IPlayer>>;
        using ConstructPlayerViews = std::function<std::shared_ptr<::Gameplay::GameplayAdapter::PlayerViews>(
            const std::vector<ZuzezNet::PlayerInfoData>&)>;
        using InitPlayer = std::function<void(ZuzezCore::Suit)>;

        GameStarter(std::shared_ptr<ZuzezCore::ITable> table, std::shared_ptr<Player::V2::IPlayer> mePlayer,
                    Platform::Ref<::Gameplay::DeckView> deck, Platform::Ref<::Gameplay::FightTableView> fightTableView,
                    Players players, ConstructPlayerViews constructPlayerViews, InitPlayer initPlayer);

        // The seat views of the bout's players. A bout player without a participant is a
        // KeyNotFoundException; the deck's dealing is not implemented, so this ends there.
        std::shared_ptr<::Gameplay::GameplayAdapter::PlayerViews>
        GameStarted(const ZuzezCore::Data::GameplayData& data);

    private:
        const Player::V2::IPlayer& Participant(const ZuzezCore::Data::PlayerIdData& id) const;

        std::shared_ptr<ZuzezCore::ITable> table;
        std::shared_ptr<Player::V2::IPlayer> mePlayer;
        Platform::Ref<::Gameplay::DeckView> deck;
        Platform::Ref<::Gameplay::FightTableView> fightTableView;
        Players players;
        ConstructPlayerViews constructPlayerViews;
        InitPlayer initPlayer;
    };

    // The reactions run in the given order on every snapshot.
    GameplayView(GameStarter gameStarter, std::vector<std::shared_ptr<IGameplayEvent>> gameplayEvents);

    // Queues the work on the main-thread job queue and returns; the job starts the game on the first
    // snapshot, then runs every reaction. The view must be owned by a shared_ptr (std::bad_weak_ptr
    // otherwise). Main thread only: the job queue is not guarded.
    void Render(const ZuzezCore::Data::GameplayData& data) override;
    // InvalidOperationException "Player views is not initialized" until a start has completed.
    const ::Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override;

private:
    void Handle(const ZuzezCore::Data::GameplayData& data);

    GameStarter gameStarter;
    std::vector<std::shared_ptr<IGameplayEvent>> gameplayEvents;
    std::shared_ptr<::Gameplay::GameplayAdapter::PlayerViews> playerViews;
};

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews

ZUZEZ_TYPE_NAME(Screens::Canvas::Gameplay::ViewLogic::GameplayViews::GameplayView,
                "Screens.Canvas.Gameplay.ViewLogic.GameplayViews.GameplayView");
