#include "ZuzezCore/Data/JsonForm.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace ZuzezCore::Data {

void JsonWriter::Separate() {
    if (afterKey)
        afterKey = false;
    else if (needComma)
        out += ',';
}

void JsonWriter::Key(std::string_view key) {
    Separate();
    Quoted(key);
    out += ':';
    afterKey = true;
}

void JsonWriter::Int(long long value) {
    Separate();
    out += std::to_string(value);
    needComma = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out += value ? "true" : "false";
    needComma = true;
}

void JsonWriter::Null() {
    Separate();
    out += "null";
    needComma = true;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    Quoted(value);
    needComma = true;
}

void JsonWriter::Quoted(std::string_view value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += value;
        out += '"';
        return;
    }
    // Escapes and the replacement of ill-formed UTF-8 exactly as the JSON library writes them.
    out += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
template <class E>
long long Number(E value) {
    return static_cast<long long>(value);
}
} // namespace

void Write(JsonWriter& json, const ::ZuzezCore::CardData& value) {
    json.BeginObject();
    json.Key("Suit");
    json.Int(Number(value.Suit));
    json.Key("Rank");
    json.Int(Number(value.Rank));
    json.EndObject();
}

void Write(JsonWriter& json, const PlayerIdData& value) {
    json.BeginObject();
    json.Key("Id");
    json.Int(value.Id);
    json.Key("Name");
    json.String(value.Name);
    json.EndObject();
}

void Write(JsonWriter& json, const ThrownCard& value) {
    json.BeginObject();
    json.Key("CardData");
    Write(json, value.CardData);
    json.Key("ThrowerId");
    json.Int(value.ThrowerId);
    json.EndObject();
}

void Write(JsonWriter& json, const SlotData& value) {
    json.BeginObject();
    json.Key("AttackerCard");
    Write(json, value.AttackerCard);
    json.Key("DefenderCard");
    Write(json, value.DefenderCard);
    json.Key("IsFree");
    json.Bool(value.IsFree());
    json.Key("IsCovered");
    json.Bool(value.IsCovered());
    json.EndObject();
}

void Write(JsonWriter& json, const FieldData& value) {
    json.BeginObject();
    json.Key("SlotDatas");
    Write(json, value.SlotDatas);
    json.Key("UncoveredCardCount");
    json.Int(value.UncoveredCardCount());
    json.Key("AllCards");
    Write(json, value.AllCards());
    json.EndObject();
}

void Write(JsonWriter& json, const DeckData& value) {
    json.BeginObject();
    json.Key("Trump");
    json.Int(Number(value.Trump));
    json.Key("HiddenCards");
    Write(json, value.HiddenCards);
    json.Key("CurrentTrumpCard");
    Write(json, value.CurrentTrumpCard);
    json.Key("CardCountRemains");
    json.Int(value.CardCountRemains());
    json.EndObject();
}

void Write(JsonWriter& json, const PrivateDeckData& value) {
    json.BeginObject();
    json.Key("Trump");
    json.Int(Number(value.Trump));
    json.Key("CurrentTrumpCard");
    Write(json, value.CurrentTrumpCard);
    json.Key("HiddenCardCount");
    json.Int(value.HiddenCardCount);
    json.Key("TotalRemains");
    json.Int(value.TotalRemains());
    json.EndObject();
}

void Write(JsonWriter& json, const RoundPlayersData& value) {
    json.BeginObject();
    json.Key("MainAttacker");
    Write(json, value.MainAttacker);
    json.Key("SupplyAttackers");
    Write(json, value.SupplyAttackers);
    json.Key("Defender");
    Write(json, value.Defender);
    json.Key("PassedPlayers");
    Write(json, value.PassedPlayers);
    json.EndObject();
}

void Write(JsonWriter& json, const RoundData& value) {
    json.BeginObject();
    json.Key("Index");
    json.Int(value.Index);
    json.Key("Players");
    Write(json, value.Players);
    json.Key("FieldData");
    Write(json, value.FieldData);
    json.Key("OutStackCards");
    Write(json, value.OutStackCards);
    json.EndObject();
}

void Write(JsonWriter& json, const Player::PlayerGameplayData& value) {
    json.BeginObject();
    json.Key("PlayerId");
    Write(json, value.PlayerId);
    json.Key("Cards");
    Write(json, value.Cards);
    json.Key("PlayerState");
    json.Int(Number(value.PlayerState));
    json.EndObject();
}

void Write(JsonWriter& json, const Players::PlayersData& value) {
    json.BeginObject();
    json.Key("All");
    Write(json, value.All);
    json.Key("OrderedWinners");
    Write(json, value.OrderedWinners);
    json.Key("InGame");
    Write(json, value.InGame());
    json.Key("Winners");
    Write(json, value.Winners());
    json.EndObject();
}

void Write(JsonWriter& json, const GameplayData& value) {
    json.BeginObject();
    json.Key("GameId");
    json.Int(value.GameId);
    json.Key("DeckData");
    Write(json, value.DeckData);
    json.Key("RoundData");
    Write(json, value.RoundData);
    json.Key("Players");
    Write(json, value.Players);
    json.Key("OutStackedCards");
    Write(json, value.OutStackedCards);
    json.Key("NextRoundReady");
    json.Bool(value.NextRoundReady);
    json.Key("IsGameEnded");
    json.Bool(value.IsGameEnded);
    json.EndObject();
}

void Write(JsonWriter& json, const GameConfig& value) {
    json.BeginObject();
    json.Key("Transferablility");
    json.Bool(value.Transferablility);
    json.Key("AttackOne");
    json.Bool(value.AttackOne);
    json.Key("MaxCardsCountPlayerShouldHave");
    json.Int(value.MaxCardsCountPlayerShouldHave);
    json.Key("FightFieldSlotsCount");
    json.Int(value.FightFieldSlotsCount);
    json.EndObject();
}

void Write(JsonWriter& json, const Players::MeViewData& value) {
    json.BeginObject();
    json.Key("PlayerIdData");
    Write(json, value.PlayerIdData);
    json.Key("MyCards");
    Write(json, value.MyCards);
    json.Key("State");
    json.Int(Number(value.State));
    json.EndObject();
}

void Write(JsonWriter& json, const Players::PrivatePlayerData& value) {
    json.BeginObject();
    json.Key("PlayerIdData");
    Write(json, value.PlayerIdData);
    json.Key("CardCount");
    json.Int(value.CardCount);
    json.Key("State");
    json.Int(Number(value.State));
    json.EndObject();
}

void Write(JsonWriter& json, const Game::Players::View::PlayerViewData& value) {
    json.BeginObject();
    json.Key("MeViewData");
    Write(json, value.MeViewData);
    json.Key("EnemiesViewData");
    Write(json, value.EnemiesViewData);
    json.Key("AllPlayersInGame");
    Write(json, value.AllPlayersInGame);
    json.Key("OrderedWinners");
    Write(json, value.OrderedWinners);
    json.Key("RoundData");
    Write(json, value.RoundData);
    json.Key("DeckData");
    Write(json, value.DeckData);
    json.Key("NextRoundReady");
    json.Bool(value.NextRoundReady);
    json.Key("GameOver");
    json.Bool(value.GameOver);
    json.EndObject();
}

void Write(JsonWriter& json, const ::ZuzezCore::AttemptThrowCard& value) {
    json.BeginObject();
    json.Key("Actor");
    Write(json, value.Actor);
    json.Key("Card");
    Write(json, value.Card);
    json.EndObject();
}

// The records' own ToJson members, all written by this one writer.
std::string PlayerIdData::ToJson() const { return JsonText(*this); }
std::string ThrownCard::ToJson() const { return JsonText(*this); }
std::string SlotData::ToJson() const { return JsonText(*this); }
std::string FieldData::ToJson() const { return JsonText(*this); }
std::string DeckData::ToJson() const { return JsonText(*this); }
std::string PrivateDeckData::ToJson() const { return JsonText(*this); }
std::string RoundPlayersData::ToJson() const { return JsonText(*this); }
std::string RoundData::ToJson() const { return JsonText(*this); }
std::string Player::PlayerGameplayData::ToJson() const { return JsonText(*this); }
std::string Players::PlayersData::ToJson() const { return JsonText(*this); }
std::string GameplayData::ToJson() const { return JsonText(*this); }
std::string GameConfig::ToJson() const { return JsonText(*this); }
std::string Players::MeViewData::ToJson() const { return JsonText(*this); }
std::string Players::PrivatePlayerData::ToJson() const { return JsonText(*this); }
std::string Game::Players::View::PlayerViewData::ToJson() const { return JsonText(*this); }

} // namespace ZuzezCore::Data

std::string ZuzezCore::AttemptThrowCard::ToJson() const { return Data::JsonText(*this); }
