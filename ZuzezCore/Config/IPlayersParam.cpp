/*
 * Checks a table's clients in wrappers that can be stacked: each asks its origin for the list,
 * throws if its own rule is broken and otherwise passes the list on unchanged. The rules run on
 * every Players call, while construction checks only that the origin is not null.
 */
#include "ZuzezCore/Config/IPlayersParam.h"

#include <unordered_set>

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "ZuzezCore/Exception/WrongPlayersCountException.h"

namespace ZuzezCore::Config {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;

ValidPlayersCount::ValidPlayersCount(std::shared_ptr<const IPlayersParam> origin)
    : origin(EnsureNotNull(std::move(origin), "origin")) {}

std::vector<IPlayersParam::ClientPtr> ValidPlayersCount::Players() const {
    auto players = origin->Players();
    if (players.size() < 2 || players.size() > 4) throw Exception::WrongPlayersCountException();
    return players;
}

ValidNotSamePlayers::ValidNotSamePlayers(std::shared_ptr<const IPlayersParam> origin)
    : origin(EnsureNotNull(std::move(origin), "origin")) {}

std::vector<IPlayersParam::ClientPtr> ValidNotSamePlayers::Players() const {
    auto players = origin->Players();
    std::unordered_set<std::int32_t> seen;
    for (const auto& client : players) {
        // Tested first because the next step reads the client's id.
        if (!client) throw System::NullReferenceException();
        const auto id = client->Id();
        // insert reports false when the id is already in the set, so the second client with that
        // id stops the check.
        if (!seen.insert(id.Id).second)
            throw System::Exception(fmt::format("Player with same id exits: {0}", id.ToString()));
    }
    return players;
}

} // namespace ZuzezCore::Config
