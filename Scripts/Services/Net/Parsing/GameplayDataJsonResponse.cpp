/*
 * Converts the parsed JSON objects into the rules engine's records, from the whole game down to
 * single cards. Each ToData passes its fields through small helpers: one kind throws on an absent
 * value, the other carries the absence on into the record. The array helper hands each element to
 * the single-value helper, so a null inside a list fails just as a missing list does. The source
 * objects are left unchanged, and an exception at any depth abandons the whole conversion.
 */
#include "Scripts/Services/Net/Parsing/GameplayDataJsonResponse.h"

#include "Common/System/Exception.h"

namespace Services::Net::Parsing {

using namespace ZuzezCore::Data;

namespace {
// A required object or array: absent is a null dereference.
template <class T>
const T& Required(const std::optional<T>& value) {
    if (!value) throw System::NullReferenceException();
    return *value;
}

template <class T>
auto ToDataOf(const std::optional<T>& value) {
    return Required(value).ToData();
}

// Chosen over the form above for lists, because its parameter type is the more specialised. An
// empty list is valid and gives an empty vector.
template <class T>
auto ToDataOf(const JsonArray<T>& values) {
    std::vector<decltype(std::declval<const T&>().ToData())> result;
    const auto& items = Required(values);
    result.reserve(items.size());
    for (const auto& item : items)
        result.push_back(ToDataOf(item));
    return result;
}

// For values whose absence has a meaning of its own, such as a slot with no defender card yet.
template <class T>
auto OptionalToData(const std::optional<T>& value) -> std::optional<decltype(value->ToData())> {
    if (!value) return std::nullopt;
    return value->ToData();
}
} // namespace

PlayerIdData PlayerIdDataJsonResponse::ToData() const { return PlayerIdData(Id, Name.value_or(std::string())); }

ThrownCard ThrowCardDataJsonResponse::ToData() const { return ThrownCard(ToDataOf(CardData), ThrowerId); }

SlotData SlotDataJsonResponse::ToData() const {
    return SlotData(OptionalToData(AttackerCard), OptionalToData(DefenderCard));
}

std::vector<SlotData> FieldDataJsonResponse::ToData() const { return ToDataOf(SlotDatas); }

RoundPlayersData RoundPlayersDataJsonResponse::ToData() const {
    return RoundPlayersData(ToDataOf(MainAttacker), ToDataOf(SupplyAttackers), ToDataOf(Defender),
                            ToDataOf(PassedPlayers));
}

RoundData RoundDataJsonResponse::ToData() const {
    // The record type is written in full because the member FieldData hides it here; the converted
    // slots are wrapped into it.
    return RoundData(Index, ToDataOf(Players), ZuzezCore::Data::FieldData(ToDataOf(FieldData)),
                     ToDataOf(OutStackCards));
}

DeckData DeckDataJsonResponse::ToData() const {
    return ZuzezCore::Data::DeckData(Trump, ToDataOf(HiddenCards), OptionalToData(CurrentTrumpCard));
}

Player::PlayerGameplayData PlayerGameplayDataJsonResponse::ToData() const {
    return Player::PlayerGameplayData(ToDataOf(PlayerId), ToDataOf(Cards), PlayerState);
}

Players::PlayersData PlayersDataJsonResponse::ToData() const {
    return Players::PlayersData(ToDataOf(All), ToDataOf(OrderedWinners));
}

GameplayData GameplayDataJsonResponse::ToData() const {
    return GameplayData(GameId, ToDataOf(DeckData), ToDataOf(RoundData), ToDataOf(Players), ToDataOf(OutStackedCards),
                        NextRoundReady, IsGameEnded);
}

} // namespace Services::Net::Parsing
