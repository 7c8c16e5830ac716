/*
 * Ties a seat's identity to its cards and its state in one value. Card order is part of that
 * value: the same cards in another order compare unequal. The snapshot's seat lists are built from
 * it, and the viewer's records are converted from it.
 */
#pragma once
#include <string>
#include <vector>

#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Data/PlayerIdData.h"
#include "ZuzezCore/Data/Players/PlayerState.h"

namespace ZuzezCore::Data::Player {

// One seat with its hand, in the order the cards were received.
struct PlayerGameplayData {
    ::ZuzezCore::Data::PlayerIdData PlayerId;
    std::vector<::ZuzezCore::CardData> Cards;
    ::ZuzezCore::Data::Players::PlayerState PlayerState = ::ZuzezCore::Data::Players::PlayerState::InGame;

    PlayerGameplayData() = default;
    // Takes its arguments by value and moves them in, so a caller may hand over a temporary hand
    // without a copy.
    PlayerGameplayData(::ZuzezCore::Data::PlayerIdData playerId, std::vector<::ZuzezCore::CardData> cards,
                       ::ZuzezCore::Data::Players::PlayerState playerState)
        : PlayerId(std::move(playerId)), Cards(std::move(cards)), PlayerState(playerState) {}

    bool operator==(const PlayerGameplayData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data::Player

template <>
struct std::hash<ZuzezCore::Data::Player::PlayerGameplayData> {
    std::size_t operator()(const ZuzezCore::Data::Player::PlayerGameplayData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.PlayerId, value.Cards, value.PlayerState);
    }
};
