#pragma once
// Logs every move a seat makes on its way to the table ("Input from player: ..."), then forwards it
// unchanged. Sits outside the rule check, so refused moves never reach it.
#include <memory>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "ZuzezCore/RoundPlayers/IClient.h"

namespace Player::V2::Clients {

class LogInputClient final : public ZuzezCore::RoundPlayers::IClient {
public:
    // Subscribes to the wrapped seat's moves at once.
    explicit LogInputClient(std::shared_ptr<ZuzezCore::RoundPlayers::IClient> origin);

    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    ZuzezCore::Data::PlayerIdData Id() const override { return origin->Id(); }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table) override { origin->Bind(table); }
    void Dispose() override { origin->Dispose(); }

private:
    void OnInput(const Input& input);

    std::shared_ptr<ZuzezCore::RoundPlayers::IClient> origin;
    System::SyncEvent<void(const Input&)> inputReceived;
    System::Subscription subscription;
};

} // namespace Player::V2::Clients

ZUZEZ_TYPE_NAME(Player::V2::Clients::LogInputClient, "Player.V2.Clients.LogInputClient");
