/*
 * Pairs a player with a card as one plain value that can be compared, hashed and written as JSON.
 * Text output is the JSON itself, so both forms change together.
 */
#pragma once
#include <string>

#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Data/PlayerIdData.h"

namespace ZuzezCore {

// Who plays which card: the input of every card-move rule.
struct AttemptThrowCard {
    Data::PlayerIdData Actor;
    CardData Card;

    AttemptThrowCard() = default;
    AttemptThrowCard(Data::PlayerIdData actor, CardData card) : Actor(std::move(actor)), Card(card) {}

    bool operator==(const AttemptThrowCard&) const = default;

    std::string ToJson() const;
    std::string ToString() const { return ToJson(); }
};

} // namespace ZuzezCore

template <>
struct std::hash<ZuzezCore::AttemptThrowCard> {
    std::size_t operator()(const ZuzezCore::AttemptThrowCard& value) const noexcept {
        // Equality compares the actor and the card, so nothing outside those two may be mixed in
        // here, or equal values could hash apart.
        return ZuzezCore::Data::HashOf(value.Actor.Name, value.Actor.Id, value.Card);
    }
};
