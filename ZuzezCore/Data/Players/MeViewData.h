/*
 * Copies one seat into the form shown to its owner, with the full hand kept. The copy is
 * independent: later changes to the source seat do not reach it.
 */
#pragma once
#include <string>
#include <vector>

#include "ZuzezCore/Data/Player/PlayerGameplayData.h"

namespace ZuzezCore::Data::Players {

// The viewer's own seat.
struct MeViewData {
    ::ZuzezCore::Data::PlayerIdData PlayerIdData;
    std::vector<::ZuzezCore::CardData> MyCards;
    PlayerState State = PlayerState::InGame;

    MeViewData() = default;
    MeViewData(::ZuzezCore::Data::PlayerIdData playerIdData, std::vector<::ZuzezCore::CardData> myCards,
               PlayerState state)
        : PlayerIdData(std::move(playerIdData)), MyCards(std::move(myCards)), State(state) {}
    // Explicit, so a seat never turns into a view silently; the counterpart PrivatePlayerData
    // keeps only the card count from the same source.
    explicit MeViewData(const ::ZuzezCore::Data::Player::PlayerGameplayData& data)
        : PlayerIdData(data.PlayerId), MyCards(data.Cards), State(data.PlayerState) {}

    bool operator==(const MeViewData&) const = default;

    std::string ToJson() const;
};

} // namespace ZuzezCore::Data::Players

template <>
struct std::hash<ZuzezCore::Data::Players::MeViewData> {
    std::size_t operator()(const ZuzezCore::Data::Players::MeViewData& value) const noexcept {
        return ZuzezCore::Data::HashOf(value.PlayerIdData, value.MyCards, value.State);
    }
};
