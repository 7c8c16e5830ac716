/*
 * Describes a deck as a value: the trump suit, the hidden cards and the open trump card. Deck
 * changes such a value in place as it draws, while SetNewHiddenCards leaves its object alone and
 * returns a new one.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ZuzezCore/Cards/CardData.h"

namespace ZuzezCore::Data {

// The whole deck: face-down cards and the open trump card while it is still in the deck.
struct DeckData {
    ::ZuzezCore::Suit Trump = ::ZuzezCore::Suit::clubs;
    std::vector<::ZuzezCore::CardData> HiddenCards;
    // Emptied once Deck draws it; Trump keeps the suit, so the rules can still ask for it
    // afterwards.
    std::optional<::ZuzezCore::CardData> CurrentTrumpCard;

    DeckData() = default;
    DeckData(::ZuzezCore::Suit trump, std::vector<::ZuzezCore::CardData> hiddenCards,
             std::optional<::ZuzezCore::CardData> currentTrumpCard)
        : Trump(trump), HiddenCards(std::move(hiddenCards)), CurrentTrumpCard(currentTrumpCard) {}

    // The open card counts as one to draw: a fresh deck has 35 hidden cards plus 1, so 36.
    int CardCountRemains() const { return static_cast<int>(HiddenCards.size()) + (CurrentTrumpCard ? 1 : 0); }
    bool HasNext() const { return CardCountRemains() > 0; }
    DeckData SetNewHiddenCards(std::vector<::ZuzezCore::CardData> hiddenCards) const {
        return DeckData(Trump, std::move(hiddenCards), CurrentTrumpCard);
    }

    bool operator==(const DeckData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::DeckData> {
    std::size_t operator()(const ZuzezCore::Data::DeckData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.Trump, value.HiddenCards, value.CurrentTrumpCard);
    }
};
