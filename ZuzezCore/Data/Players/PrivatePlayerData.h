/*
 * Reduces a seat to what other players may see, by replacing the hand with its size. The cards are
 * not stored at all, so neither the JSON nor the hash can contain them.
 */
#pragma once
#include <cstdint>
#include <string>

#include "ZuzezCore/Data/Player/PlayerGameplayData.h"

namespace ZuzezCore::Data::Players {

// Another seat as the viewer sees it: the number of cards, not the cards.
struct PrivatePlayerData {
    ::ZuzezCore::Data::PlayerIdData PlayerIdData;
    std::int32_t CardCount = 0;
    PlayerState State = PlayerState::InGame;

    PrivatePlayerData() = default;
    PrivatePlayerData(::ZuzezCore::Data::PlayerIdData playerIdData, std::int32_t cardCount, PlayerState state)
        : PlayerIdData(std::move(playerIdData)), CardCount(cardCount), State(state) {}
    // A seat holding three cards gives CardCount 3. The count is taken once and does not follow
    // later changes to the hand.
    explicit PrivatePlayerData(const ::ZuzezCore::Data::Player::PlayerGameplayData& data)
        : PlayerIdData(data.PlayerId), CardCount(static_cast<std::int32_t>(data.Cards.size())),
          State(data.PlayerState) {}

    // Two views of one seat are equal when the hand size is, even if its cards differ.
    bool operator==(const PrivatePlayerData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data::Players

template <>
struct std::hash<ZuzezCore::Data::Players::PrivatePlayerData> {
    std::size_t operator()(const ZuzezCore::Data::Players::PrivatePlayerData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.PlayerIdData, value.CardCount, value.State);
    }
};
