#pragma once
// JSON texts of the records for logs and error messages: fields in declaration order, then the derived
// values; enumerations as numbers, absent values as null, compact. Dumping never throws.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace ZuzezCore::Data {

using Json = nlohmann::ordered_json;

Json ToJsonValue(const ::ZuzezCore::CardData& value);
Json ToJsonValue(const PlayerIdData& value);
Json ToJsonValue(const ThrownCard& value);
Json ToJsonValue(const SlotData& value);
Json ToJsonValue(const FieldData& value);
Json ToJsonValue(const DeckData& value);
Json ToJsonValue(const PrivateDeckData& value);
Json ToJsonValue(const RoundPlayersData& value);
Json ToJsonValue(const RoundData& value);
Json ToJsonValue(const Player::PlayerGameplayData& value);
Json ToJsonValue(const Players::PlayersData& value);
Json ToJsonValue(const GameplayData& value);
Json ToJsonValue(const GameConfig& value);
Json ToJsonValue(const Players::MeViewData& value);
Json ToJsonValue(const Players::PrivatePlayerData& value);
Json ToJsonValue(const Game::Players::View::PlayerViewData& value);
Json ToJsonValue(const ::ZuzezCore::AttemptThrowCard& value);

template <class T>
Json ToJsonValue(const std::optional<T>& value) {
    return value ? ToJsonValue(*value) : Json(nullptr);
}

template <class T>
Json ToJsonValue(const std::vector<T>& values) {
    Json array = Json::array();
    for (const auto& v : values)
        array.push_back(ToJsonValue(v));
    return array;
}

// Compact text; ill-formed UTF-8 in names is replaced, never thrown.
std::string Dump(const Json& json);

} // namespace ZuzezCore::Data
