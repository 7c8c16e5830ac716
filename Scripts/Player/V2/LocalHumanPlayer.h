#pragma once
// The local player. Its identity is fixed at construction: a rename during the game does not change it.
// Moves go synchronously to the subscribers in subscription order; with none they are dropped.
#include "Common/System/Event.h"
#include "Scripts/Player/V2/IPlayer.h"

namespace Player::V2 {

class LocalHumanPlayer final : public IMyPlayer {
public:
    explicit LocalHumanPlayer(const ZuzezNet::PlayerInfoData& playerInfoData);

    ZuzezNet::PlayerInfoData PlayerInfoData() const override { return playerInfoData; }
    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    ZuzezCore::Data::PlayerIdData Id() const override { return playerId; }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>&) override {}
    void Dispose() override {}

    void TryPassTurn() override { inputReceived.Raise(Input::AttemptPass{}); }
    void DefendByCard(const ZuzezCore::CardData& card, int place) override {
        inputReceived.Raise(Input::AttemptDefend{card, place});
    }
    void TranslateByCard(const ZuzezCore::CardData& card) override {
        inputReceived.Raise(Input::AttemptTranslate{card});
    }
    void AttackByCard(const ZuzezCore::CardData& card) override { inputReceived.Raise(Input::AttemptAttack{card}); }

    // Raises any record unchanged.
    void ManualInput(const Input& input) { inputReceived.Raise(input); }

private:
    System::SyncEvent<void(const Input&)> inputReceived;
    ZuzezNet::PlayerInfoData playerInfoData;
    ZuzezCore::Data::PlayerIdData playerId;
};

} // namespace Player::V2

ZUZEZ_TYPE_NAME(Player::V2::LocalHumanPlayer, "Player.V2.LocalHumanPlayer");
