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
    // The same for the first snapshot of a game of mine, which must also seat two to four players, me (by id)
    // among them.
    static std::optional<std::string> FirstFault(const ZuzezCore::Data::GameplayData& first, std::int32_t me,
                                                 std::size_t fieldSlots);

private:
    std::int32_t gameId;
    std::vector<std::int32_t> seated;
    std::size_t fieldSlots;
};

} // namespace Player::V2::Tables
