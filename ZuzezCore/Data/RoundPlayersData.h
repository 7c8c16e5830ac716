#pragma once
#include <string>
#include <vector>

#include "ZuzezCore/Data/PlayerIdData.h"

namespace ZuzezCore::Data {

// The roles of a bout.
struct RoundPlayersData {
    PlayerIdData MainAttacker;
    std::vector<PlayerIdData> SupplyAttackers;
    PlayerIdData Defender;
    // In order of passing since the last card was played; a defender in it has given up the defence.
    std::vector<PlayerIdData> PassedPlayers;

    RoundPlayersData() = default;
    RoundPlayersData(PlayerIdData mainAttacker, std::vector<PlayerIdData> supplyAttackers, PlayerIdData defender,
                     std::vector<PlayerIdData> passedPlayers)
        : MainAttacker(std::move(mainAttacker)), SupplyAttackers(std::move(supplyAttackers)),
          Defender(std::move(defender)), PassedPlayers(std::move(passedPlayers)) {}

    // Supply attackers, then the main attacker and the defender.
    std::vector<PlayerIdData> All() const {
        std::vector<PlayerIdData> all = SupplyAttackers;
        all.push_back(MainAttacker);
        all.push_back(Defender);
        return all;
    }

    bool operator==(const RoundPlayersData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::RoundPlayersData> {
    std::size_t operator()(const ZuzezCore::Data::RoundPlayersData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.MainAttacker, value.SupplyAttackers, value.Defender, value.PassedPlayers);
    }
};
