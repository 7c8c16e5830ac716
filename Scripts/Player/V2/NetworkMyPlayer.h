#pragma once
// The local player of an online game: each move is sent to the server, raised by the local player to the
// move notices, and followed by a request for the current snapshot. No table applies it here; the new
// state arrives as the server's snapshot.
#include <memory>

#include "Common/System/Event.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Player::V2 {

class NetworkMyPlayer final : public IMyPlayer {
public:
    // The server client is held weakly: a move after it is destroyed is a null-reference error.
    NetworkMyPlayer(std::shared_ptr<IMyPlayer> origin, Platform::Ref<INetApi> netApi);

    ZuzezNet::PlayerInfoData PlayerInfoData() const override { return origin->PlayerInfoData(); }
    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    ZuzezCore::Data::PlayerIdData Id() const override { return origin->Id(); }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table) override { origin->Bind(table); }
    // Stops the relay, then disposes the local player.
    void Dispose() override;

    void TryPassTurn() override;
    void DefendByCard(const ZuzezCore::CardData& card, int place) override;
    void TranslateByCard(const ZuzezCore::CardData& card) override;
    void AttackByCard(const ZuzezCore::CardData& card) override;

private:
    std::shared_ptr<IMyPlayer> origin;
    Platform::Ref<INetApi> netApi;
    System::SyncEvent<void(const Input&)> inputReceived;
    System::Subscription relay;
};

} // namespace Player::V2

ZUZEZ_TYPE_NAME(Player::V2::NetworkMyPlayer, "Player.V2.NetworkMyPlayer");
