/*
 * Turns successive snapshots into calls on the view logic. Most reactions compare the snapshot
 * with something they remember and report only the difference, so each object must live across
 * snapshots and see them in order. Exits, wins and the game's end are remembered before they are
 * reported, so a failure is not repeated; passes, roles, rounds and throws are remembered
 * afterwards, so a failure makes the next snapshot report them again.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/EventBased/GameplayEvents.h"

#include <algorithm>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/NotifyYourTurnAndDisturber.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViewLogic.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using ZuzezCore::Data::PlayerIdData;
using ZuzezCore::Data::Players::PlayerState;

namespace {

bool Contains(const std::vector<PlayerIdData>& ids, const PlayerIdData& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

ReportingGameplayEvent::ReportingGameplayEvent(std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic)
    : viewLogic(EnsureNotNull(std::move(viewLogic), "viewLogic")) {}

// A pass by the defender means giving up the bout. Nothing is remembered here, so every call that
// finds the defender among the passed players reports it.
void PlayerAdmitsDefeatGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                            const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    const auto& bout = data.RoundData.Players;
    if (Contains(bout.PassedPlayers, bout.Defender)) ViewLogic().PlayerAdmitDefeat(&playerViews.View(bout.Defender));
}

void PlayerExitedGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                      const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    // Reported ids are not removed here, so a player who comes back and disconnects again is not
    // reported a second time.
    for (const auto& player : data.Players.All) {
        if (player.PlayerState != PlayerState::Disconnected || Contains(reported, player.PlayerId)) continue;
        // Kept before the report, so a failing report is not repeated on the next snapshot.
        reported.push_back(player.PlayerId);
        ViewLogic().PlayerExit(&playerViews.View(player.PlayerId));
    }
}

// Reports only new passes: with A passed before and A and B now, only B is reported. The defender
// is skipped, since that pass is handled as an admitted defeat.
void PlayerPassTurnGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                        const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    const auto& bout = data.RoundData.Players;
    for (const auto& passed : bout.PassedPlayers)
        if (passed != bout.Defender && !Contains(previousPassed, passed))
            ViewLogic().PlayerPassTurn(&playerViews.View(passed));
    // Replaces the list instead of adding to it, so once a snapshot shows the list emptied, the
    // same player's next pass counts as new.
    previousPassed = bout.PassedPlayers;
}

// Without a previous round the first snapshot always reports the roles; with one, the first report
// waits until a role differs from it.
PlayerUpdateAttackerAndDefenderGameplayEvent::PlayerUpdateAttackerAndDefenderGameplayEvent(
    std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
    std::optional<ZuzezCore::Data::RoundData> previousRound)
    : ReportingGameplayEvent(std::move(viewLogic)), previousRound(std::move(previousRound)) {}

void PlayerUpdateAttackerAndDefenderGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                                         const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    const auto& bout = data.RoundData.Players;
    if (!previousRound || previousRound->Players.MainAttacker != bout.MainAttacker ||
        previousRound->Players.Defender != bout.Defender)
        ViewLogic().UpdateAttackerAndDefender(&playerViews.View(bout.MainAttacker), &playerViews.View(bout.Defender));
    previousRound = data.RoundData;
}

PlayerWinGameplayEvent::PlayerWinGameplayEvent(std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
                                               OnPlayerWon onPlayerWon)
    : ReportingGameplayEvent(std::move(viewLogic)), onPlayerWon(EnsureNotNull(std::move(onPlayerWon), "onPlayerWon")) {}

void PlayerWinGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                   const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    for (const auto& player : data.Players.All) {
        if (player.PlayerState != PlayerState::Winner || Contains(reported, player.PlayerId)) continue;
        // Recorded before both the view logic and the callback run, so if either throws, this win
        // is not announced again.
        reported.push_back(player.PlayerId);
        auto& seat = playerViews.View(player.PlayerId);
        ViewLogic().PlayerWin(&seat);
        onPlayerWon(seat);
    }
}

// Given a previous snapshot, the very first React can already finish its round; without one, the
// first call only stores its snapshot.
RoundFinishAndNextGameplayEvent::RoundFinishAndNextGameplayEvent(
    std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic, Platform::Ref<::Gameplay::DeckView> deck,
    std::shared_ptr<const IValidNextRound> validNextRound, std::optional<ZuzezCore::Data::GameplayData> previous)
    : ReportingGameplayEvent(std::move(viewLogic)), previous(std::move(previous)), deck(std::move(deck)),
      validNextRound(EnsureNotNull(std::move(validNextRound), "validNextRound")) {}

bool RoundFinishAndNextGameplayEvent::Defended(const ZuzezCore::Data::RoundPlayersData& bout) {
    return !Contains(bout.PassedPlayers, bout.Defender);
}

// The round rule judges the previous snapshot, not the new one. Once it accepts, the finished
// bout's defender and outcome are read from the previous snapshot, while the new one supplies the
// hands to deal.
void RoundFinishAndNextGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                            const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    if (previous && validNextRound->IsValid({previous->Players, previous->RoundData})) {
        const auto& bout = previous->RoundData.Players;
        ViewLogic().RoundFinished(&playerViews.View(bout.Defender), Defended(bout));
        Deal(data, playerViews);
    }
    // Reached only if the report and the deal succeeded; after a throw the older snapshot stays
    // and its round is judged again next time.
    previous = data;
}

// Sends each player still in the game the cards their seat lacks compared with the new snapshot.
// My own hand is compared card by card, an enemy's only by count.
void RoundFinishAndNextGameplayEvent::Deal(const ZuzezCore::Data::GameplayData& data,
                                           const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    using ::Gameplay::TableViewPlayer::EnemyPlayerView;
    using ::Gameplay::TableViewPlayer::MeTablePlayerView;
    for (const auto& player : data.Players.InGame()) {
        auto& seat = playerViews.View(player.PlayerId);
        if (auto* mine = dynamic_cast<MeTablePlayerView*>(&seat)) {
            // Only additions are worked out: holding A and B with A, B and C in the snapshot sends
            // C, and a held card the snapshot lacks is left alone.
            const auto held = mine->CardsRemains();
            std::vector<ZuzezCore::CardData> missing;
            for (const auto& card : player.Cards)
                if (std::find(held.begin(), held.end(), card) == held.end()) missing.push_back(card);
            deck->SendCards(*mine, missing);
        } else if (auto* enemy = dynamic_cast<EnemyPlayerView*>(&seat)) {
            // Six cards in the snapshot and four in the seat send two; three against four would
            // give -1, which is raised to 0. The size is cast to int first because an unsigned
            // subtraction would wrap to a huge number.
            deck->SendCards(*enemy, std::max(0, static_cast<int>(player.Cards.size()) - enemy->CardCount()));
        } else {
            // Only the two seat types exist; a third has no name of its own here.
            throw System::InvalidOperationException(
                "Invalid player type " + std::string(System::TypeName<::Gameplay::TableViewPlayer::PlayerView>()));
        }
    }
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::Events {

using ZuzezCore::Data::PlayerIdData;
using ZuzezCore::Data::Players::PlayerState;

// Compares the field slot by slot with the previous one. If slot 0 held only an attack, and now
// also has a defence while slot 1 has a new attack, the calls are the defence at index 0, then the
// attack at index 1.
void PlayerThrowCardGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                         const ::Gameplay::GameplayAdapter::PlayerViews& playerViews) {
    const auto& slots = data.RoundData.FieldData.SlotDatas;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot beyond the previous field has no earlier state, so whatever lies in it counts as
        // newly thrown.
        const ZuzezCore::Data::SlotData* before = i < previousSlots.size() ? &previousSlots[i] : nullptr;
        const auto report = [&](const std::optional<ZuzezCore::Data::ThrownCard>& now,
                                const std::optional<ZuzezCore::Data::ThrownCard>& was, bool asDefense) {
            // An emptied place is not a throw, so clearing the field reports nothing; a different
            // card in the same place is reported as new.
            if (!now || (was && *was == *now)) return;
            ViewLogic().PlayerThrowCard(&playerViews.View(now->ThrowerId), now->CardData, asDefense,
                                        static_cast<std::int32_t>(i));
        };
        // The attack goes first, so when both cards of a slot arrive in one snapshot they are
        // reported in playing order.
        report(slots[i].AttackerCard, before ? before->AttackerCard : std::nullopt, false);
        report(slots[i].DefenderCard, before ? before->DefenderCard : std::nullopt, true);
    }
    previousSlots = slots;
}

GameFinishedGameplayEvent::GameFinishedGameplayEvent(
    std::shared_ptr<::Gameplay::ViewLogic::GameplayViewLogic> viewLogic,
    std::vector<std::shared_ptr<Player::V2::IPlayer>> players, bool finished)
    : ReportingGameplayEvent(std::move(viewLogic)), finished(finished), players(std::move(players)) {
    // Null players are rejected here because Profile dereferences every entry it visits.
    for (const auto& player : this->players)
        EnsureNotNull(player.get(), "player");
}

ZuzezNet::PlayerInfoData GameFinishedGameplayEvent::Profile(const PlayerIdData& id) const {
    for (const auto& player : players)
        if (player->Id() == id) return player->PlayerInfoData();
    throw System::InvalidOperationException("Player not found " + id.ToJson());
}

void GameFinishedGameplayEvent::React(const ZuzezCore::Data::GameplayData& data,
                                      const ::Gameplay::GameplayAdapter::PlayerViews&) {
    // Checked before the snapshot is read: once finished, or when constructed as finished, any
    // further call throws, even for a snapshot whose game has not ended. The caller must stop
    // calling after the end.
    if (finished) throw System::InvalidOperationException("Double finish is not allowed");
    if (!data.IsGameEnded) return;
    // Set before the lookups below, so an end without a winner or loser throws its own message
    // once and later calls throw the double-finish one.
    finished = true;
    const auto winners = data.Players.Winners();
    const auto inGame = data.Players.InGame();
    // A draw leaves nobody in the game; the end then has no loser to name.
    if (winners.empty()) throw System::InvalidOperationException("Winner not found");
    if (inGame.empty()) throw System::InvalidOperationException("Loser not found");
    // Only the first winner and the first player still in the game are named. Both profiles are
    // looked up before the call, so an unknown id throws out of React, while the detached routine
    // itself is not awaited.
    ViewLogic().GameFinished(Profile(winners.front().PlayerId), Profile(inGame.front().PlayerId)).Detach();
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::Events
