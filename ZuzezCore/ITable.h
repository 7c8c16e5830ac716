#pragma once
#include <functional>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace ZuzezCore {

// A table as its owner sees it.
class ITable : public IReadonlyTable, public System::IDisposable {
public:
    using StateHandler = std::function<void(const Data::GameplayData&)>;

    // The snapshot after each accepted move and each new bout; disposing the subscription removes the handler.
    [[nodiscard]] virtual System::Subscription StateUpdated(StateHandler handler) = 0;
    // Deals the first bout or starts the next one; returns the new snapshot.
    virtual Data::GameplayData StartNextRound() = 0;
};

} // namespace ZuzezCore
