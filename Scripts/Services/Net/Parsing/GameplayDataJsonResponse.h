/*
 * Mirrors the nesting of the snapshot, one class per JSON object. The reader calls Fields for each
 * key it meets, with a visitor that compares the names and reads the value into the first match;
 * ToData then converts the filled tree from the root down. Since these are two steps, a null
 * object or array passes the reader and is judged later, in ToData. The specialisations at the end
 * supply the enumeration members that can be matched by name, and must be declared before the
 * reader is instantiated for those types.
 */
#pragma once
// The server's game snapshot as it comes in JSON, and its mapping onto the rules engine's records. Keys are
// the field names; every object and array may be null or missing, and ToData refuses the required ones with
// a NullReferenceException.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Services/Net/Parsing/JsonReader.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace Services::Net::Parsing {

// Two levels of absence: the list itself may be null, and so may each element. Both are kept while
// reading, so that ToData decides what to refuse.
template <class T>
using JsonArray = std::optional<std::vector<std::optional<T>>>;

// A card has no optional fields, so once the object exists its conversion finds nothing missing.
class CardDataJsonResponse {
public:
    // The type is qualified because the field bears the same name. A missing key leaves clubs,
    // which cannot be told from clubs that were sent.
    ZuzezCore::Suit Suit = ZuzezCore::Suit::clubs;
    ZuzezCore::Rank Rank = ZuzezCore::Rank::C6;

    ZuzezCore::CardData ToData() const { return ZuzezCore::CardData(Suit, Rank); }

    // Makes the class readable: the reader detects this template and treats the type as a JSON
    // object. A field left out here would be ignored in the text and keep its default.
    template <class F>
    void Fields(F&& field) {
        field("Suit", Suit);
        field("Rank", Rank);
    }
};

class PlayerIdDataJsonResponse {
public:
    // A plain number: a missing key gives 0, while an explicit null is refused during reading.
    std::int32_t Id = 0;
    std::optional<std::string> Name;

    // The engine's record has no absent name: null becomes the empty name.
    ZuzezCore::Data::PlayerIdData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("Id", Id);
        field("Name", Name);
    }
};

class ThrowCardDataJsonResponse {
public:
    // Required by ToData, unlike ThrowerId, which falls back to 0 when its key is missing.
    std::optional<CardDataJsonResponse> CardData;
    std::int32_t ThrowerId = 0;

    ZuzezCore::Data::ThrownCard ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("CardData", CardData);
        field("ThrowerId", ThrowerId);
    }
};

class SlotDataJsonResponse {
public:
    // Both cards may be absent, which is an empty slot; an attacker card alone is one not yet
    // answered.
    std::optional<ThrowCardDataJsonResponse> AttackerCard;
    std::optional<ThrowCardDataJsonResponse> DefenderCard;

    // A defender card without an attacker card is the record's InvalidOperationException.
    ZuzezCore::Data::SlotData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("AttackerCard", AttackerCard);
        field("DefenderCard", DefenderCard);
    }
};

class FieldDataJsonResponse {
public:
    JsonArray<SlotDataJsonResponse> SlotDatas;

    // Returns the bare slots; the round's conversion wraps them into the engine's field record.
    std::vector<ZuzezCore::Data::SlotData> ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("SlotDatas", SlotDatas);
    }
};

class RoundPlayersDataJsonResponse {
public:
    std::optional<PlayerIdDataJsonResponse> MainAttacker;
    // May be empty but not null: an empty array converts to an empty list, a null one throws.
    JsonArray<PlayerIdDataJsonResponse> SupplyAttackers;
    std::optional<PlayerIdDataJsonResponse> Defender;
    JsonArray<PlayerIdDataJsonResponse> PassedPlayers;

    ZuzezCore::Data::RoundPlayersData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("MainAttacker", MainAttacker);
        field("SupplyAttackers", SupplyAttackers);
        field("Defender", Defender);
        field("PassedPlayers", PassedPlayers);
    }
};

class RoundDataJsonResponse {
public:
    std::int32_t Index = 0;
    std::optional<RoundPlayersDataJsonResponse> Players;
    // Required even when no card has been played: an empty field is an object with an empty
    // SlotDatas array.
    std::optional<FieldDataJsonResponse> FieldData;
    JsonArray<CardDataJsonResponse> OutStackCards;

    ZuzezCore::Data::RoundData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("Index", Index);
        field("Players", Players);
        field("FieldData", FieldData);
        field("OutStackCards", OutStackCards);
    }
};

class DeckDataJsonResponse {
public:
    ZuzezCore::Suit Trump = ZuzezCore::Suit::clubs;
    JsonArray<CardDataJsonResponse> HiddenCards;
    // The one part of the deck that may be absent: null reaches the deck record as an empty
    // optional.
    std::optional<CardDataJsonResponse> CurrentTrumpCard;

    ZuzezCore::Data::DeckData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("Trump", Trump);
        field("HiddenCards", HiddenCards);
        field("CurrentTrumpCard", CurrentTrumpCard);
    }
};

class PlayerGameplayDataJsonResponse {
public:
    std::optional<PlayerIdDataJsonResponse> PlayerId;
    JsonArray<CardDataJsonResponse> Cards;
    // A missing key reads as InGame, so a state left out is not reported as an error.
    ZuzezCore::Data::Players::PlayerState PlayerState = ZuzezCore::Data::Players::PlayerState::InGame;

    ZuzezCore::Data::Player::PlayerGameplayData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("PlayerId", PlayerId);
        field("Cards", Cards);
        field("PlayerState", PlayerState);
    }
};

class PlayersDataJsonResponse {
public:
    JsonArray<PlayerGameplayDataJsonResponse> All;
    // Holds full player objects, not ids, so each entry needs its own PlayerId and Cards to
    // convert.
    JsonArray<PlayerGameplayDataJsonResponse> OrderedWinners;

    ZuzezCore::Data::Players::PlayersData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("All", All);
        field("OrderedWinners", OrderedWinners);
    }
};

class GameplayDataJsonResponse {
public:
    // Missing scalars here go unnoticed (0 and false), whereas a missing DeckData, RoundData,
    // Players or OutStackedCards makes ToData throw.
    std::int32_t GameId = 0;
    std::optional<DeckDataJsonResponse> DeckData;
    std::optional<RoundDataJsonResponse> RoundData;
    std::optional<PlayersDataJsonResponse> Players;
    JsonArray<CardDataJsonResponse> OutStackedCards;
    bool NextRoundReady = false;
    bool IsGameEnded = false;

    ZuzezCore::Data::GameplayData ToData() const;

    template <class F>
    void Fields(F&& field) {
        field("GameId", GameId);
        field("DeckData", DeckData);
        field("RoundData", RoundData);
        field("Players", Players);
        field("OutStackedCards", OutStackedCards);
        field("NextRoundReady", NextRoundReady);
        field("IsGameEnded", IsGameEnded);
    }
};

} // namespace Services::Net::Parsing

// Used for values sent as text: each member's name is compared without regard to case. A value
// sent as a number does not consult this list.
template <>
struct Services::Net::Parsing::JsonEnumMembers<ZuzezCore::Suit> {
    static constexpr std::array values = {ZuzezCore::Suit::clubs, ZuzezCore::Suit::diamonds, ZuzezCore::Suit::hearts,
                                          ZuzezCore::Suit::sprades};
};

template <>
struct Services::Net::Parsing::JsonEnumMembers<ZuzezCore::Rank> {
    // A member left out of this array could still be read from its number, but its name would be
    // refused as a format error.
    static constexpr std::array values = {ZuzezCore::Rank::C6,    ZuzezCore::Rank::C7,   ZuzezCore::Rank::C8,
                                          ZuzezCore::Rank::C9,    ZuzezCore::Rank::C10,  ZuzezCore::Rank::Jack,
                                          ZuzezCore::Rank::Queen, ZuzezCore::Rank::King, ZuzezCore::Rank::Ace};
};

template <>
struct Services::Net::Parsing::JsonEnumMembers<ZuzezCore::Data::Players::PlayerState> {
    static constexpr std::array values = {ZuzezCore::Data::Players::PlayerState::InGame,
                                          ZuzezCore::Data::Players::PlayerState::Winner,
                                          ZuzezCore::Data::Players::PlayerState::Disconnected};
};
