/*
 * Starts from its own copy of the first snapshot and then follows the server's draw events, taking
 * over each snapshot that passes the check.
 */
#include "Scripts/Player/V2/Tables/ReadonlyNetworkTable.h"

#include "Common/System/Exception.h"

namespace Player::V2::Tables {

ReadonlyNetworkTable::ReadonlyNetworkTable(ZuzezCore::Data::GameConfig gameConfig,
                                           const ZuzezCore::Data::GameplayData& first, INetApi& netApi)
    : gameConfig(gameConfig), check(first, FieldSlots),
      data(std::make_shared<const ZuzezCore::Data::GameplayData>(first)) {
    subscription = netApi.DrawGame().Subscribe([this](const INetApi::Snapshot& snapshot) { Take(snapshot); });
}

void ReadonlyNetworkTable::Take(const INetApi::Snapshot& snapshot) {
    if (!snapshot) return;
    if (auto fault = check.Fault(*snapshot)) throw System::FormatException("Snapshot refused: " + *fault);
    // Only the pointer is swapped, so a caller still holding an earlier Snapshot keeps that state
    // unchanged.
    data = snapshot;
}

} // namespace Player::V2::Tables
