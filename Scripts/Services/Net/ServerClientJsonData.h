#pragma once
// The JSON answers of the HTTP API as the server client reads them (names matched without regard to case; a
// missing member keeps 0 or stays absent). ServerClient nests them under the same names.
#include <cstdint>
#include <optional>
#include <string>

#include "ZuzezNet/PlayerInfoData.h"

namespace Services::Net {

// "OnlinePlayersCount"
class OnlinePlayersCountData {
public:
    std::int32_t count = 0;

    template <class F>
    void Fields(F&& field) {
        field("count", count);
    }
};

// "AdRewardAmount"
class AdRewardSizeData {
public:
    std::int32_t amount = 0;

    template <class F>
    void Fields(F&& field) {
        field("amount", amount);
    }
};

// "UserData/{id}"
class PlayerJsonData {
public:
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Money = 0;
    std::int32_t WinGames = 0;
    std::int32_t PlayedGames = 0;
    std::optional<std::string> Name;

    // Above 5 wins the level is WinGames * 0.2 in single precision, truncated; otherwise the server's.
    void AdjustLevel();
    // Balance from Money, wins and games played from WinGames and PlayedGames. An absent name is the
    // ArgumentNullException of a text record.
    ZuzezNet::PlayerInfoData Info() const;

    template <class F>
    void Fields(F&& field) {
        field("Id", Id);
        field("Level", Level);
        field("Money", Money);
        field("WinGames", WinGames);
        field("PlayedGames", PlayedGames);
        field("Name", Name);
    }
};

} // namespace Services::Net
