#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ZuzezCore/Data/Player/PlayerGameplayData.h"

namespace ZuzezCore::Data::Players {

// All seats in seat order, and the winners in the order they won.
struct PlayersData {
    using Entry = ::ZuzezCore::Data::Player::PlayerGameplayData;

    std::vector<Entry> All;
    std::vector<Entry> OrderedWinners;

    PlayersData() = default;
    PlayersData(std::vector<Entry> all, std::vector<Entry> orderedWinners)
        : All(std::move(all)), OrderedWinners(std::move(orderedWinners)) {}

    // Seat order.
    std::vector<Entry> InGame() const;
    // Seat order, not the winning order.
    std::vector<Entry> Winners() const;
    // By id alone; "Player not found" when no seat has it.
    const Entry& WithId(std::int32_t playerId) const;
    const Entry& WithId(const PlayerIdData& playerIdData) const { return WithId(playerIdData.Id); }
    // The next seat after the given one (found by id) that is in game, walking the seats cyclically.
    PlayerIdData NextInGame(const PlayerIdData& playerId) const;

    bool operator==(const PlayersData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data::Players

template <>
struct std::hash<ZuzezCore::Data::Players::PlayersData> {
    std::size_t operator()(const ZuzezCore::Data::Players::PlayersData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.All, value.OrderedWinners);
    }
};
