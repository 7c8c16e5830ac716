#pragma once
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
};

} // namespace ZuzezCore
