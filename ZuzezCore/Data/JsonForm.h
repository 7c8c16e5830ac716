#pragma once
// JSON texts of the records for logs and error messages: fields in declaration order, then the derived
// values; enumerations as numbers, absent values as null, compact, as the JSON library prints them. Written
// straight into the text (the snapshots are logged on every bout); strings go through the JSON library's own
// escaping, with ill-formed UTF-8 replaced, so writing never throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace ZuzezCore::Data {

class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);
    void Int(long long value);
    void Bool(bool value);
    void Null();
    void String(std::string_view value);
    const std::string& Text() const { return out; }

private:
    void Separate();
    void Open(char c) {
        Separate();
        out += c;
        needComma = false;
    }
    void Close(char c) {
        out += c;
        needComma = true;
    }
    void Quoted(std::string_view value);

    std::string out;
    bool needComma = false;
    bool afterKey = false;
};

void Write(JsonWriter& json, const ::ZuzezCore::CardData& value);
void Write(JsonWriter& json, const PlayerIdData& value);
void Write(JsonWriter& json, const ThrownCard& value);
void Write(JsonWriter& json, const SlotData& value);
void Write(JsonWriter& json, const FieldData& value);
void Write(JsonWriter& json, const DeckData& value);
void Write(JsonWriter& json, const PrivateDeckData& value);
void Write(JsonWriter& json, const RoundPlayersData& value);
void Write(JsonWriter& json, const RoundData& value);
void Write(JsonWriter& json, const Player::PlayerGameplayData& value);
void Write(JsonWriter& json, const Players::PlayersData& value);
void Write(JsonWriter& json, const GameplayData& value);
void Write(JsonWriter& json, const GameConfig& value);
void Write(JsonWriter& json, const Players::MeViewData& value);
void Write(JsonWriter& json, const Players::PrivatePlayerData& value);
void Write(JsonWriter& json, const Game::Players::View::PlayerViewData& value);
void Write(JsonWriter& json, const ::ZuzezCore::AttemptThrowCard& value);

template <class T>
void Write(JsonWriter& json, const std::optional<T>& value) {
    if (value)
        Write(json, *value);
    else
        json.Null();
}

template <class T>
void Write(JsonWriter& json, const std::vector<T>& values) {
    json.BeginArray();
    for (const auto& v : values)
        Write(json, v);
    json.EndArray();
}

// The compact JSON text of any record or sequence of records.
template <class T>
std::string JsonText(const T& value) {
    JsonWriter json;
    Write(json, value);
    return json.Text();
}

} // namespace ZuzezCore::Data
