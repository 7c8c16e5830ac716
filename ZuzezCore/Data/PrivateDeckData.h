/*
 * Reduces the deck to its trump suit, the trump card if still there, and the number of hidden
 * cards. The hidden cards themselves are dropped on conversion, and the remaining total is derived
 * on demand.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ZuzezCore/Data/DeckData.h"

namespace ZuzezCore::Data {

// The deck as any player may see it.
struct PrivateDeckData {
    ::ZuzezCore::Suit Trump = ::ZuzezCore::Suit::clubs;
    // Empty once the trump card is gone; Trump still gives the suit then.
    std::optional<::ZuzezCore::CardData> CurrentTrumpCard;
    std::int32_t HiddenCardCount = 0;

    PrivateDeckData() = default;
    PrivateDeckData(::ZuzezCore::Suit trump, std::optional<::ZuzezCore::CardData> currentTrumpCard,
                    std::int32_t hiddenCardCount)
        : Trump(trump), CurrentTrumpCard(currentTrumpCard), HiddenCardCount(hiddenCardCount) {}
    explicit PrivateDeckData(const DeckData& deckData)
        : Trump(deckData.Trump), CurrentTrumpCard(deckData.CurrentTrumpCard),
          HiddenCardCount(static_cast<std::int32_t>(deckData.HiddenCards.size())) {}

    // The trump card counts as one more card to draw: 10 hidden cards and a trump card give 11,
    // and with no hidden cards left HasNext stays true until the trump card is taken.
    int TotalRemains() const { return HiddenCardCount + (CurrentTrumpCard ? 1 : 0); }
    bool HasNext() const { return TotalRemains() > 0; }

    bool operator==(const PrivateDeckData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data

template <>
struct std::hash<ZuzezCore::Data::PrivateDeckData> {
    std::size_t operator()(const ZuzezCore::Data::PrivateDeckData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.Trump, value.CurrentTrumpCard, value.HiddenCardCount);
    }
};
