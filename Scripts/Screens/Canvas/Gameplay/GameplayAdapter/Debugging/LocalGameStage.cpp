/*
 * Builds a table under the stage's object, wires its views, and runs a bot game on it through the
 * local adapter. Open prepares the table first, because creating the adapter already uses the
 * content, the player count and the end event placed in its dependencies. Leave goes the other
 * way, and both methods share the content reference and the end subscription.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/LocalGameStage.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"

namespace Gameplay::GameplayAdapter::Debugging {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

void LocalGameStage::Open(Dependencies dependencies, const Canvas::Args::LocalGameStartedArgs& args,
                          const LocalGameSeed& seed, TableViewPlayer::AvatarTintParams tintParams) {
    auto& table = Gameplay::GameTableContent::Build(GameObject());
    content = Platform::RefOf(&table);
    // The first seat has to be a MeTablePlayerView: the cast gives null for another type, so its
    // result goes through EnsureNotNull too.
    auto* me = dynamic_cast<TableViewPlayer::MeTablePlayerView*>(EnsureNotNull(table.TablePlayers().front()));
    EnsureNotNull(me)->SetContext(std::make_shared<TableViewPlayer::MeTablePlayerView::Context>(
        &table.FightTableView(), dependencies.NotifyPopup, &textMapper,
        TableViewPlayer::CardSuspendMoveEmulator::Params{}));
    auto dialogs = std::make_shared<DefaultNamespace::DialogWindow::AbstractDialogContext>(&table.DialogBackplate());
    table.DialogCoverMultiply().AttachTo(this, dialogs);
    table.DialogDefendOrTranslate().AttachTo(this, dialogs);
    table.OnWinPopupsGroup()->AttachTo(
        this,
        std::make_shared<ViewLogic::OnWinPopupsGroup::Context>(
            std::make_shared<Popups::PopupEndGame::Context>(dependencies.AvatarLoader), Miscs::Tinting::Instance()));

    dependencies.GameTableContent = content;
    // The bots plus me: three bots give a count of 4.
    dependencies.PlayersCount = static_cast<std::int32_t>(args.BotPlayers.size()) + 1;
    dependencies.OnGameEnded = gameEnded;
    endSubscription = gameEnded->SubscribeWithSkipFirst([this](const ViewLogic::GameplayViews::GameEndResult& result) {
        ++endResults;
        if (auto* c = content.Get()) c->OnWinPopupsGroup()->ShowPopupEndGame(result);
    });
    // Read before the next statement, which moves dependencies away.
    const std::int32_t myId = EnsureNotNull(dependencies.Auth.Get())->PlayerInfo().ID();
    adapter = LocalGameplayStateAdapter::Create(myId, std::move(dependencies), tintParams, args, seed);
    adapter->AttachTo(this, std::make_shared<AbstractGameplayStateAdapter::Context>());
}

void LocalGameStage::Leave() {
    // After one Leave the adapter is null and the content empty, so a second call finds nothing to
    // dispose or destroy.
    if (adapter && !adapter->IsDisposed()) adapter->Dispose();
    adapter.reset();
    endSubscription.Dispose();
    if (auto* c = content.Get()) GameObject().GetScene().Destroy(c->GameObject());
    content = {};
}

} // namespace Gameplay::GameplayAdapter::Debugging
