#pragma once
// A remote opponent's seat in an online game: a profile and nothing more. It never moves; the server plays
// its seat.
#include "Common/System/Event.h"
#include "Scripts/Player/V2/IPlayer.h"

namespace Player::V2 {

class PlugPlayer final : public IPlayer {
public:
    explicit PlugPlayer(const ZuzezNet::PlayerInfoData& playerInfoData) : playerInfoData(playerInfoData) {}

    ZuzezNet::PlayerInfoData PlayerInfoData() const override { return playerInfoData; }
    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    ZuzezCore::Data::PlayerIdData Id() const override {
        return {static_cast<std::int32_t>(playerInfoData.ID()), std::string(playerInfoData.Name())};
    }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>&) override {}
    void Dispose() override {}

private:
    ZuzezNet::PlayerInfoData playerInfoData;
    System::SyncEvent<void(const Input&)> inputReceived; // never raised
};

} // namespace Player::V2

ZUZEZ_TYPE_NAME(Player::V2::PlugPlayer, "Player.V2.PlugPlayer");
