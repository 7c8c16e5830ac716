/*
 * Filters and searches the seats by scanning All afresh on each call, with nothing cached. Seats
 * are matched by id alone and the name is ignored. A filter with no match returns an empty vector,
 * while a failed lookup throws.
 */
#include "ZuzezCore/Data/Players/PlayersData.h"

#include <algorithm>

#include <fmt/format.h>

#include "Common/System/Exception.h"

namespace ZuzezCore::Data::Players {

namespace {
// Copies whole entries, hands included, and keeps their order.
std::vector<PlayersData::Entry> InState(const std::vector<PlayersData::Entry>& all, PlayerState state) {
    std::vector<PlayersData::Entry> result;
    for (const auto& entry : all)
        if (entry.PlayerState == state) result.push_back(entry);
    return result;
}
} // namespace

std::vector<PlayersData::Entry> PlayersData::InGame() const { return InState(All, PlayerState::InGame); }

std::vector<PlayersData::Entry> PlayersData::Winners() const { return InState(All, PlayerState::Winner); }

// The reference points into All and lasts only as long as that vector is not changed or destroyed.
const PlayersData::Entry& PlayersData::WithId(std::int32_t playerId) const {
    for (const auto& entry : All)
        if (entry.PlayerId.Id == playerId) return entry;
    throw System::InvalidOperationException("Player not found");
}

PlayerIdData PlayersData::NextInGame(const PlayerIdData& playerId) const {
    // Checked before the search, so with fewer than two seats in game this error comes first even
    // for an unknown id.
    auto inGame =
        std::count_if(All.begin(), All.end(), [](const Entry& e) { return e.PlayerState == PlayerState::InGame; });
    if (inGame < 2)
        throw System::InvalidOperationException(fmt::format("Player is single, no next: {0}", playerId.ToString()));
    auto found = std::find_if(All.begin(), All.end(), [&](const Entry& e) { return e.PlayerId.Id == playerId.Id; });
    if (found == All.end()) throw System::NullReferenceException();
    const std::size_t n = All.size();
    const std::size_t i = static_cast<std::size_t>(found - All.begin());
    // The given seat need not be in game itself. With four seats, a start at index 2 and seat 3 a
    // winner, k=1 skips index 3 and k=2 wraps to index 0. Stopping before n keeps the start seat
    // from being returned.
    for (std::size_t k = 1; k < n; ++k) {
        const auto& next = All[(i + k) % n];
        if (next.PlayerState == PlayerState::InGame) return next.PlayerId;
    }
    // Unreachable: at least two seats are in game, so one besides the given seat is.
    throw System::NullReferenceException();
}

} // namespace ZuzezCore::Data::Players
