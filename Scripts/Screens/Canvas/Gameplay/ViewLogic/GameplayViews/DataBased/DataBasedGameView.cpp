/*
 * Draws one snapshot onto the table views. The seats and the field need the trump suit, so they
 * are set up by the first Render rather than by the constructor, and PlayerViews() throws until
 * then. The deck, seats, field and discard pile all receive the same card registry, through which
 * a card's view passes from one holder to another.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/DataBasedGameView.h"

#include <algorithm>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PassButtons/PassButtons.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PlayerHighlights.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

DataBasedGameView::DataBasedGameView(
    std::shared_ptr<ZuzezCore::IReadonlyTable> table, PlayerViewsConstructor playerViewsConstructor,
    std::shared_ptr<IViewCards> viewCards, Platform::Ref<::Gameplay::FightTableView> fightTableView,
    std::shared_ptr<IPlayerHighlights> playerHighlights, Platform::Ref<::Gameplay::DeckView> deckView,
    Platform::Ref<::Gameplay::OutStackView> outStackView, std::shared_ptr<IPassButton> passButton)
    : table(table), playerViewsConstructor(std::move(playerViewsConstructor)),
      viewCards(EnsureNotNull(std::move(viewCards))), fightTableView(std::move(fightTableView)),
      playerHighlights(EnsureNotNull(std::move(playerHighlights))), deckView(std::move(deckView)),
      outStackView(std::move(outStackView)), passButton(EnsureNotNull(std::move(passButton))) {}

const ::Gameplay::GameplayAdapter::PlayerViews& DataBasedGameView::PlayerViews() const {
    return *EnsureNotNull(playerViews.get(), "Not intialized");
}

namespace {
// Compared in place: copying a name per seat and pass would allocate.
bool Same(const ZuzezCore::Data::PlayerIdData& id, std::int32_t seatId, const std::string& seatName) {
    // Id and name must both match; an equal id under another name is a different player here.
    return id.Id == seatId && id.Name == seatName;
}
} // namespace

void DataBasedGameView::Render(const ZuzezCore::Data::GameplayData& data) {
    // The seats are built once and kept; later snapshots do not rebuild them, even with another
    // trump. A null result throws before the assignment, so the next Render calls the constructor
    // again.
    if (!playerViews) playerViews = EnsureNotNull(playerViewsConstructor(data.DeckData.Trump));
    // The field view keeps its own initialized flag, so it is set up separately from the seats and
    // must be ready before its Render below.
    if (!fightTableView->Initialized()) fightTableView->Init(data.DeckData.Trump);
    deckView->Render(data.DeckData, *viewCards);
    const auto& round = data.RoundData.Players;
    for (const auto& ref : playerViews->All()) {
        auto& seat = *ref;
        const auto& profile = seat.PlayerData();
        const std::int32_t id = profile.ID();
        const std::string& name = profile.Name();
        // The player's data is found by id alone, while the role checks below compare the name as
        // well.
        const auto& player = data.Players.WithId(id);
        // Three overloads of Render follow for one seat: its cards, then its role and pass mark,
        // then whether it still plays.
        seat.Render(player, *viewCards);
        const bool passed = std::any_of(round.PassedPlayers.begin(), round.PassedPlayers.end(),
                                        [&](const auto& p) { return Same(p, id, name); });
        seat.Render(Same(round.Defender, id, name), passed);
        // A player in the Winner or Disconnected state gives false here, though the seat's cards
        // and role were still rendered above.
        seat.Render(player.PlayerState == ZuzezCore::Data::Players::PlayerState::InGame);
    }
    playerHighlights->Render(round, *playerViews);
    fightTableView->Render(data.RoundData.FieldData, *viewCards);
    outStackView->Render(data.OutStackedCards, *viewCards);
    passButton->Render(data);
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased
