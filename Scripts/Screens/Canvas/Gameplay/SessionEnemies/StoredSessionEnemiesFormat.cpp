// The stored form alone: no platform code, so the fuzz target can take this file by itself.
#include <limits>
#include <nlohmann/json.hpp>

#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"

namespace Screens::Canvas::Gameplay::SessionEnemies {

namespace {

using Json = nlohmann::ordered_json;

// Gives none for an absent member, for any non-integer (2.0 included) and for a value outside 32
// bits. The parser keeps non-negative integers as unsigned, so that case is tested first: read as
// signed, a number above the 64-bit signed maximum would wrap instead of being refused.
std::optional<std::int32_t> Int(const Json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

std::string StoredSessionEnemies::Write(const std::vector<ZuzezNet::PlayerInfoData>& list) {
    Json array = Json::array();
    for (auto& player : list)
        array.push_back(Json{{"Name", player.Name().String()},
                             {"ID", player.ID().Int()},
                             {"Level", player.Level().Int()},
                             {"Balance", player.Balance().Int()},
                             {"WinCount", player.WinCount().Int()},
                             {"PlayedCount", player.PlayedCount().Int()}});
    // Compact output with non-ASCII characters kept as they are. Under the replace handler,
    // invalid UTF-8 in a name becomes the replacement character; the default handler would throw.
    return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<ZuzezNet::PlayerInfoData>> StoredSessionEnemies::Read(std::string_view text) {
    // With exceptions off, broken text comes back as a discarded value, which the next line turns
    // into none.
    Json array = Json::parse(text.begin(), text.end(), nullptr, false);
    if (array.is_discarded() || !array.is_array()) return std::nullopt;
    std::vector<ZuzezNet::PlayerInfoData> out;
    for (auto& object : array) {
        // The cut comes before the checks, so entries after the third may be malformed without
        // spoiling the result. An empty array gives an empty list, not none.
        if (out.size() == MaxEnemies) break;
        if (!object.is_object()) return std::nullopt;
        auto name = object.find("Name");
        auto id = Int(object, "ID"), level = Int(object, "Level"), balance = Int(object, "Balance"),
             wins = Int(object, "WinCount"), played = Int(object, "PlayedCount");
        if (name == object.end() || !name->is_string() || !id || !level || !balance || !wins || !played)
            return std::nullopt;
        out.emplace_back(*id, name->get_ref<const std::string&>(), *level, *balance, *wins, *played);
    }
    return out;
}

} // namespace Screens::Canvas::Gameplay::SessionEnemies
