#pragma once
// The search options in the stored settings; every access is written to the debug log.
#include <memory>

#include "Scripts/Screens/Canvas/Args/SearchArgs/ISearchArgs.h"

namespace Screens::Canvas::MultiplayerSearch::Args {

class StoredSearchArgs final : public ISearchArgs {
public:
    StoredSearchArgs();

    Services::Storage::IStoredValue<int>& PlayerCount() override { return *playerCount; }
    Services::Storage::IStoredValue<bool>& Transferability() override { return *transferability; }
    Services::Storage::IStoredValue<bool>& AttackOne() override { return *attackOne; }
    Services::Storage::IStoredValue<int>& Bet() override { return *bet; }

private:
    std::shared_ptr<Services::Storage::IStoredValue<bool>> transferability, attackOne;
    std::shared_ptr<Services::Storage::IStoredValue<int>> playerCount, bet;
};

} // namespace Screens::Canvas::MultiplayerSearch::Args
