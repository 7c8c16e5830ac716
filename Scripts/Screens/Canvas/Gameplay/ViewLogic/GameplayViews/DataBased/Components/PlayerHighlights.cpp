/*
 * Moves the crown and the defender highlight when a snapshot names a new main attacker or
 * defender. Render compares both roles with the remembered ones, looks up the two seats, passes
 * them to the crown and the highlight, and only then remembers the new roles.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PlayerHighlights.h"

#include <fmt/format.h>

#include "Platform/Log/Debug.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"

namespace Gameplay::ViewLogic::GameplayViews::DataBased::Components {

PlayerHighlights::PlayerHighlights(Crowner& crowner, HighlightDefendingPlayerAvatar& highlightDefendingPlayerAvatar)
    : crowner(&crowner), highlightDefendingPlayerAvatar(&highlightDefendingPlayerAvatar) {}

void PlayerHighlights::Render(const ZuzezCore::Data::RoundPlayersData& playersData,
                              const GameplayAdapter::PlayerViews& playerViews) {
    // Both roles must match to skip: if only the defender changes, the crown is set again too, to
    // the same attacker.
    if (playersData.MainAttacker == previous.MainAttacker && playersData.Defender == previous.Defender) return;
    auto& attacker = playerViews.View(playersData.MainAttacker);
    auto& defender = playerViews.View(playersData.Defender);
    TableViewPlayer::PlayerView::ThrowIfNull(&attacker);
    TableViewPlayer::PlayerView::ThrowIfNull(&defender);
    Platform::Debug::Log(fmt::format("Update! attacker {0}, defender {1}", attacker.PlayerData().Name().String(),
                                     defender.PlayerData().Name().String()));
    crowner->SetCrownTo(attacker);
    highlightDefendingPlayerAvatar->SetNewDefender(defender);
    // Stored last, so a throw from the crown or the highlight also makes the next call repeat both
    // updates.
    previous = playersData;
}

} // namespace Gameplay::ViewLogic::GameplayViews::DataBased::Components
