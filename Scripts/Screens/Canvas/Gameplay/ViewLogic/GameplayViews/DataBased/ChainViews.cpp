/*
 * Implements links of the game-view chain that wrap another view and pass snapshots on to it, plus
 * the pure step that undoes the field for the trump show. Constructors put the wrapped view
 * through EnsureNotNull, because Render later uses it without a test.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ChainViews.h"

#include <map>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

OnlyWithIdGameView::OnlyWithIdGameView(std::shared_ptr<IGameView> origin, std::int32_t id)
    : origin(EnsureNotNull(std::move(origin))), id(id) {}

PassOnlyNewsGameView::PassOnlyNewsGameView(std::shared_ptr<IGameView> origin)
    : origin(EnsureNotNull(std::move(origin))) {}

SpeedUpGameView::SpeedUpGameView(std::shared_ptr<IGameView> origin, Platform::Ref<Miscs::SpeedItUpButton> button,
                                 ZuzezCore::Data::PlayerIdData playerId, bool use)
    : origin(EnsureNotNull(std::move(origin))), speedItUpButton(std::move(button)), playerId(std::move(playerId)),
      use(use) {}

// The table is drawn first, then the button. With use false the button's handle is never touched.
void SpeedUpGameView::Render(const ZuzezCore::Data::GameplayData& data) {
    origin->Render(data);
    if (use) speedItUpButton->Render(data, playerId);
}

ZuzezCore::Data::GameplayData FirstShowTrumpGameView::ClearedTable(const ZuzezCore::Data::GameplayData& data) {
    using Entry = ZuzezCore::Data::Players::PlayersData::Entry;
    // Keyed by id; the readers look players up by id, so the map's order serves.
    std::map<std::int32_t, Entry> players;
    // emplace keeps the first entry if an id occurs twice.
    for (const auto& p : data.Players.All)
        players.emplace(p.PlayerId.Id, p);
    auto handBack = [&players](const std::optional<ZuzezCore::Data::ThrownCard>& card) {
        if (!card) return;
        auto it = players.find(card->ThrowerId);
        if (it == players.end())
            throw System::KeyNotFoundException("The given key '" + std::to_string(card->ThrowerId) +
                                               "' was not present in the dictionary.");
        it->second.Cards.push_back(card->CardData);
    };
    // A slot attacked by player 1 and covered by player 2 returns one card to each hand; an
    // uncovered slot returns just the attacker's.
    for (const auto& slot : data.RoundData.FieldData.SlotDatas) {
        handBack(slot.AttackerCard);
        handBack(slot.DefenderCard);
    }
    std::vector<Entry> all;
    all.reserve(players.size());
    for (auto& [id, p] : players)
        all.push_back(std::move(p));
    // Works on a copy, so the caller's snapshot keeps its field and everything not replaced below
    // carries over.
    ZuzezCore::Data::GameplayData cleared = data;
    // Only the slot count survives: six slots in, six empty slots out.
    cleared.RoundData.FieldData =
        ZuzezCore::Data::FieldData(static_cast<int>(data.RoundData.FieldData.SlotDatas.size()));
    cleared.Players = ZuzezCore::Data::Players::PlayersData(std::move(all), data.Players.OrderedWinners);
    return cleared;
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased
