#pragma once
// Whether a server snapshot can describe the running game on its table: the same game, every seated player
// there once, the roles among the players, each card a real card in one place only, and no card past the
// field. The table views trust what they are given; a snapshot that fails here never reaches them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ZuzezCore/Data/GameplayData.h"

namespace Player::V2::Tables {

class GameSnapshotCheck {
public:
    // The game of `first`, seated from its players, on a field of `fieldSlots` places.
    GameSnapshotCheck(const ZuzezCore::Data::GameplayData& first, std::size_t fieldSlots);

    // The first fault found, or none for a snapshot the table can draw.
    std::optional<std::string> Fault(const ZuzezCore::Data::GameplayData& data) const;

private:
    std::int32_t gameId;
    std::vector<std::int32_t> seated;
    std::size_t fieldSlots;
};

} // namespace Player::V2::Tables
