#pragma once
// The app's one analytics service, one per running engine: started with the scene, it sends a small fixed set of named
// events to the product-analytics SDK and, with text values, to the attribution SDK. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "Common/System/TextForm.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Services/Analytics.h"
#include "Scripts/Services/Net/Auths/IAuth.h"

class GameStatistics final : public Platform::Component {
public:
    enum class GameType { online = 0, single = 1, fake = 2 };

    static constexpr const char* SessionStarted = "session_started";
    static constexpr const char* ProfileEdited = "profile_edited";
    static constexpr const char* GameSearchStarted = "game_search_started";
    static constexpr const char* GameStarted = "game_started";
    static constexpr const char* GameFinished = "game_finished";

    static constexpr const char* UserId = "user_id";
    static constexpr const char* GameStatus = "game_status";
    static constexpr const char* PlayersCount = "players_count";
    static constexpr const char* Transferability = "transferability";
    static constexpr const char* AttackOne = "atack_one";
    static constexpr const char* Bet = "player_bet";

    // The account service, source of the account id, held weakly: once it is destroyed, reading the account id
    // is a NullReferenceException.
    void Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth);

    // Senders, callable from anywhere; nothing is sent before the running engine's first instance has been
    // created, nor while no engine runs.
    static void ProfileEditedEvent();
    static void GameSearchStartedEvent(std::int32_t playersCount, bool transferability, bool attackOne,
                                       std::int32_t bet);
    static void GameStartedEvent(GameType gameStatus, std::int32_t playersCount, bool transferability, bool attackOne,
                                 std::int32_t bet);
    static void GameFinishedEvent();
    static void AdShown();
    static void GetPresent(std::int32_t money);

    // To both SDKs; no dictionary sends an empty one.
    static void SendEvent(const std::string& eventName,
                          const std::optional<Platform::Services::AnalyticsParams>& param = std::nullopt);

protected:
    void Awake() override;
};

ZUZEZ_TYPE_NAME(GameStatistics, "GameStatistics");

template <>
struct System::EnumNames<GameStatistics::GameType> {
    static const char* Name(GameStatistics::GameType value) {
        switch (value) {
        case GameStatistics::GameType::online:
            return "online";
        case GameStatistics::GameType::single:
            return "single";
        case GameStatistics::GameType::fake:
            return "fake";
        }
        return nullptr;
    }
};
