#pragma once
#include <memory>

#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace ZuzezCore {

// Read access to a table.
class IReadonlyTable {
public:
    virtual ~IReadonlyTable() = default;
    virtual Data::GameConfig GameConfig() const = 0;
    // The current immutable snapshot.
    virtual Data::GameplayData GameplayData() const = 0;
    // The same snapshot shared, for readers that only look at it.
    virtual std::shared_ptr<const Data::GameplayData> Snapshot() const {
        return std::make_shared<const Data::GameplayData>(GameplayData());
    }
};

} // namespace ZuzezCore
