#pragma once
// The state source of an online game: the latest snapshot the server sent of this game. A snapshot that
// cannot describe the game (another game's among them) is refused whole and the one before stays: the
// refusal is thrown to the server client, which logs it as "Error on message". It never applies a move and
// raises nothing.
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/IDisposable.h"
#include "Common/System/TypeName.h"
#include "Scripts/Player/V2/Tables/GameSnapshotCheck.h"
#include "Scripts/Services/Net/INetApi.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace Player::V2::Tables {

class ReadonlyNetworkTable final : public ZuzezCore::IReadonlyTable, public System::IDisposable {
public:
    // The places of the table's field, whatever the options say.
    static constexpr std::size_t FieldSlots = 6;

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
    void Take(const INetApi::Snapshot& snapshot);

    ZuzezCore::Data::GameConfig gameConfig;
    GameSnapshotCheck check;
    std::shared_ptr<const ZuzezCore::Data::GameplayData> data;
    System::Subscription subscription;
};

} // namespace Player::V2::Tables

ZUZEZ_TYPE_NAME(Player::V2::Tables::ReadonlyNetworkTable, "Player.V2.Tables.ReadonlyNetworkTable");
