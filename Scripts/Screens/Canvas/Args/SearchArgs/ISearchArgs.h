#pragma once
// The search options the multiplayer lobby stores and the start-up rejoin reads.
#include <memory>

#include "Common/System/TypeName.h"
#include "Scripts/Services/Storage/IStoredValue.h"

namespace Screens::Canvas::MultiplayerSearch::Args {

class ISearchArgs {
public:
    virtual ~ISearchArgs() = default;
    virtual Services::Storage::IStoredValue<int>& PlayerCount() = 0;
    virtual Services::Storage::IStoredValue<bool>& Transferability() = 0;
    virtual Services::Storage::IStoredValue<bool>& AttackOne() = 0;
    virtual Services::Storage::IStoredValue<int>& Bet() = 0;
};

} // namespace Screens::Canvas::MultiplayerSearch::Args

ZUZEZ_TYPE_NAME(Screens::Canvas::MultiplayerSearch::Args::ISearchArgs,
                "Screens.Canvas.MultiplayerSearch.Args.ISearchArgs");
