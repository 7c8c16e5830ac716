/*
 * Declares the event handlers of the table view with the parameters and the context record they
 * work from. The context mixes ownership: the logger and the end event are shared, the adapter and
 * the reminder are weak, and the popup is a plain pointer. Handlers therefore look up the weak
 * members at the moment of use. RoundFinished and GameFinished carry on after their first
 * suspension and rely on the object being owned by a shared_ptr.
 */
#pragma once
// Turns game events into feedback on the table. In the running game only PlayerWin is reached (the
// snapshot renderer does the rest); the other handlers serve an event-driven view.
#include <cstdint>
#include <memory>
#include <string>

#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/Node.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/RecordMembers.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/GameEndResult.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Logging/ILogger.h"

namespace Gameplay {
// Named here only as the target of a weak handle, so a declaration is enough; the .cpp includes
// the full type before calling it.
class NotifyYourTurnAndDisturber;
} // namespace Gameplay
namespace Gameplay::GameplayAdapter {
class AbstractGameplayStateAdapter;
}
namespace Gameplay::TableViewPlayer {
class PlayerView;
// Handed out by reference only, which needs no complete type in this header.
class MeTablePlayerView;
} // namespace Gameplay::TableViewPlayer

namespace Gameplay::ViewLogic {

struct GameplayViewLogicParams {
    float delayBeforeLastPopupMoneyTransfer = 0;
    // Upper bound in seconds on how long RoundFinished lets card movements settle before it clears
    // the field.
    float _cancellationAwaitSeconds = 5;
    // Shown through NotifyPopup when the player who exits is me; other exits show no text.
    std::string _textOnTimeKick = "У вас кончилось время";
    // Memberwise: two sets are equal only when both numbers and the text match exactly.
    bool operator==(const GameplayViewLogicParams&) const = default;
};
// Prints a fixed word and none of the values, so different settings read alike in text.
inline std::string ToString(const GameplayViewLogicParams&) { return "Params"; }

// The adapter is held weakly: a left game frees its table even while a handler's routine still waits.
struct GameplayViewLogicContext final : Tolvix::Framework::Context::Record<GameplayViewLogicContext> {
    using GameEnd = Tolvix::Framework::ReactiveEvents::ReactiveEvent<GameplayViews::GameEndResult>;

    GameplayViewLogicParams Params;
    GameplayAdapter::Weak<GameplayAdapter::AbstractGameplayStateAdapter> GameplayStateAdapter;
    // Content() dereferences this without a test, so the table must exist whenever a handler
    // reaches for it.
    Platform::Ref<Gameplay::GameTableContent> GameTableContent;
    ::UI::Popups::INotifyPopup* NotifyPopup;
    // May be gone or already disposed; both cases are tested before each use.
    GameplayAdapter::Weak<Gameplay::NotifyYourTurnAndDisturber> NotifyYourTurnAndDisturber;
    // May be null, in which case Log does nothing.
    std::shared_ptr<ZuzezCore::Logging::Logger::ILogger> Logger;
    // Must be set: GameFinished notifies through it without a null test.
    std::shared_ptr<GameEnd> OnGameEnded;

    // Takes its arguments by value and moves them in. notifyPopup is only borrowed: it may be
    // null, but a popup that is given must outlive the context.
    GameplayViewLogicContext(GameplayViewLogicParams params,
                             GameplayAdapter::Weak<GameplayAdapter::AbstractGameplayStateAdapter> adapter,
                             Platform::Ref<Gameplay::GameTableContent> content, ::UI::Popups::INotifyPopup* notifyPopup,
                             GameplayAdapter::Weak<Gameplay::NotifyYourTurnAndDisturber> reminder,
                             std::shared_ptr<ZuzezCore::Logging::Logger::ILogger> logger,
                             std::shared_ptr<GameEnd> onGameEnded)
        : Params(std::move(params)), GameplayStateAdapter(std::move(adapter)), GameTableContent(std::move(content)),
          NotifyPopup(notifyPopup), NotifyYourTurnAndDisturber(std::move(reminder)), Logger(std::move(logger)),
          OnGameEnded(std::move(onGameEnded)) {}
    ZUZEZ_RECORD("Context", Params, GameplayStateAdapter, GameTableContent, NotifyPopup, NotifyYourTurnAndDisturber,
                 Logger, OnGameEnded)
};

// Create it through a shared_ptr. RoundFinished and GameFinished get their handle from
// weak_from_this, and without a shared owner that handle is empty, so both would return without
// finishing their work.
class GameplayViewLogic final : public Tolvix::Framework::Nodes::Node<GameplayViewLogicContext>,
                                public ZuzezCore::Logging::Logger::ILogTaggable,
                                public std::enable_shared_from_this<GameplayViewLogic> {
public:
    using Context = GameplayViewLogicContext;
    using Params = GameplayViewLogicParams;
    using View = TableViewPlayer::PlayerView;

    ZUZEZ_CONTEXTFUL_NAME("Gameplay.ViewLogic.GameplayViewLogic")
    std::string Tag() const override { return "Gameplay View Logic"; }

    // My win switches the pass button off for good and tries the congratulation; another's does nothing.
    void PlayerWin(View* winner);
    // place is the slot to cover when asDefense is true and the slot to fill otherwise. For
    // another player's card, a slot the field refuses comes back as SlotException.
    void PlayerThrowCard(View* thrower, const ZuzezCore::CardData& card, bool asDefense, std::int32_t place);
    void PlayerPassTurn(View* tablePlayerView);
    void PlayerAdmitDefeat(View* tablePlayerView);
    // Both seats must be non-null with player data, or ThrowIfNull raises before the table
    // changes.
    void UpdateAttackerAndDefender(View* attacker, View* defender);
    // Runs across frames, not awaited.
    void RoundFinished(View* tableDefender, bool defended);
    // Also empties the field into the deck, not only the leaver's hand.
    void PlayerExit(View* tablePlayerView);
    // Completes after a short pause, or without notifying anyone if the logic has gone by then.
    Platform::Tasks::Task<void> GameFinished(ZuzezNet::PlayerInfoData winner, ZuzezNet::PlayerInfoData loser);
    // Asks the adapter on every call, so the answer follows the current roles, and it throws once
    // the adapter is gone.
    bool IsDefender(const View* playerView) const;
    // The reference does not keep the adapter alive, so fetch it again after a suspension instead
    // of storing it.
    TableViewPlayer::MeTablePlayerView& MeTablePlayer() const;

    // "Player is null", "Player data is null for player {name}", "Name is null for player {name}".
    static void ThrowIfNull(const View* view);

private:
    std::shared_ptr<GameplayAdapter::AbstractGameplayStateAdapter> Adapter() const;
    Gameplay::GameTableContent& Content() const;
    void RestartReminder() const;
    void StopReminder() const;
    void Log(const std::string& message, ZuzezCore::Logging::Logger::LogParams params = {}) const;
    // Static with a weak self, so the suspended coroutine carries no raw this that could dangle.
    static Platform::Tasks::Task<void> RoundFinishedRoutine(std::weak_ptr<GameplayViewLogic> self,
                                                            Platform::Ref<View> defender, bool defended);
};

} // namespace Gameplay::ViewLogic

// The same string stands in ZUZEZ_CONTEXTFUL_NAME inside the class; keep the two alike when
// renaming.
ZUZEZ_TYPE_NAME(Gameplay::ViewLogic::GameplayViewLogic, "Gameplay.ViewLogic.GameplayViewLogic");
ZUZEZ_TYPE_NAME(Tolvix::Framework::ReactiveEvents::ReactiveEvent<Gameplay::ViewLogic::GameplayViews::GameEndResult>,
                "Tolvix.Framework.ReactiveEvents.ReactiveEvent`1[GameEndResult]");
ZUZEZ_TYPE_NAME(ZuzezCore::Logging::Logger::ILogger, "ZuzezCore.Logging.Logger.ILogger");
