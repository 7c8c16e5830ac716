#pragma once
#include <memory>
#include <vector>

#include "ZuzezCore/Data/Player/PlayerGameplayData.h"
#include "ZuzezCore/Data/ThrownCard.h"
#include "ZuzezCore/RoundPlayers/IClient.h"

namespace ZuzezCore::GameTable::GamePlayers {

// One seat: its client, its hand in the order received, and its state. The client's identity is read once, when
// the seat is made: a client's identity is constant for the seat's life.
class Player {
public:
    using PlayerState = ::ZuzezCore::Data::Players::PlayerState;

    Player(std::shared_ptr<RoundPlayers::IClient> client, std::vector<CardData> cards, PlayerState state,
           int desiredCardsCount);

    const ::ZuzezCore::Data::PlayerIdData& Id() const { return id; }
    PlayerState State() const { return state; }
    bool InGame() const { return state == PlayerState::InGame; }
    // The cards lacking to the desired hand size, at least 0.
    int NeedCards() const;
    bool HasCards() const { return !cards.empty(); }
    const std::shared_ptr<RoundPlayers::IClient>& Client() const { return client; }

    // "Player doesn't have card {0} instead has {1}" when the hand does not hold the card.
    void EnsureHas(const CardData& card) const;
    // Removes the first occurrence; the hand is unchanged when it does not hold the card.
    ::ZuzezCore::Data::ThrownCard Pop(const CardData& card);
    std::vector<CardData> PopAll();
    void Push(const std::vector<CardData>& added);
    // An in-game seat leaves; a winner stays a winner.
    void Disconnect();
    void Win();

    ::ZuzezCore::Data::Player::PlayerGameplayData CurrentData() const;

private:
    std::shared_ptr<RoundPlayers::IClient> client;
    ::ZuzezCore::Data::PlayerIdData id;
    std::vector<CardData> cards;
    int desiredCardsCount;
    PlayerState state;
};

} // namespace ZuzezCore::GameTable::GamePlayers
