#include "Scripts/Player/V2/Tables/ReadonlyNetworkTable.h"

namespace Player::V2::Tables {

ReadonlyNetworkTable::ReadonlyNetworkTable(ZuzezCore::Data::GameConfig gameConfig,
                                           const ZuzezCore::Data::GameplayData& first, INetApi& netApi)
    : gameConfig(gameConfig), data(std::make_shared<const ZuzezCore::Data::GameplayData>(first)) {
    subscription = netApi.DrawGame().Subscribe([this](const INetApi::Snapshot& snapshot) {
        if (snapshot) data = snapshot;
    });
}

} // namespace Player::V2::Tables
