/*
 * Binds each search option to a stored value under its own key and wraps it with WithLog, so
 * whoever uses the accessors goes through the wrapper.
 */
#include "Scripts/Screens/Canvas/Args/SearchArgs/StoredSearchArgs.h"

#include "Scripts/Services/Storage/BoolStoredValue.h"
#include "Scripts/Services/Storage/IntStoredValue.h"
#include "Scripts/Services/Storage/LogStoredValue.h"

namespace Screens::Canvas::MultiplayerSearch::Args {

using Services::Storage::BoolStoredValue;
using Services::Storage::IntStoredValue;
using Services::Storage::StoredValueExtensions::WithLog;

// Members are built in the header's order, flags before numbers, which this list follows. Changing
// a key string would leave values saved under the old one unread.
StoredSearchArgs::StoredSearchArgs()
    : transferability(WithLog(std::make_shared<BoolStoredValue>("search_transferability"), "Transferability")),
      attackOne(WithLog(std::make_shared<BoolStoredValue>("search_attack_one"), "AttackOne")),
      playerCount(WithLog(std::make_shared<IntStoredValue>("search_player_count"), "PlayerCount")),
      bet(WithLog(std::make_shared<IntStoredValue>("search_bet"), "Bet")) {}

} // namespace Screens::Canvas::MultiplayerSearch::Args
