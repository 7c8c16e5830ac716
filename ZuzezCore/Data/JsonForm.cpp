#include "ZuzezCore/Data/JsonForm.h"

namespace ZuzezCore::Data {

namespace {
template <class E>
int Number(E value) {
    return static_cast<int>(value);
}
} // namespace

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json ToJsonValue(const ::ZuzezCore::CardData& value) {
    Json json = Json::object();
    json["Suit"] = Number(value.Suit);
    json["Rank"] = Number(value.Rank);
    return json;
}

Json ToJsonValue(const PlayerIdData& value) {
    Json json = Json::object();
    json["Id"] = value.Id;
    json["Name"] = value.Name;
    return json;
}

Json ToJsonValue(const ThrownCard& value) {
    Json json = Json::object();
    json["CardData"] = ToJsonValue(value.CardData);
    json["ThrowerId"] = value.ThrowerId;
    return json;
}

Json ToJsonValue(const SlotData& value) {
    Json json = Json::object();
    json["AttackerCard"] = ToJsonValue(value.AttackerCard);
    json["DefenderCard"] = ToJsonValue(value.DefenderCard);
    json["IsFree"] = value.IsFree();
    json["IsCovered"] = value.IsCovered();
    return json;
}

Json ToJsonValue(const FieldData& value) {
    Json json = Json::object();
    json["SlotDatas"] = ToJsonValue(value.SlotDatas);
    json["UncoveredCardCount"] = value.UncoveredCardCount();
    json["AllCards"] = ToJsonValue(value.AllCards());
    return json;
}

Json ToJsonValue(const DeckData& value) {
    Json json = Json::object();
    json["Trump"] = Number(value.Trump);
    json["HiddenCards"] = ToJsonValue(value.HiddenCards);
    json["CurrentTrumpCard"] = ToJsonValue(value.CurrentTrumpCard);
    json["CardCountRemains"] = value.CardCountRemains();
    return json;
}

Json ToJsonValue(const PrivateDeckData& value) {
    Json json = Json::object();
    json["Trump"] = Number(value.Trump);
    json["CurrentTrumpCard"] = ToJsonValue(value.CurrentTrumpCard);
    json["HiddenCardCount"] = value.HiddenCardCount;
    json["TotalRemains"] = value.TotalRemains();
    return json;
}

Json ToJsonValue(const RoundPlayersData& value) {
    Json json = Json::object();
    json["MainAttacker"] = ToJsonValue(value.MainAttacker);
    json["SupplyAttackers"] = ToJsonValue(value.SupplyAttackers);
    json["Defender"] = ToJsonValue(value.Defender);
    json["PassedPlayers"] = ToJsonValue(value.PassedPlayers);
    return json;
}

Json ToJsonValue(const RoundData& value) {
    Json json = Json::object();
    json["Index"] = value.Index;
    json["Players"] = ToJsonValue(value.Players);
    json["FieldData"] = ToJsonValue(value.FieldData);
    json["OutStackCards"] = ToJsonValue(value.OutStackCards);
    return json;
}

Json ToJsonValue(const Player::PlayerGameplayData& value) {
    Json json = Json::object();
    json["PlayerId"] = ToJsonValue(value.PlayerId);
    json["Cards"] = ToJsonValue(value.Cards);
    json["PlayerState"] = Number(value.PlayerState);
    return json;
}

Json ToJsonValue(const Players::PlayersData& value) {
    Json json = Json::object();
    json["All"] = ToJsonValue(value.All);
    json["OrderedWinners"] = ToJsonValue(value.OrderedWinners);
    json["InGame"] = ToJsonValue(value.InGame());
    json["Winners"] = ToJsonValue(value.Winners());
    return json;
}

Json ToJsonValue(const GameplayData& value) {
    Json json = Json::object();
    json["GameId"] = value.GameId;
    json["DeckData"] = ToJsonValue(value.DeckData);
    json["RoundData"] = ToJsonValue(value.RoundData);
    json["Players"] = ToJsonValue(value.Players);
    json["OutStackedCards"] = ToJsonValue(value.OutStackedCards);
    json["NextRoundReady"] = value.NextRoundReady;
    json["IsGameEnded"] = value.IsGameEnded;
    return json;
}

Json ToJsonValue(const GameConfig& value) {
    Json json = Json::object();
    json["Transferablility"] = value.Transferablility;
    json["AttackOne"] = value.AttackOne;
    json["MaxCardsCountPlayerShouldHave"] = value.MaxCardsCountPlayerShouldHave;
    json["FightFieldSlotsCount"] = value.FightFieldSlotsCount;
    return json;
}

Json ToJsonValue(const Players::MeViewData& value) {
    Json json = Json::object();
    json["PlayerIdData"] = ToJsonValue(value.PlayerIdData);
    json["MyCards"] = ToJsonValue(value.MyCards);
    json["State"] = Number(value.State);
    return json;
}

Json ToJsonValue(const Players::PrivatePlayerData& value) {
    Json json = Json::object();
    json["PlayerIdData"] = ToJsonValue(value.PlayerIdData);
    json["CardCount"] = value.CardCount;
    json["State"] = Number(value.State);
    return json;
}

Json ToJsonValue(const Game::Players::View::PlayerViewData& value) {
    Json json = Json::object();
    json["MeViewData"] = ToJsonValue(value.MeViewData);
    json["EnemiesViewData"] = ToJsonValue(value.EnemiesViewData);
    json["AllPlayersInGame"] = ToJsonValue(value.AllPlayersInGame);
    json["OrderedWinners"] = ToJsonValue(value.OrderedWinners);
    json["RoundData"] = ToJsonValue(value.RoundData);
    json["DeckData"] = ToJsonValue(value.DeckData);
    json["NextRoundReady"] = value.NextRoundReady;
    json["GameOver"] = value.GameOver;
    return json;
}

Json ToJsonValue(const ::ZuzezCore::AttemptThrowCard& value) {
    Json json = Json::object();
    json["Actor"] = ToJsonValue(value.Actor);
    json["Card"] = ToJsonValue(value.Card);
    return json;
}

// The records' own ToJson members, all written by this one writer.
std::string PlayerIdData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string ThrownCard::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string SlotData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string FieldData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string DeckData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string PrivateDeckData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string RoundPlayersData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string RoundData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string Player::PlayerGameplayData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string Players::PlayersData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string GameplayData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string GameConfig::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string Players::MeViewData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string Players::PrivatePlayerData::ToJson() const { return Dump(ToJsonValue(*this)); }
std::string Game::Players::View::PlayerViewData::ToJson() const { return Dump(ToJsonValue(*this)); }

} // namespace ZuzezCore::Data

std::string ZuzezCore::AttemptThrowCard::ToJson() const { return Data::Dump(Data::ToJsonValue(*this)); }
