#pragma once
// A computer opponent of a game against bots: the rules engine's bot client made from a drawn profile.
// It polls its table every poll period of game time and raises a move after its think time.
#include <memory>

#include "Common/System/Event.h"
#include "Scripts/Player/BotProfile.h"
#include "Scripts/Player/V2/IPlayer.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/GameTable/GamePlayers/Client/BotClient.h"

namespace Player::V2 {

class LocalBotPlayer final : public IPlayer {
public:
    // The profile, its delay and its scheduler are required (NullReferenceException otherwise).
    LocalBotPlayer(const std::shared_ptr<BotProfile>& botProfile, float pollPeriod,
                   const ZuzezCore::Data::GameConfig& gameConfig);
    // A bot that reads its timing live from the ranges, on a scheduler of its own.
    LocalBotPlayer(ZuzezNet::PlayerInfoData playerInfoData, std::shared_ptr<BotProfile::Range> botThinkDelayRange,
                   std::shared_ptr<BotProfile::Range> botDelayBetweenThrowsRange, float pollPeriod,
                   const ZuzezCore::Data::GameConfig& gameConfig);

    class LiveDelay final : public BotProfile::LiveDelay {
    public:
        using BotProfile::LiveDelay::LiveDelay;
    };

    ZuzezNet::PlayerInfoData PlayerInfoData() const override { return playerInfoData; }
    System::Subscription InputReceived(InputHandler handler) override {
        return inputReceived.Subscribe(std::move(handler));
    }
    ZuzezCore::Data::PlayerIdData Id() const override { return botClient->Id(); }
    // The bot reads the table from its next poll on.
    void Bind(const std::shared_ptr<ZuzezCore::IReadonlyTable>& table) override { botClient->Bind(table); }
    // Stops the bot's polling.
    void Dispose() override { botClient->Dispose(); }

private:
    void Start(const std::shared_ptr<ZuzezCore::PlayerInput::Bot::IBotDelay>& delay,
               const std::shared_ptr<ZuzezCore::PlayerInput::Bot::IScheduler>& scheduler, float pollPeriod,
               const ZuzezCore::Data::GameConfig& gameConfig);

    ZuzezNet::PlayerInfoData playerInfoData;
    std::shared_ptr<ZuzezCore::GameTable::GamePlayers::Client::BotClient> botClient;
    System::SyncEvent<void(const Input&)> inputReceived;
    System::Subscription relay;
};

} // namespace Player::V2

ZUZEZ_TYPE_NAME(Player::V2::LocalBotPlayer, "Player.V2.LocalBotPlayer");
