#pragma once
// The event-based view's reactions: each compares a snapshot with what it kept of the ones before and
// reports what happened to the gameplay view logic.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Scene/Ref.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/EventBased/GameplayView.h"
#include "ZuzezCore/GameTable/Valid/ValidNextRoundReady/IValidNextRound.h"

namespace Gameplay::ViewLogic {
class GameplayViewLogic;
}
namespace Gameplay::TableViewPlayer {
class PlayerView;
}

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews {

// What every reaction holds: the view logic it reports to.
class ReportingGameplayEvent : public IGameplayEvent {
public:
    explicit ReportingGameplayEvent(std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic);

protected:
    ::Gameplay::ViewLogic::GameplayViewLogic& ViewLogic() const { return *viewLogic; }

private:
    std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic;
};

// The defender takes: reported on every snapshot in which the defender is among the passers.
class PlayerAdmitsDefeatGameplayEvent final : public ReportingGameplayEvent {
public:
    using ReportingGameplayEvent::ReportingGameplayEvent;
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;
};

// Each disconnected player once.
class PlayerExitedGameplayEvent final : public ReportingGameplayEvent {
public:
    using ReportingGameplayEvent::ReportingGameplayEvent;
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

private:
    std::vector<ZuzezCore::Data::PlayerIdData> reported;
};

// Each attacker who joined the passers since the snapshot before.
class PlayerPassTurnGameplayEvent final : public ReportingGameplayEvent {
public:
    using ReportingGameplayEvent::ReportingGameplayEvent;
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

private:
    std::vector<ZuzezCore::Data::PlayerIdData> previousPassed;
};

// The crown and the defender highlight, whenever the bout's main attacker or defender changes.
class PlayerUpdateAttackerAndDefenderGameplayEvent final : public ReportingGameplayEvent {
public:
    PlayerUpdateAttackerAndDefenderGameplayEvent(
        std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
        std::optional<ZuzezCore::Data::RoundData> previousRound = std::nullopt);
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

private:
    std::optional<ZuzezCore::Data::RoundData> previousRound;
};

// Each winner once, in seat order.
class PlayerWinGameplayEvent final : public ReportingGameplayEvent {
public:
    using OnPlayerWon = std::function<void(::Gameplay::TableViewPlayer::PlayerView&)>;
    PlayerWinGameplayEvent(std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
                           OnPlayerWon onPlayerWon);
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

private:
    std::vector<ZuzezCore::Data::PlayerIdData> reported;
    OnPlayerWon onPlayerWon;
};

// The end of a bout (the rule accepts the snapshot before), then the refill of the hands from the deck.
class RoundFinishAndNextGameplayEvent final : public ReportingGameplayEvent {
public:
    using IValidNextRound = ZuzezCore::GameTable::Valid::ValidNextRoundReady::IValidNextRound;
    RoundFinishAndNextGameplayEvent(std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
                                    Platform::Ref<::Gameplay::DeckView> deck,
                                    std::shared_ptr<const IValidNextRound> validNextRound,
                                    std::optional<ZuzezCore::Data::GameplayData> previous = std::nullopt);
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

    // A bout is defended unless its defender gave up (is among the passers).
    static bool Defended(const ZuzezCore::Data::RoundPlayersData& bout);

private:
    // Me: the snapshot's cards my seat lacks; an opponent: as many face-down cards as it lacks. Another
    // seat type is an InvalidOperationException "Invalid player type ...".
    void Deal(const ZuzezCore::Data::GameplayData& data, const ::Gameplay::GameplayAdapter::PlayerViews& playerViews);

    std::optional<ZuzezCore::Data::GameplayData> previous;
    Platform::Ref<::Gameplay::DeckView> deck;
    std::shared_ptr<const IValidNextRound> validNextRound;
};

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::Events {

// Every card that appeared on the field since the snapshot before, attack before cover in each slot.
class PlayerThrowCardGameplayEvent final : public ReportingGameplayEvent {
public:
    using ReportingGameplayEvent::ReportingGameplayEvent;
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

private:
    std::vector<ZuzezCore::Data::SlotData> previousSlots;
};

// The end of the game, once: the first winner in seat order against the first player still in the game.
// Any call after the end is an InvalidOperationException "Double finish is not allowed".
class GameFinishedGameplayEvent final : public ReportingGameplayEvent {
public:
    GameFinishedGameplayEvent(std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
                              std::vector<std::shared_ptr<Player::V2::IPlayer>> players, bool finished = false);
    void React(const ZuzezCore::Data::GameplayData& data,
               const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) override;

private:
    // InvalidOperationException "Player not found {id as JSON}".
    ZuzezNet::PlayerInfoData Profile(const ZuzezCore::Data::PlayerIdData& id) const;

    bool finished;
    std::vector<std::shared_ptr<Player::V2::IPlayer>> players;
};

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::Events
