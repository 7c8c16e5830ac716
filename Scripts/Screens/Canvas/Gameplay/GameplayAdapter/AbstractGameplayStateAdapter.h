#pragma once
// Drives one game: stands between a state source (the rules engine's table of a game against bots, or the
// mirror of the server's snapshots) and the table views. It owns the participants, the game's nodes, the
// move notices and the game-view chain, and draws the source's current snapshot every 0.08 s of game time.
// Built through Create: everything, the first drawing pass included, is done when Create returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/MoveNotices.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IMeRoles.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViewLogic.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/GameEndResult.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/IGameView.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"
#include "ZuzezCore/IReadonlyTable.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace Avatars {
class IAvatarLoader;
}
namespace Miscs {
class ForceQuitButton;
}
namespace Gameplay {
class GameTableContent;
}
namespace Gameplay::TableViewPlayer {
class MeTablePlayerView;
}
namespace Gameplay::ViewLogic::GameplayViews::DataBased {
class IViewCards;
}
namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons {
class IPassButton;
}

namespace Gameplay::GameplayAdapter {

struct AbstractGameplayStateAdapterContext final
    : Tolvix::Framework::Context::Record<AbstractGameplayStateAdapterContext> {
    ZUZEZ_RECORD("Context")
};

class AbstractGameplayStateAdapter : public Tolvix::Framework::Nodes::Node<AbstractGameplayStateAdapterContext>,
                                     public ZuzezCore::Logging::Logger::ILogTaggable,
                                     public TableViewPlayer::IMeRoles,
                                     public std::enable_shared_from_this<AbstractGameplayStateAdapter> {
public:
    using Context = AbstractGameplayStateAdapterContext;
    using GameEnd = Tolvix::Framework::ReactiveEvents::ReactiveEvent<ViewLogic::GameplayViews::GameEndResult>;
    using View = TableViewPlayer::PlayerView;

    // What the game screen hands each game. The services outlive the game (the account is held weakly); the
    // table content is its own.
    struct BaseGameplayStateAdapterContext {
        Platform::Ref<Gameplay::GameTableContent> GameTableContent;
        Platform::Audio::AudioSource* AudioSource = nullptr;
        Platform::Ref<Services::Net::Auths::IAuth> Auth;
        Avatars::IAvatarLoader* AvatarLoader = nullptr;
        std::shared_ptr<GameEnd> OnGameEnded;
        std::shared_ptr<ZuzezCore::Logging::Logger::ILogger> Logger;
        ::UI::Popups::INotifyPopup* NotifyPopup = nullptr;
        ::UI::Money::IMoneyFlow* MoneyFlow = nullptr;
        std::int32_t PlayersCount = 0;
        NotifyYourTurnAndDisturber::Params PulsingControllerParams;
        ViewLogic::GameplayViewLogic::Params GameplayViewLogicParams;
        bool operator==(const BaseGameplayStateAdapterContext&) const = default;
    };

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.GameplayAdapter.AbstractGameplayStateAdapter")
    std::string Tag() const override { return "Abstract Gameplay State Adapter"; }

    Tolvix::Framework::ReactiveEvents::IReadonlyReactiveEvent<Platform::Ref<View>>& PlayerWon() { return playerWon; }
    const std::vector<View*>& TablePlayers() const;
    const std::shared_ptr<ZuzezCore::Logging::Logger::ILogger>& Logger() const { return context.Logger; }
    const std::shared_ptr<GameEnd>& GameEndEvent() const { return context.OnGameEnded; }
    const std::shared_ptr<ViewLogic::GameplayViewLogic>& GameplayViewLogic() const { return gameplayViewLogic; }
    bool IsDisposed() const { return isDisposed; }
    // The snapshot drawn last (the empty one before the first pass).
    const ZuzezCore::Data::GameplayData& ActualData() const { return *actualData; }
    const std::shared_ptr<ZuzezCore::IReadonlyTable>& ReadonlyTable() const { return readonlyTable; }

    // Role queries. Those that go through the seat map fail with "Not intialized" before the first pass;
    // the role ones read the source's current snapshot, which may be newer than the one drawn.
    TableViewPlayer::MeTablePlayerView& MeTablePlayer() const;
    bool IsMe(const View* playerView) const;
    bool IsMeDefender() const override;
    bool IsMeMainAttacker() const override;
    bool IsDefender(const View* playerView) const;
    bool IsMainAttacker(const View* playerView) const;
    // "No defender exception" / "No main attacker exception" when no seat matches.
    View& GetDefender() const;
    View& GetMainAttacker() const;
    View& PlayerView(std::int32_t id) const;

    // One pass of the drawing loop: the source's current snapshot through the chain. False once disposed
    // or at the game's end, which ends the loop; a failure amid the game (logged) skips that snapshot only.
    bool DrawPass();

protected:
    AbstractGameplayStateAdapter(BaseGameplayStateAdapterContext context, TableViewPlayer::AvatarTintParams tintParams);

    // The construction steps; the first drawing pass runs inside.
    void Construct(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& players,
                   std::shared_ptr<Player::V2::IMyPlayer> myPlayer, std::shared_ptr<ZuzezCore::IReadonlyTable> table,
                   std::int32_t myClientId, bool singlePlayer);
    void OnDispose() override;

    const BaseGameplayStateAdapterContext& BaseContext() const { return context; }

private:
    std::shared_ptr<PlayerViews>
    BuildSeats(ZuzezCore::Suit trump,
               const std::shared_ptr<ViewLogic::GameplayViews::DataBased::IViewCards>& viewCards);
    std::shared_ptr<ViewLogic::GameplayViews::IGameView> BuildChain(bool singlePlayer);
    void OnPlayerWon(View& view);
    static Platform::Tasks::Task<void> DrawingLoop(std::weak_ptr<AbstractGameplayStateAdapter> self);
    static void PlayerWonJob(const std::weak_ptr<AbstractGameplayStateAdapter>& self, Platform::Ref<View> view);
    const GameplayAdapter::PlayerViews& Seats() const { return gameView->PlayerViews(); }
    bool Seated(const View* view, const ZuzezCore::Data::PlayerIdData& id) const;

    BaseGameplayStateAdapterContext context;
    TableViewPlayer::AvatarTintParams tintParams;
    Tolvix::Framework::ReactiveEvents::ReactiveEvent<Platform::Ref<View>> playerWon;
    std::shared_ptr<NotifyYourTurnAndDisturber> notifyYourTurnAndDisturber;
    std::shared_ptr<ViewLogic::GameplayViewLogic> gameplayViewLogic;
    std::shared_ptr<const ZuzezCore::Data::GameplayData> actualData;
    // The snapshot whose drawing failed last, until another is drawn.
    std::shared_ptr<const ZuzezCore::Data::GameplayData> failedSnapshot;
    std::shared_ptr<ZuzezCore::IReadonlyTable> readonlyTable;
    std::shared_ptr<ViewLogic::GameplayViews::IGameView> gameView;
    std::vector<std::shared_ptr<Player::V2::IPlayer>> players;
    std::shared_ptr<Player::V2::IMyPlayer> myPlayer;
    // Built by the table's owner, if at all: shown only while leaving costs nothing.
    Platform::Ref<Miscs::ForceQuitButton> forceQuitButton;
    std::int32_t myClientId = 0;
    bool isDisposed = false;
    std::optional<NotifyTranslateUnavailable> notifyTranslateUnavailable;
    std::optional<NotifyAttackOne> notifyAttackOne;
};

} // namespace Gameplay::GameplayAdapter

ZUZEZ_TYPE_NAME(Gameplay::GameplayAdapter::AbstractGameplayStateAdapter,
                "Gameplay.GameplayAdapter.AbstractGameplayStateAdapter");
