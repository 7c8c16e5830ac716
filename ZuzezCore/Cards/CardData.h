/*
 * Holds a card as a suit and a rank, compared field by field. The hash reads the same two fields
 * as equality, so equal cards find each other in unordered containers.
 */
#pragma once
#include <functional>
#include <string>

#include "ZuzezCore/Cards/Rank.h"
#include "ZuzezCore/Cards/Suit.h"
#include "ZuzezCore/Data/Hashing.h"

namespace ZuzezCore {

// One card; an absent card is std::optional<CardData>, never a sentinel.
struct CardData {
    // A default-made card is a real one, the C6 of clubs, so it cannot be told from a dealt card.
    ZuzezCore::Suit Suit = ZuzezCore::Suit::clubs;
    ZuzezCore::Rank Rank = ZuzezCore::Rank::C6;

    constexpr CardData() = default;
    constexpr CardData(ZuzezCore::Suit suit, ZuzezCore::Rank rank) : Suit(suit), Rank(rank) {}

    bool operator==(const CardData&) const = default;

    // "(hearts Ace, 2 8)"
    std::string ToString() const;
    // {"Suit":2,"Rank":8}
    std::string ToJson() const;
};

} // namespace ZuzezCore

template <>
struct std::hash<ZuzezCore::CardData> {
    std::size_t operator()(const ZuzezCore::CardData& card) const noexcept {
        return ZuzezCore::Data::HashOf(card.Suit, card.Rank);
    }
};
