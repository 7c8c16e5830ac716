/*
 * Turns the snapshots of a game table into what the table views show. Construct stores the
 * collaborators, wires the notice and view-logic nodes, wraps the game views into one chain and
 * starts a polling loop. Each pass of that loop takes the table's current snapshot, keeps it in
 * actualData and sends it through the chain, which calls back into BuildSeats for the seats. The
 * role queries combine the table's current snapshot with the chain's seat map, so the ones that
 * need a seat work after the first pass. Callbacks and the loop hold the adapter weakly, and
 * disposal raises a flag that the next pass reads.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Debuging/DebugTable.h"
#include "Scripts/Miscs/ForceQuitButton.h"
#include "Scripts/Player/V2/PlayerDecorators.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ChainViews.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PassButtons/PassButtons.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PlayerHighlights.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/DataBasedGameView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/FinishOrGameView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/PopupOrGameView.h"
#include "Scripts/Tools/MainThreadDispatcher.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/GameSession/DisconnectedNotifyPopup.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"

namespace Gameplay::GameplayAdapter {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
namespace Views = ViewLogic::GameplayViews;
namespace DataBased = Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased;

// Starts with an empty snapshot so that actualData can be dereferenced before the first pass. The
// remaining wiring waits for Construct, because weak_from_this yields nothing until a shared_ptr
// owns the object.
AbstractGameplayStateAdapter::AbstractGameplayStateAdapter(BaseGameplayStateAdapterContext context,
                                                           TableViewPlayer::AvatarTintParams tintParams)
    : context(std::move(context)), tintParams(tintParams),
      notifyYourTurnAndDisturber(std::make_shared<NotifyYourTurnAndDisturber>()),
      gameplayViewLogic(std::make_shared<ViewLogic::GameplayViewLogic>()),
      actualData(std::make_shared<const ZuzezCore::Data::GameplayData>()) {}

// Order matters here: the last statement already draws, so whatever a pass touches must be set
// before it.
void AbstractGameplayStateAdapter::Construct(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& participants,
                                             std::shared_ptr<Player::V2::IMyPlayer> me,
                                             std::shared_ptr<ZuzezCore::IReadonlyTable> table, std::int32_t clientId,
                                             bool singlePlayer) {
    auto& content = *context.GameTableContent;
    readonlyTable = EnsureNotNull(std::move(table));
    myPlayer = EnsureNotNull(std::move(me));
    myClientId = clientId;
    players.clear();
    // Keeps wrappers rather than the given participants; these wrappers are what OnDispose later
    // disposes.
    for (const auto& p : participants)
        players.push_back(Player::V2::PlayerExtensions::WithSafeDispose(p));

    content.HighlightDefendingPlayerAvatar().Init(content.TablePlayers());

    // Needs a shared_ptr to own the adapter already. With an empty weak pointer the drawing loop
    // would end at once, without a single pass.
    std::weak_ptr<AbstractGameplayStateAdapter> weak = weak_from_this();
    notifyYourTurnAndDisturber->AttachTo(
        this, std::make_shared<NotifyYourTurnAndDisturber::Context>(
                  context.AudioSource, context.NotifyPopup, Platform::RefOf(&content.PassButton()),
                  Func<TableViewPlayer::MeTablePlayerView*()>([weak]() -> TableViewPlayer::MeTablePlayerView* {
                      // The local seat is looked up at each call, not now, because the seat map
                      // does not exist until the chain has drawn. A dead adapter gives null.
                      auto self = weak.lock();
                      return self ? &self->MeTablePlayer() : nullptr;
                  }),
                  context.PulsingControllerParams));
    gameplayViewLogic->AttachTo(
        this, std::make_shared<ViewLogic::GameplayViewLogic::Context>(
                  context.GameplayViewLogicParams, weak, context.GameTableContent, context.NotifyPopup,
                  Weak<NotifyYourTurnAndDisturber>(notifyYourTurnAndDisturber), context.Logger, context.OnGameEnded));

    if (context.NotifyPopup) {
        // The reference points into the snapshot that actualData holds, and the next pass replaces
        // it, so callers should read it at once and not keep it. The static empty snapshot gives
        // the reference something to point to when the adapter is gone.
        auto drawn = [weak]() -> const ZuzezCore::Data::GameplayData& {
            static const ZuzezCore::Data::GameplayData empty;
            auto self = weak.lock();
            return self ? *self->actualData : empty;
        };
        // The rules are read once here, so both notices judge moves by the configuration the table
        // had at construction.
        const auto config = readonlyTable->GameConfig();
        notifyTranslateUnavailable.emplace(*context.NotifyPopup, drawn, *myPlayer,
                                           ZuzezCore::GameTable::ValidAction::ValidActions::Default(config));
        notifyAttackOne.emplace(*context.NotifyPopup, drawn, *myPlayer,
                                ZuzezCore::GameTable::ValidAction::Actions::ValidActionRuleAttackOne(config.AttackOne));
    }

    // DrawPass dereferences gameView without a test, so the chain has to exist before the loop
    // starts.
    gameView = BuildChain(singlePlayer);
    // Found before the loop because the first pass already renders it. The table may have no such
    // button, hence the test of Get() at each use.
    forceQuitButton = Platform::RefOf(content.GameObject().GetComponentInChildren<Miscs::ForceQuitButton>(true));
    Debuging::DebugTable::CreateDebugger(readonlyTable);
    // The first pass runs inside this call, up to the loop's first delay; later passes run after
    // Construct has returned.
    DrawingLoop(weak).Detach();
}

// Each step wraps the view made so far, so the last one made is the outermost. A snapshot enters
// at the game-id view, then meets the disconnect, finish, congratulation, trump and speed-up views
// before the data-based one at the core. Moving a line changes which view sees the snapshot first.
std::shared_ptr<Views::IGameView> AbstractGameplayStateAdapter::BuildChain(bool singlePlayer) {
    auto& content = *context.GameTableContent;
    const auto me = myPlayer->Id();
    std::weak_ptr<AbstractGameplayStateAdapter> weak = weak_from_this();

    auto viewCards = std::make_shared<ViewLogic::GameplayViews::DataBased::ViewCards>(
        [pool = Platform::RefOf(&content.CardPool())](const ZuzezCore::CardData& card) -> Cards::ViewCard* {
            return &pool->Generate(card);
        });
    auto validActions = ZuzezCore::GameTable::ValidAction::ValidActions::Default(readonlyTable->GameConfig());
    auto passButton = DataBased::Components::PassButtons::HintPassButton::Make(
        content.PassButton(), std::make_shared<const ZuzezCore::GameTable::ValidAction::ValidActions>(validActions), me,
        *EnsureNotNull(context.AudioSource), context.PulsingControllerParams._disturbAudio,
        *EnsureNotNull(context.NotifyPopup));
    auto highlights = std::make_shared<ViewLogic::GameplayViews::DataBased::Components::PlayerHighlights>(
        content.Crowner(), content.HighlightDefendingPlayerAvatar());

    // The seats are built through a callback because they need the trump suit, which the core view
    // passes in. The callback holds the adapter weakly: the adapter owns this chain, and a strong
    // pointer back would keep both alive for good.
    std::shared_ptr<Views::IGameView> view = std::make_shared<DataBased::DataBasedGameView>(
        readonlyTable,
        [weak, viewCards](ZuzezCore::Suit trump) -> std::shared_ptr<PlayerViews> {
            auto self = weak.lock();
            return self ? self->BuildSeats(trump, viewCards) : nullptr;
        },
        viewCards, Platform::RefOf(&content.FightTableView()), highlights, Platform::RefOf(&content.Deck()),
        Platform::RefOf(&content.OutStack()), passButton);
    view = std::make_shared<DataBased::SpeedUpGameView>(view, Platform::RefOf(&content.SpeedItUpButton()), me,
                                                        singlePlayer);
    view = std::make_shared<DataBased::FirstShowTrumpGameView>(view);
    view = std::make_shared<Views::CongratulationWinGameView>(view, me,
                                                              Platform::RefOf(&content.CongratulationsWinPopup()));
    // The winner is reported from inside a render, so the callback leads to OnPlayerWon, which
    // queues the work instead of doing it there.
    view = std::make_shared<Views::FinishOrGameView>(view, players, context.OnGameEnded,
                                                     [weak](TableViewPlayer::PlayerView& winner) {
                                                         if (auto self = weak.lock()) self->OnPlayerWon(winner);
                                                     });
    view = std::make_shared<Views::DisconnectedPopupOrGameView>(view, me,
                                                                Platform::RefOf(&content.DisconnectedNotifyPopup()));
    // The id is read once, from the snapshot current now, so the table must already hold this
    // game's snapshot when Construct runs.
    return std::make_shared<DataBased::OnlyWithIdGameView>(view, readonlyTable->Snapshot()->GameId);
}

// Sets up the local seat first, then gathers the opponents' profiles and the opponents' views as
// two separate lists, and leaves joining them to PlayerViews.
std::shared_ptr<PlayerViews> AbstractGameplayStateAdapter::BuildSeats(
    ZuzezCore::Suit trump, const std::shared_ptr<ViewLogic::GameplayViews::DataBased::IViewCards>& viewCards) {
    auto& content = *context.GameTableContent;
    const auto& seats = content.TablePlayers();
    // The table content must list the local seat first. An empty list becomes null here and fails
    // in EnsureNotNull, and a first seat of another kind fails at the cast below.
    auto* meView = EnsureNotNull(seats.empty() ? nullptr : seats.front());
    auto* mine = dynamic_cast<TableViewPlayer::MeTablePlayerView*>(meView);
    if (!mine) throw System::InvalidCastException("The first seat of the table is not the local seat");

    auto judge = std::make_shared<TableViewPlayer::ThrowJudge>(
        myPlayer->Id(), readonlyTable,
        std::make_shared<const ZuzezCore::GameTable::ValidAction::ValidActions>(
            ZuzezCore::GameTable::ValidAction::ValidActions::Default(readonlyTable->GameConfig())));
    mine->Init(*myPlayer, *viewCards, *this, trump, judge);

    const auto profile = myPlayer->PlayerInfoData();
    const auto me = myPlayer->Id();
    const auto snapshot = readonlyTable->Snapshot();
    std::vector<ZuzezCore::Data::PlayerIdData> seatList;
    for (const auto& p : snapshot->Players.All)
        seatList.push_back(p.PlayerId);
    std::vector<ZuzezNet::PlayerInfoData> enemies;
    for (const auto& id : seatList) {
        // A seat of my id is mine whatever the name it shows.
        if (id.Id == me.Id) continue;
        const Player::V2::IPlayer* found = nullptr;
        // Compares the whole id record, unlike the test for my own seat above, which compares just
        // the number.
        for (const auto& p : players)
            if (p->Id() == id) {
                found = p.get();
                break;
            }
        // The participants given to Construct must cover every seat except mine; a seat without a
        // participant fails the build here.
        enemies.push_back(EnsureNotNull(found)->PlayerInfoData());
    }
    // A stable sort, so enemies the sorter ranks as equal stay in table order.
    std::stable_sort(enemies.begin(), enemies.end(), EnemySorter(me, seatList));
    std::vector<Platform::Ref<TableViewPlayer::EnemyPlayerView>> enemyViews;
    // The cast skips the local seat and any null entry; the views keep the order of the table
    // content and are not sorted with the profiles.
    for (const auto& seat : seats)
        if (auto* enemy = dynamic_cast<TableViewPlayer::EnemyPlayerView*>(seat))
            enemyViews.push_back(Platform::RefOf(enemy));
    return std::make_shared<PlayerViews>(profile, Platform::RefOf(mine), enemies, enemyViews, context.AvatarLoader,
                                         tintParams);
}

bool AbstractGameplayStateAdapter::DrawPass() {
    // The loop may wake once more after disposal, when the players are already disposed, so the
    // flag is tested before anything else is touched.
    if (isDisposed) return false;
    try {
        // Taken once per pass, so the button and the chain are given the same state. The
        // comparison below is by pointer: a new object with equal contents counts as a new
        // snapshot and is drawn.
        auto snapshot = readonlyTable->Snapshot();
        // A snapshot that failed to draw is not tried again; the next one is drawn.
        if (snapshot == failedSnapshot) return true;
        // Stored before rendering, so notices that fire during the render read the snapshot being
        // drawn, and the handlers below can tell which one failed.
        actualData = std::move(snapshot);
        // Before the chain: its "Finished" at the end must not leave the way out hidden.
        if (auto* quit = forceQuitButton.Get()) quit->Render(*actualData, myPlayer->Id());
        gameView->Render(*actualData);
        failedSnapshot.reset();
        return true;
    } catch (const ViewLogic::GameplayViews::GameFinishedException& finished) {
        // The loop's normal end at the game's end: a line on the debug channel, not an error.
        Platform::Debug::Log(finished.ToString());
        if (auto* quit = forceQuitButton.Get()) quit->NoGame();
        return false;
    } catch (...) {
        Platform::Debug::LogException(std::current_exception());
        // A failure amid the game loses that snapshot, not the game.
        if (!actualData->IsGameEnded) {
            // Remembering the snapshot keeps the log short: if it fails at 0 s, the passes at
            // about 0.08 s and 0.16 s return early, without drawing or logging, until the table
            // offers another one.
            failedSnapshot = actualData;
            return true;
        }
        // A failure on the last snapshot: drawing stops, the end state stays on the table.
        if (auto* quit = forceQuitButton.Get()) quit->NoGame();
        return false;
    }
}

// Static and given a weak pointer, so the suspended coroutine does not keep a finished game alive.
Platform::Tasks::Task<void>
AbstractGameplayStateAdapter::DrawingLoop(std::weak_ptr<AbstractGameplayStateAdapter> self) {
    while (true) {
        {
            // The strong pointer lives just inside these braces. Held across the delay below, it
            // would postpone the adapter's destruction until the next wake-up.
            auto adapter = self.lock();
            if (!adapter || !adapter->DrawPass()) co_return;
        }
        // The delay follows the pass, so the period is 0.08 s plus the drawing time, at most about
        // twelve passes a second. Being game time, it stretches when game time slows.
        co_await Platform::Tasks::Delay(0.08, Platform::TimeBase::Game);
    }
}

// Runs in the middle of a render, so the work is queued and subscribers do not act on the table
// while it is being drawn. Both captures are weak because either object may be gone by then.
void AbstractGameplayStateAdapter::OnPlayerWon(View& view) {
    MainThreadDispatcher::AddJob([weak = weak_from_this(), ref = Platform::RefOf(&view)] { PlayerWonJob(weak, ref); });
}

void AbstractGameplayStateAdapter::PlayerWonJob(const std::weak_ptr<AbstractGameplayStateAdapter>& self,
                                                Platform::Ref<View> view) {
    auto adapter = self.lock();
    auto* seat = view.Get();
    // A game left before the queue drained ends here quietly.
    if (!adapter || adapter->isDisposed || !seat) return;
    const std::string name = seat->GameObject().Name();
    ZuzezCore::Logging::Logger::LogParams none;
    if (adapter->context.Logger) adapter->context.Logger->Log(adapter.get(), "Player win " + name, &none);
    // Tinting is decoration: its failure is logged as a warning so that the win still reaches the
    // view logic and the subscribers below.
    try {
        seat->SafeTintAvatar();
    } catch (const std::exception& e) {
        Platform::Debug::LogWarning("Exception on tint avatar " + name + " : " + System::MessageOf(e));
    }
    // The view logic handles the win before the outside subscribers hear of it.
    adapter->gameplayViewLogic->PlayerWin(seat);
    adapter->playerWon.Notify(view);
}

void AbstractGameplayStateAdapter::OnDispose() {
    ZuzezCore::Logging::Logger::LogParams none;
    if (context.Logger) context.Logger->Log(this, "Disposed", &none);
    Platform::Debug::Log("Adapter disposed");
    // Raised before the players are disposed, so a later pass or a queued win job sees it and
    // returns.
    isDisposed = true;
    if (auto* quit = forceQuitButton.Get()) quit->NoGame();
    // This node was attached to the adapter and may already be disposed by now, hence the test.
    if (!notifyYourTurnAndDisturber->IsDisposed()) notifyYourTurnAndDisturber->Dispose();
    for (const auto& player : players)
        player->Dispose();
}

const std::vector<TableViewPlayer::PlayerView*>& AbstractGameplayStateAdapter::TablePlayers() const {
    // The seat pointers are read only while the table content lives; a destroyed one fails here.
    return context.GameTableContent->TablePlayers();
}

// Finds the seat by client id, not by position, so it relies on the seat map placing the local
// player on the view that BuildSeats took from the front.
TableViewPlayer::MeTablePlayerView& AbstractGameplayStateAdapter::MeTablePlayer() const {
    auto* mine = dynamic_cast<TableViewPlayer::MeTablePlayerView*>(&Seats().View(myClientId));
    if (!mine) throw System::InvalidCastException("The seat of the local player is not the local seat");
    return *mine;
}

// Maps the id to its seat and compares addresses, so two views count as equal if they are the same
// object.
bool AbstractGameplayStateAdapter::Seated(const View* view, const ZuzezCore::Data::PlayerIdData& id) const {
    if (!view) throw System::ArgumentNullException("Value cannot be null. (Parameter 'playerView')");
    return &Seats().View(id) == view;
}

bool AbstractGameplayStateAdapter::IsMe(const View* playerView) const {
    if (!playerView) throw System::ArgumentNullException("Value cannot be null. (Parameter 'playerView')");
    return &Seats().View(myClientId) == playerView;
}

// Compares id numbers and needs no seat map, so it can answer before the first pass, as can
// IsMeMainAttacker.
bool AbstractGameplayStateAdapter::IsMeDefender() const {
    return readonlyTable->Snapshot()->RoundData.Players.Defender.Id == myClientId;
}

bool AbstractGameplayStateAdapter::IsMeMainAttacker() const {
    return readonlyTable->Snapshot()->RoundData.Players.MainAttacker.Id == myClientId;
}

bool AbstractGameplayStateAdapter::IsDefender(const View* playerView) const {
    return Seated(playerView, readonlyTable->Snapshot()->RoundData.Players.Defender);
}

bool AbstractGameplayStateAdapter::IsMainAttacker(const View* playerView) const {
    return Seated(playerView, readonlyTable->Snapshot()->RoundData.Players.MainAttacker);
}

// Walks the seats and asks each one. Null seats are skipped first because IsDefender throws on
// null.
AbstractGameplayStateAdapter::View& AbstractGameplayStateAdapter::GetDefender() const {
    for (const auto& seat : TablePlayers())
        if (seat && IsDefender(seat)) return *seat;
    throw System::Exception("No defender exception");
}

AbstractGameplayStateAdapter::View& AbstractGameplayStateAdapter::GetMainAttacker() const {
    for (const auto& seat : TablePlayers())
        if (seat && IsMainAttacker(seat)) return *seat;
    throw System::Exception("No main attacker exception");
}

// Looks up by the id number alone, where Seated passes the whole id record.
AbstractGameplayStateAdapter::View& AbstractGameplayStateAdapter::PlayerView(std::int32_t id) const {
    return Seats().View(id);
}

} // namespace Gameplay::GameplayAdapter
