/*
 * Keeps one seat's hand and its state. Cards enter through Push and leave through Pop or PopAll,
 * while the state can leave InGame once, to Disconnected or Winner, and no method here brings it
 * back. Neither change of state touches the hand, so cards left in it must be taken out
 * separately.
 */
#include "ZuzezCore/GameTable/GamePlayers/Player.h"

#include <algorithm>

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::GamePlayers {

Player::Player(std::shared_ptr<RoundPlayers::IClient> client, std::vector<CardData> cards, PlayerState state,
               int desiredCardsCount)
    : client(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(client), "client")),
      id(this->client->Id()), cards(std::move(cards)), desiredCardsCount(desiredCardsCount), state(state) {}

// The size is cast to int before subtracting, as unsigned arithmetic would wrap for an oversized
// hand: 6 desired with 8 held gives -2, raised to 0.
int Player::NeedCards() const { return std::max(desiredCardsCount - static_cast<int>(cards.size()), 0); }

void Player::EnsureHas(const CardData& card) const {
    if (std::find(cards.begin(), cards.end(), card) == cards.end())
        throw System::InvalidOperationException(
            fmt::format("Player doesn't have card {0} instead has {1}", card.ToString(), CurrentData().ToJson()));
}

::ZuzezCore::Data::ThrownCard Player::Pop(const CardData& card) {
    // Throws for a missing card, so the search below cannot hand end() to erase, which would be
    // undefined behaviour.
    EnsureHas(card);
    cards.erase(std::find(cards.begin(), cards.end(), card));
    return ::ZuzezCore::Data::ThrownCard(card, id.Id);
}

// The exchange leaves a definitely empty hand, which a plain move would not promise for a reused
// member.
std::vector<CardData> Player::PopAll() { return std::exchange(cards, {}); }

void Player::Push(const std::vector<CardData>& added) { cards.insert(cards.end(), added.begin(), added.end()); }

void Player::Disconnect() {
    if (state == PlayerState::InGame) state = PlayerState::Disconnected;
}

void Player::Win() {
    // Also refuses a second win, as the state is then already Winner.
    if (!InGame()) throw System::InvalidOperationException("Player not in game: " + CurrentData().ToJson());
    state = PlayerState::Winner;
}

::ZuzezCore::Data::Player::PlayerGameplayData Player::CurrentData() const {
    return ::ZuzezCore::Data::Player::PlayerGameplayData(id, cards, state);
}

} // namespace ZuzezCore::GameTable::GamePlayers
