/*
 * Turns records into compact JSON by appending straight to one string. ToJson calls JsonText,
 * which runs the Write overload for the record; that passes names and values to Object, and
 * Members walks the pairs, sending each value through Value to a writer primitive or back into
 * Write for nested records. Commas are never written by the overloads: two flags in JsonWriter,
 * needComma and afterKey, decide them. A record's JSON therefore depends only on the order of the
 * pairs in its Write overload, and a new field appears only once it is listed there.
 */
#include "ZuzezCore/Data/JsonForm.h"

#include <algorithm>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace ZuzezCore::Data {

// Runs before every key, value and opening bracket. The afterKey test must come first, because
// needComma can still be set from the previous member: in {"Suit":1,"Rank":2} the comma goes
// before "Rank", and the 2 then follows its colon without one. Closing brackets skip this step, so
// no comma trails.
void JsonWriter::Separate() {
    if (afterKey)
        afterKey = false;
    else if (needComma)
        out += ',';
}

// Leaves needComma alone; afterKey makes the next value skip the comma and is cleared by it. A key
// must be followed by exactly one value.
void JsonWriter::Key(std::string_view key) {
    Separate();
    Quoted(key);
    out += ':';
    afterKey = true;
}

// Like the other value methods, separates first and then marks that a following sibling needs a
// comma.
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

// Stands for an absent optional, so the key stays in the object even when there is no value.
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

// Adds only the quoted text and touches neither flag, which lets Key and String share it.
void JsonWriter::Quoted(std::string_view value) {
    // Bytes from 0x20 to 0x7F other than the quote and the backslash need no escape and are copied
    // as they are; an empty text passes too and gives two quotes. The cast to unsigned matters
    // where char is signed, since bytes from 0x80 up would otherwise be negative.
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
// Values by kind: numbers, enumerations as numbers, booleans, texts, records and sequences of records.
void Value(JsonWriter& json, bool value) { json.Bool(value); }
// Needed beside the record template below, which would otherwise take strings and look for a Write
// overload that does not exist.
void Value(JsonWriter& json, const std::string& value) { json.String(value); }
// A bool also satisfies this constraint, but the plain bool overload above wins for an exact
// match, so flags print as true or false and not as 1 or 0.
template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
void Value(JsonWriter& json, T value) {
    json.Int(static_cast<long long>(value));
}
// Optionals and vectors come here as well and reach the Write templates of the header. Those call
// Write on their elements, so the elements must be records, optionals or vectors, not bare numbers
// or strings.
template <class T>
    requires(!std::is_integral_v<T> && !std::is_enum_v<T>)
void Value(JsonWriter& json, const T& value) {
    Write(json, value);
}

// Ends the recursion once all pairs are used up.
void Members(JsonWriter&) {}
// Takes two arguments per step, so an odd number of arguments to Object fails to compile instead
// of producing broken JSON.
template <class V, class... Rest>
void Members(JsonWriter& json, const char* key, const V& value, const Rest&... rest) {
    json.Key(key);
    Value(json, value);
    Members(json, rest...);
}

// An object of the given members in order: key, value, key, value, ...
template <class... Members_>
void Object(JsonWriter& json, const Members_&... members) {
    json.BeginObject();
    Members(json, members...);
    json.EndObject();
}
} // namespace

// Suit and rank are written as the numbers of their enumerators or integers, not as names.
void Write(JsonWriter& json, const ::ZuzezCore::CardData& value) {
    Object(json, "Suit", value.Suit, "Rank", value.Rank);
}

void Write(JsonWriter& json, const PlayerIdData& value) { Object(json, "Id", value.Id, "Name", value.Name); }

void Write(JsonWriter& json, const ThrownCard& value) {
    Object(json, "CardData", value.CardData, "ThrowerId", value.ThrowerId);
}

// IsFree and IsCovered are worked out while writing. An empty slot gives null for both cards, then
// true and false.
void Write(JsonWriter& json, const SlotData& value) {
    Object(json, "AttackerCard", value.AttackerCard, "DefenderCard", value.DefenderCard, "IsFree", value.IsFree(),
           "IsCovered", value.IsCovered());
}

// The count and the card list are computed from the slots on each call, so the cards on the field
// appear a second time under AllCards.
void Write(JsonWriter& json, const FieldData& value) {
    Object(json, "SlotDatas", value.SlotDatas, "UncoveredCardCount", value.UncoveredCardCount(), "AllCards",
           value.AllCards());
}

// Lists the hidden cards themselves; the PrivateDeckData form gives only their number.
void Write(JsonWriter& json, const DeckData& value) {
    Object(json, "Trump", value.Trump, "HiddenCards", value.HiddenCards, "CurrentTrumpCard", value.CurrentTrumpCard,
           "CardCountRemains", value.CardCountRemains());
}

void Write(JsonWriter& json, const PrivateDeckData& value) {
    Object(json, "Trump", value.Trump, "CurrentTrumpCard", value.CurrentTrumpCard, "HiddenCardCount",
           value.HiddenCardCount, "TotalRemains", value.TotalRemains());
}

void Write(JsonWriter& json, const RoundPlayersData& value) {
    Object(json, "MainAttacker", value.MainAttacker, "SupplyAttackers", value.SupplyAttackers, "Defender",
           value.Defender, "PassedPlayers", value.PassedPlayers);
}

void Write(JsonWriter& json, const RoundData& value) {
    Object(json, "Index", value.Index, "Players", value.Players, "FieldData", value.FieldData, "OutStackCards",
           value.OutStackCards);
}

void Write(JsonWriter& json, const Player::PlayerGameplayData& value) {
    Object(json, "PlayerId", value.PlayerId, "Cards", value.Cards, "PlayerState", value.PlayerState);
}

// InGame and Winners are filtered from All on every write, so the hand of a seat in either state
// is printed again there. A disconnected seat is in neither list.
void Write(JsonWriter& json, const Players::PlayersData& value) {
    Object(json, "All", value.All, "OrderedWinners", value.OrderedWinners, "InGame", value.InGame(), "Winners",
           value.Winners());
}

void Write(JsonWriter& json, const GameplayData& value) {
    Object(json, "GameId", value.GameId, "DeckData", value.DeckData, "RoundData", value.RoundData, "Players",
           value.Players, "OutStackedCards", value.OutStackedCards, "NextRoundReady", value.NextRoundReady,
           "IsGameEnded", value.IsGameEnded);
}

void Write(JsonWriter& json, const GameConfig& value) {
    Object(json, "Transferablility", value.Transferablility, "AttackOne", value.AttackOne,
           "MaxCardsCountPlayerShouldHave", value.MaxCardsCountPlayerShouldHave, "FightFieldSlotsCount",
           value.FightFieldSlotsCount);
}

void Write(JsonWriter& json, const Players::MeViewData& value) {
    Object(json, "PlayerIdData", value.PlayerIdData, "MyCards", value.MyCards, "State", value.State);
}

void Write(JsonWriter& json, const Players::PrivatePlayerData& value) {
    Object(json, "PlayerIdData", value.PlayerIdData, "CardCount", value.CardCount, "State", value.State);
}

// Own seat and other seats go through different overloads: MeViewData prints the cards,
// PrivatePlayerData only a count.
void Write(JsonWriter& json, const Game::Players::View::PlayerViewData& value) {
    Object(json, "MeViewData", value.MeViewData, "EnemiesViewData", value.EnemiesViewData, "AllPlayersInGame",
           value.AllPlayersInGame, "OrderedWinners", value.OrderedWinners, "RoundData", value.RoundData, "DeckData",
           value.DeckData, "NextRoundReady", value.NextRoundReady, "GameOver", value.GameOver);
}

void Write(JsonWriter& json, const ::ZuzezCore::AttemptThrowCard& value) {
    Object(json, "Actor", value.Actor, "Card", value.Card);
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

// Defined outside the namespace above because the type belongs to ZuzezCore itself, hence the
// Data:: prefix.
std::string ZuzezCore::AttemptThrowCard::ToJson() const { return Data::JsonText(*this); }
