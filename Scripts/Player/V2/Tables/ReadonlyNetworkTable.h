#pragma once
// The state source of an online game: the latest snapshot the server sent, whatever its game id (the
// game-view chain draws only its own game's). It never applies a move and raises nothing.
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Common/System/TypeName.h"
#include "Scripts/Services/Net/INetApi.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace Player::V2::Tables {

class ReadonlyNetworkTable final : public ZuzezCore::IReadonlyTable, public System::IDisposable {
public:
    ReadonlyNetworkTable(ZuzezCore::Data::GameConfig gameConfig, const ZuzezCore::Data::GameplayData& first,
                         INetApi& netApi);
    ReadonlyNetworkTable(const ReadonlyNetworkTable&) = delete;
    ReadonlyNetworkTable& operator=(const ReadonlyNetworkTable&) = delete;

    ZuzezCore::Data::GameConfig GameConfig() const override { return gameConfig; }
    ZuzezCore::Data::GameplayData GameplayData() const override { return *data; }
    std::shared_ptr<const ZuzezCore::Data::GameplayData> Snapshot() const override { return data; }

    // Stops following the server.
    void Dispose() override { subscription.Dispose(); }

private:
    ZuzezCore::Data::GameConfig gameConfig;
    std::shared_ptr<const ZuzezCore::Data::GameplayData> data;
    System::Subscription subscription;
};

} // namespace Player::V2::Tables

ZUZEZ_TYPE_NAME(Player::V2::Tables::ReadonlyNetworkTable, "Player.V2.Tables.ReadonlyNetworkTable");
