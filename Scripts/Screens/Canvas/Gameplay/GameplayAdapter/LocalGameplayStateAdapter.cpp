/*
 * Creates the adapter of a bot game in a fixed order: the roster, the running table, the adapter,
 * and then the changes to the view. The adapter is connected to a table whose first round has
 * already been started.
 */
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/LocalGameplayStateAdapter.h"

#include "Scripts/Player/V2/Players.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/UI/Money/MoneySafe.h"

namespace Gameplay::GameplayAdapter {

std::shared_ptr<LocalGameplayStateAdapter>
LocalGameplayStateAdapter::Create(std::int32_t myClientId, BaseGameplayStateAdapterContext context,
                                  TableViewPlayer::AvatarTintParams tintParams,
                                  const Canvas::Args::LocalGameStartedArgs& args, const LocalGameSeed& seed) {
    auto* auth = DataDrivenDevelopment::Framework::Data::EnsureNotNull(context.Auth.Get());
    const auto me = auth->PlayerInfo();
    std::shared_ptr<Player::V2::LocalHumanPlayer> human;
    // The roster hands the human player back through its last argument, and Construct needs it
    // below.
    Player::V2::Players roster(me, args.BotPlayers, args.Transferability, args.AttackOne, human);
    auto table = ConstructAndRun(roster.List(), args.GameConfig(), seed);

    // This moves context away, so auth is read before it and the content is reached through
    // BaseContext afterwards.
    auto adapter = std::make_shared<LocalGameplayStateAdapter>(Token{}, std::move(context), tintParams);
    adapter->Construct(roster.List(), human, table, myClientId, true);

    auto& content = *adapter->BaseContext().GameTableContent;
    content.MoneySafe().GameObject().SetActive(false);
    // The seat list can hold null entries.
    for (const auto& seat : content.TablePlayers())
        if (seat) seat->SetShowProgressBar(false);
    return adapter;
}

} // namespace Gameplay::GameplayAdapter
