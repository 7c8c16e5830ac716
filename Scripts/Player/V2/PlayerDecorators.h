#pragma once
// The participant decorators: each wraps one seat, forwards its profile, identity, table and disposal, and
// differs only in how the seat's moves reach its own subscribers.
#include <memory>

#include "Common/System/Event.h"
#include "Scripts/Player/V2/IPlayer.h"

namespace Player::V2 {

// The common part: holds the seat and forwards everything but the moves.
class PlayerDecorator : public IPlayer {
public:
    ZuzezNet::PlayerInfoData PlayerInfoData() const override { return origin->PlayerInfoData(); }
    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    ZuzezCore::Data::PlayerIdData Id() const override { return origin->Id(); }
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table) override { origin->Bind(table); }
    void Dispose() override { origin->Dispose(); }

    const std::shared_ptr<IPlayer>& Origin() const { return origin; }

protected:
    // A missing seat is a NullReferenceException.
    explicit PlayerDecorator(std::shared_ptr<IPlayer> origin);
    // Subscribes `relay` to the seat's moves.
    void Relay(InputHandler relay);

    std::shared_ptr<IPlayer> origin;
    System::SyncEvent<void(const Input&)> inputReceived;
    System::Subscription relay;
};

// Around every bot: a move that makes a subscriber (the rule check, the table) throw is logged as a
// warning and dropped; the bot tries again on a later poll.
class HandleInputErrorsPlayer final : public PlayerDecorator {
public:
    explicit HandleInputErrorsPlayer(std::shared_ptr<IPlayer> origin);
};

// Around every seat the gameplay adapter keeps: disposal first stops the relay, then disposes the seat.
class SafeDisposeDecoratorPlayer final : public PlayerDecorator {
public:
    explicit SafeDisposeDecoratorPlayer(std::shared_ptr<IPlayer> origin);
    void Dispose() override;
};

// A move that makes a subscriber throw is replaced by a pass (unless it was a pass).
class PasserOnErrorPlayer final : public PlayerDecorator {
public:
    explicit PasserOnErrorPlayer(std::shared_ptr<IPlayer> origin);
};

// The wrapped seat makes no moves at all.
class IgnoreInputPlayer final : public PlayerDecorator {
public:
    explicit IgnoreInputPlayer(std::shared_ptr<IPlayer> origin) : PlayerDecorator(std::move(origin)) {}
};

struct PlayerExtensions {
    static std::shared_ptr<IPlayer> WithSafeDispose(std::shared_ptr<IPlayer> player) {
        return std::make_shared<SafeDisposeDecoratorPlayer>(std::move(player));
    }
};

} // namespace Player::V2

ZUZEZ_TYPE_NAME(Player::V2::HandleInputErrorsPlayer, "Player.V2.HandleInputErrorsPlayer");
ZUZEZ_TYPE_NAME(Player::V2::SafeDisposeDecoratorPlayer, "Player.V2.SafeDisposeDecoratorPlayer");
ZUZEZ_TYPE_NAME(Player::V2::PasserOnErrorPlayer, "Player.V2.PasserOnErrorPlayer");
ZUZEZ_TYPE_NAME(Player::V2::IgnoreInputPlayer, "Player.V2.IgnoreInputPlayer");
