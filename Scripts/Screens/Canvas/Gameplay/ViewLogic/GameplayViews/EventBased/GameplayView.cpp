/*
 * Turns snapshots into calls on a list of reactions, with the start of the game tucked into the
 * first one. Render only queues a copy of the snapshot; Handle, run later as a main-thread job,
 * seats the table through GameStarter if there is no seat map yet, then passes the snapshot to the
 * reactions in list order. The seat map is stored only once GameStarted has returned, so a start
 * that throws leaves it empty and the next snapshot tries the start again from its first step.
 */
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/EventBased/GameplayView.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "ZuzezCore/Cards/CardJudge.h"
#include "ZuzezCore/FirstAttackers/FirstAttacker.h"

namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

namespace {

// The first attacker lifts its weakest trump; the seat may be gone by the time the job runs.
Platform::Tasks::Task<void> ShowStartTrump(Platform::Ref<::Gameplay::TableViewPlayer::PlayerView> seat,
                                           ZuzezCore::CardData card) {
    if (!seat) co_return;
    co_await seat->ShowStartTrump(card);
}

} // namespace

GameplayView::GameStarter::GameStarter(std::shared_ptr<ZuzezCore::ITable> table,
                                       std::shared_ptr<Player::V2::IPlayer> mePlayer,
                                       Platform::Ref<::Gameplay::DeckView> deck,
                                       Platform::Ref<::Gameplay::FightTableView> fightTableView, Players players,
                                       ConstructPlayerViews constructPlayerViews, InitPlayer initPlayer)
    : table(EnsureNotNull(std::move(table), "table")), mePlayer(EnsureNotNull(std::move(mePlayer), "mePlayer")),
      deck(std::move(deck)), fightTableView(std::move(fightTableView)), players(std::move(players)),
      constructPlayerViews(EnsureNotNull(std::move(constructPlayerViews), "constructPlayerViews")),
      initPlayer(EnsureNotNull(std::move(initPlayer), "initPlayer")) {}

const Player::V2::IPlayer& GameplayView::GameStarter::Participant(const ZuzezCore::Data::PlayerIdData& id) const {
    auto it = players.find(id);
    // A null player stored under the id counts as missing too, so the reference returned below is
    // never made from null.
    if (it == players.end() || !it->second)
        throw System::KeyNotFoundException("The given key '" + id.ToJson() + "' was not present in the dictionary.");
    return *it->second;
}

std::shared_ptr<::Gameplay::GameplayAdapter::PlayerViews>
GameplayView::GameStarter::GameStarted(const ZuzezCore::Data::GameplayData& data) {
    // The call below is made for this output value alone; the player id it returns is dropped, and
    // the seat that shows the card is taken from the bout's main attacker.
    std::optional<ZuzezCore::CardData> weakestTrump;
    ZuzezCore::FirstAttackers::FirstAttacker(ZuzezCore::CardJudge(data.DeckData.Trump))
        .PlayerId(data.Players.InGame(), weakestTrump);
    const auto& bout = data.RoundData.Players;

    std::vector<ZuzezNet::PlayerInfoData> profiles;
    // A bout player without a participant throws here, before a view is built or the deck is
    // touched.
    for (const auto& id : bout.All())
        profiles.push_back(Participant(id).PlayerInfoData());
    auto views = EnsureNotNull(constructPlayerViews(profiles), "playerViews");

    // The table is asked again because this runs from a queued job: deck, trump and my cards come
    // from its present snapshot, while the bout and the weakest trump come from the queued one.
    const auto current = table->Snapshot();
    const auto& snapshot = *EnsureNotNull(current, "snapshot");
    initPlayer(snapshot.DeckData.Trump);
    deck->Init(snapshot.DeckData.CurrentTrumpCard, 36);
    deck->FirstSend(*views, snapshot.Players.WithId(mePlayer->Id()).Cards);
    fightTableView->Init(snapshot.DeckData.Trump);
    if (weakestTrump) {
        auto seat = Platform::RefOf(&views->View(bout.MainAttacker));
        // ShowStartTrump takes its arguments by value, so they live on in the coroutine after this
        // lambda has returned.
        MainThreadDispatcher::AddJob([seat, card = *weakestTrump] { ShowStartTrump(seat, card).Detach(); });
    }
    return views;
}

GameplayView::GameplayView(GameStarter gameStarter, std::vector<std::shared_ptr<IGameplayEvent>> gameplayEvents)
    : gameStarter(std::move(gameStarter)), gameplayEvents(std::move(gameplayEvents)) {
    // The member is checked, not the parameter, which has already been moved from.
    for (const auto& reaction : this->gameplayEvents)
        EnsureNotNull(reaction.get(), "gameplayEvent");
}

void GameplayView::Render(const ZuzezCore::Data::GameplayData& data) {
    // The job holds the view weakly, so a view destroyed before its turn is skipped, and it copies
    // the snapshot because the caller's reference may have ended by then.
    std::weak_ptr<GameplayView> self = shared_from_this();
    MainThreadDispatcher::AddJob([self, data] {
        if (auto view = self.lock()) view->Handle(data);
    });
}

void GameplayView::Handle(const ZuzezCore::Data::GameplayData& data) {
    if (!playerViews) playerViews = gameStarter.GameStarted(data);
    for (const auto& reaction : gameplayEvents)
        reaction->React(data, *playerViews);
}

const ::Gameplay::GameplayAdapter::PlayerViews& GameplayView::PlayerViews() const {
    if (!playerViews) throw System::InvalidOperationException("Player views is not initialized");
    return *playerViews;
}

} // namespace Screens::Canvas::Gameplay::ViewLogic::GameplayViews
