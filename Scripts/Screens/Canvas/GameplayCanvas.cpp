/*
 * Runs one game at a time on this canvas: activation builds a table, wires its popups, dialogs and
 * sounds, and creates a local or an online adapter according to the type of the arguments;
 * deactivation takes all of it apart. What belongs to one game sits in Game, except the adapter,
 * while the two subscriptions made in SetContext last across games, so their handlers check
 * whether a game is open. SetContext has to come before the first activation. The end of a game
 * arrives through an event shared with the adapter and only shows the result; the table stays
 * until the player leaves.
 */
#include "Scripts/Screens/Canvas/GameplayCanvas.h"

#include "Common/System/Exception.h"
#include "Framework/ReactiveEvents/ReactiveEvent.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Avatars/IAvatarLoader.h"
#include "Scripts/Miscs/ForceQuitButton.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/NoInternetConnectionCanvasArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/DebugVisualizer.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/OnlineGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/Screens/Canvas/GameplayCanvasContext.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/Canvas/PopUpController.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Sound/SoundPlayer.h"
#include "Scripts/Tools/Logs/StaticLogger.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Money/IMoneyFlow.h"
#include "Scripts/UI/Money/MoneySafe.h"
#include "Scripts/UI/Popups/GameSession/DisconnectedNotifyPopup.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "Scripts/UI/Popups/RateUsPopup.h"

namespace Canvas {

using Gameplay::GameplayAdapter::AbstractGameplayStateAdapter;
using Gameplay::GameplayAdapter::LocalGameplayStateAdapter;
using Gameplay::GameplayAdapter::OnlineGameplayStateAdapter;
using Gameplay::TableViewPlayer::MeTablePlayerView;
using Dialog = DefaultNamespace::DialogWindow::AbstractDialog;

// What one game holds on the screen; all of it ends when the game is left.
struct GameplayCanvas::Game {
    // The scene destroys the table object, so code that runs after the opening checks this
    // reference before using it.
    Platform::Ref<Gameplay::GameTableContent> table;
    std::shared_ptr<Gameplay::ViewLogic::OnWinPopupsGroup> winPopups;
    Platform::Ref<Gameplay::GameplayAdapter::Debugging::DebugVisualizer> debugVisualizer;
    // Optional, so that leaving can end the scope at a chosen moment, ahead of the adapter and the
    // table.
    std::optional<UI::Money::IMoneyFlow::SplashScope> splashScope;
    std::vector<System::Subscription> disposableForSoundManager;
    // Several of these handlers capture the canvas, which outlives a game; they must end with the
    // table, or an old popup could make a later game quit.
    std::vector<System::Subscription> subscriptions;
    // The exit dialog and slider of this table, wired once.
    Platform::Ref<DialogWindow::DialogExit> dialogExit;
    Platform::Ref<PopUpController> popUpController;
    // Empty in a local game and after a lost connection. A value still here at deactivation is
    // remembered as the online game last left.
    std::optional<std::int32_t> onlineGameId;
};

GameplayCanvas::GameplayCanvas(TableTemplate gameTableContentTemplate)
    : gameTableContentTemplate(std::move(gameTableContentTemplate)), onGameEndEvent(std::make_shared<GameEnd>()) {}

GameplayCanvas::~GameplayCanvas() = default;

// Meant to be called once: a second call would add another pair of subscriptions beside the first,
// and each end of a game would then be handled twice.
void GameplayCanvas::SetContext(std::shared_ptr<const Context> newContext) {
    context = std::move(newContext);
    screenSubscriptions.push_back(
        context->ServerClient->DisconnectedFromServer().Subscribe([this] { OnDisconnect(); }));
    screenSubscriptions.push_back(onGameEndEvent->SubscribeWithSkipFirst(
        [this](const Gameplay::ViewLogic::GameplayViews::GameEndResult& result) { OnGameEnded(result); }));
}

void GameplayCanvas::OnActivate(const ArgsPtr& args) {
    const auto& ctx = *context;
    ctx.ADBanner->ShowNewBanner();
    // A table left behind by a failed opening goes first.
    if (game && game->table) GameObject().GetScene().Destroy(game->table->GameObject());
    // Stored before the steps that can throw, so an opening that fails leaves its table where the
    // next activation finds and destroys it.
    game = std::make_unique<Game>();
    game->splashScope.emplace(*ctx.MoneyFlow);

    auto& table = gameTableContentTemplate(GameObject());
    game->table = Platform::RefOf(&table);
    table.MoneySafe().AttachTo(this, std::make_shared<const UI::Money::MoneySafe::Context>(ctx.MoneyFlow));

    MeTablePlayerView* me = nullptr;
    // The assignment inside the condition is intended: a failed cast sets the pointer back to
    // null, so after the loop it is null exactly when no seat is mine.
    for (auto* seat : table.TablePlayers())
        if ((me = dynamic_cast<MeTablePlayerView*>(seat))) break;
    if (!me) throw System::InvalidOperationException("Sequence contains no matching element");
    me->SetContext(std::make_shared<const MeTablePlayerView::Context>(
        &table.FightTableView(), ctx.PopupsGroup->NotifyPopup, ctx.TextMapper.get(),
        ctx.ParamsGroup->CardSuspendMoveEmulatorParams));

    // One context serves both dialogs, as they share the table's backplate; the exit dialog gets
    // its own when it is first needed.
    auto dialogContext = std::make_shared<const Dialog::Context>(&table.DialogBackplate());
    table.DialogCoverMultiply().AttachTo(this, dialogContext);
    table.DialogDefendOrTranslate().AttachTo(this, dialogContext);

    game->winPopups = table.OnWinPopupsGroup();
    // The inner context, built from the avatar loader, is what the group hands on to the end-game
    // popup in ApplyContext.
    game->winPopups->AttachTo(
        this, std::make_shared<const Gameplay::ViewLogic::OnWinPopupsGroup::Context>(
                  std::make_shared<const Popups::PopupEndGame::Context>(ctx.AvatarLoader), ctx.Tinting));
    auto& subscriptions = game->subscriptions;
    // The end-game popup goes straight to the menu. The congratulation and the connection-lost
    // popup can open while others still play, so their requests go through ForceQuit, which leaves
    // the room first.
    subscriptions.push_back(game->winPopups->RequestMainMenu().SubscribeWithSkipFirst([this] { RequestMenu(); }));
    subscriptions.push_back(game->winPopups->GoMenuRequest().SubscribeWithSkipFirst([this] { ForceQuit(); }));
    subscriptions.push_back(
        table.DisconnectedNotifyPopup().GoMenuRequest().SubscribeWithSkipFirst([this] { ForceQuit(); }));
    // The handler captures this plain pointer instead of ctx, which is a reference local to this
    // call; the sound handlers below do the same.
    auto* tinting = ctx.Tinting;
    subscriptions.push_back(game->winPopups->Closed().SubscribeWithSkipFirst([tinting] { tinting->SetEnable(false); }));

    auto* sounds = ctx.SoundManager;
    game->disposableForSoundManager.push_back(
        table.FightTableView().Covered().SubscribeWithSkipFirst([sounds] { sounds->PlayThrow(); }));
    game->disposableForSoundManager.push_back(
        table.FightTableView().Freed().SubscribeWithSkipFirst([sounds] { sounds->PlayFreed(); }));

    // The run-time type of the arguments decides the kind of game. Online arguments without
    // GameplayData are refused below like an unknown type, which lets the online branch use the
    // data without another check.
    auto local = std::dynamic_pointer_cast<const Args::LocalGameStartedArgs>(args);
    auto online = std::dynamic_pointer_cast<const Args::OnlineGameStartedArgs>(args);
    std::int32_t playersCount = 0;
    // The bots are counted without me, hence the one added: three bots give a count of 4. The
    // online list is counted as it stands.
    if (local)
        playersCount = static_cast<std::int32_t>(local->BotPlayers.size()) + 1;
    else if (online && online->GameplayData)
        playersCount = static_cast<std::int32_t>(online->GameplayData->Players.All.size());
    else
        throw System::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'args')");

    AbstractGameplayStateAdapter::BaseGameplayStateAdapterContext base;
    base.GameTableContent = game->table;
    base.AudioSource = ctx.AudioSource;
    base.Auth = ctx.Auth;
    base.AvatarLoader = ctx.AvatarLoader;
    // The canvas hands the same event to the adapter of each game, so the single subscription from
    // SetContext hears them all end.
    base.OnGameEnded = onGameEndEvent;
    base.Logger = StaticLogger::Instance();
    base.NotifyPopup = ctx.PopupsGroup->NotifyPopup;
    base.MoneyFlow = ctx.MoneyFlow;
    base.PlayersCount = playersCount;
    base.PulsingControllerParams = ctx.ParamsGroup->PulsingControllerParams;
    base.GameplayViewLogicParams = ctx.ParamsGroup->GameplayViewLogicParams;

    const std::int32_t myId = ctx.Auth->PlayerInfo().ID();
    using GameType = GameStatistics::GameType;
    if (local) {
        // The base context is moved away in either branch, so the statistics calls read the local
        // playersCount and not the field in base.
        gameplayStateAdapter =
            LocalGameplayStateAdapter::Create(myId, std::move(base), ctx.ParamsGroup->AvatarTintParams, *local);
        // The closing zero stands where the online branch passes its bet.
        GameStatistics::GameStartedEvent(local->IsFake ? GameType::fake : GameType::single, playersCount,
                                         local->Transferability, local->AttackOne, 0);
    } else {
        gameplayStateAdapter =
            OnlineGameplayStateAdapter::Create(myId, online->Players, std::move(base), *online, ctx.ServerClient,
                                               online->CachedTimerNetValue, ctx.ParamsGroup->AvatarTintParams);
        // Recorded only after the adapter has been created, so an online opening that fails there
        // is not remembered as a game left.
        game->onlineGameId = online->GameplayData->GameId;
        GameStatistics::GameStartedEvent(GameType::online, playersCount, online->Transferability, online->AttackOne,
                                         online->Bet);
    }
    gameplayStateAdapter->AttachTo(this, std::make_shared<const AbstractGameplayStateAdapter::Context>());
    // Without a factory there is no visualizer. One that is made is kept by reference, because
    // leaving destroys its object separately from the table.
    if (auto* factory = ctx.DebugVisualizerFactory)
        game->debugVisualizer = Platform::RefOf(&factory->GetNewVisualizer(gameplayStateAdapter));
}

// Takes the game apart from the outside in: splash scope, visualizer, adapter, table, then
// subscriptions and popups. Each part is checked by itself, so this also works with no game open
// or after an opening that stopped halfway.
void GameplayCanvas::OnDisactivate() {
    if (game && game->splashScope) {
        game->splashScope->Dispose();
        game->splashScope.reset();
    }
    if (game)
        if (auto* visualizer = game->debugVisualizer.Get()) GameObject().GetScene().Destroy(visualizer->GameObject());
    // The adapter goes while the table still exists, because it was created with a reference to
    // that table.
    if (gameplayStateAdapter) {
        gameplayStateAdapter->Dispose();
        gameplayStateAdapter.reset();
    }
    if (!game) return;
    // A local or cut-off game carries no id here and leaves the earlier value in place.
    if (game->onlineGameId) lastLeftOnlineGameId = game->onlineGameId;
    if (auto* table = game->table.Get()) GameObject().GetScene().Destroy(table->GameObject());
    // The game's subscriptions and its popup group end with it, so games in a row leave nothing behind.
    game->disposableForSoundManager.clear();
    game->subscriptions.clear();
    // The group is asked first because it may have been disposed by now, and a second disposal is
    // avoided.
    if (game->winPopups && !game->winPopups->IsDisposed()) game->winPopups->Dispose();
    game.reset();
}

void GameplayCanvas::Back() {
    if (!game) return;
    // The lookup waits for the first press of Back and is repeated as long as either part is
    // missing or has been destroyed.
    if (!game->dialogExit || !game->popUpController) WireExitDialog();
    auto* dialog = game->dialogExit.Get();
    auto* slider = game->popUpController.Get();
    // Show() is read here as the present state, while SetShow below changes it; pressing Back with
    // the dialog already open therefore does nothing.
    if (!dialog || !slider || dialog->Show()) return;
    dialog->SetShow(true);
    // The slider stays barred while the dialog is open; the Hidden handler set up in
    // WireExitDialog allows it again.
    slider->SetAllowShow(false);
    slider->HideCurrent();
}

void GameplayCanvas::WireExitDialog() {
    auto* dialog = GameObject().GetComponentInChildren<DialogWindow::DialogExit>(true);
    auto* slider = GameObject().GetComponentInChildren<PopUpController>(true);
    game->popUpController = Platform::RefOf(slider);
    // Each dialog instance is wired once: a second wiring would leave the game twice on one exit.
    if (!dialog || dialog == game->dialogExit.Get()) return;
    game->dialogExit = Platform::RefOf(dialog);
    // A dialog that already has a context keeps it. Without a table the dialog is still wired
    // below, only without a backplate.
    if (!dialog->HasContext())
        if (auto* table = game->table.Get())
            dialog->AttachTo(this, std::make_shared<const Dialog::Context>(&table->DialogBackplate()));
    // The handler gets its own checked reference, since the slider may be gone by the time the
    // dialog reports that it is hidden.
    auto sliderRef = game->popUpController;
    game->subscriptions.push_back(dialog->Hidden.Subscribe([sliderRef] {
        if (auto* s = sliderRef.Get()) s->SetAllowShow(true);
    }));
    game->subscriptions.push_back(dialog->Exited.Subscribe([this] { ForceQuit(); }));
}

// The room is left before the screen changes. The call is made for local games as well, as the
// kind of game is not asked here.
void GameplayCanvas::ForceQuit() {
    context->ServerClient->LeaveRoom();
    RequestMenu();
}

// The popups, the exit dialog and the no-connection screen all return to the menu through this
// method, so they pass it the same kind of arguments.
void GameplayCanvas::RequestMenu() { Switch<MenuCanvas>(std::make_shared<const Args::ShowAdArgs>()); }

// Neither the table nor the adapter is ended here. If the game is already gone, the popup and the
// quit button are skipped, but the statistics and the comparison of names still run.
void GameplayCanvas::OnGameEnded(const Gameplay::ViewLogic::GameplayViews::GameEndResult& result) {
    GameStatistics::GameFinishedEvent();
    if (game && game->winPopups) game->winPopups->ShowPopupEndGame(result);
    if (auto* table = game ? game->table.Get() : nullptr)
        if (auto* quit = table->GameObject().GetComponentInChildren<Miscs::ForceQuitButton>(true)) quit->NoGame();
    // By name, not by id: a loser bearing my name counts as me.
    if (result.Loser.Name().String() != context->Auth->PlayerInfo().Name().String()) RateUsPopup::GameWin();
}

void GameplayCanvas::OnDisconnect() {
    Platform::Debug::Log("Disconnect handled");
    // The subscription belongs to the screen, so a disconnect can arrive between games, when there
    // is nothing to react to.
    if (!game || !game->table || !gameplayStateAdapter) return;
    auto* online = dynamic_cast<OnlineGameplayStateAdapter*>(gameplayStateAdapter.get());
    // A local game does not depend on the server connection and simply plays on.
    if (!online) return;
    Platform::Debug::Log("Disconnect handled go to no connection");
    // A lost connection does not leave the game: the server plays on, and it is rejoined from the menu.
    online->KeepSeat();
    // Cleared before the switch, because OnDisactivate would otherwise record the interrupted game
    // as one that was left.
    game->onlineGameId.reset();
    // The callback runs later, from another screen, when this canvas may have been destroyed; a
    // captured this would not show that.
    auto self = Platform::RefOf(this);
    auto onBack = [self] {
        auto* screen = self.Get();
        if (!screen) return;
        screen->RequestMenu();
        screen->ClearStack();
    };
    Switch<::Screens::Canvas::NoInternetConnectionCanvas>(
        std::make_shared<const ::Screens::Canvas::Args::NoInternetConnectionCanvasArgs>(onBack));
    ClearStack();
}

// Null between games and after the table object has been destroyed, so callers have to check the
// result.
Gameplay::GameTableContent* GameplayCanvas::GameTableContent() const noexcept {
    return game ? game->table.Get() : nullptr;
}

GameplayCanvas& GameplayCanvas::Build(Platform::SceneObject& parent, TableTemplate gameTableContentTemplate) {
    auto& object = parent.GetScene().CreateObject("GameplayCanvas", &parent);
    object.AddComponent<Platform::UI::RectTransform>().Stretch();
    auto& canvas = object.AddComponent<GameplayCanvas>(std::move(gameTableContentTemplate));
    // The canvas starts switched off, which leaves the caller time to set the context that
    // OnActivate dereferences without a check.
    object.SetActive(false);
    return canvas;
}

} // namespace Canvas
