/*
 * Manages the seats of a table and the order in which they won. Operations on one player's hand or
 * state find the seat through SeatOf, which throws for an unknown identity, and then delegate to
 * Player. Winners stay in the seat list as well, since winnersOrdered shares the same Player
 * objects, so both lists in CurrentData reflect a seat's present state. Seat order matters: it
 * decides lookups and who draws first.
 */
#include "ZuzezCore/GameTable/GamePlayers/Players.h"

#include <fmt/format.h>

#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::GamePlayers {

Players::Players(const std::vector<ClientPtr>& clients, int desiredCardsCount) {
    players.reserve(clients.size());
    for (const auto& client : clients)
        players.emplace_back(
            client, std::make_shared<Player>(client, std::vector<CardData>{}, PlayerState::InGame, desiredCardsCount));
}

// Winners should be the same objects as in the pairs: separate copies would not follow later
// changes to the seats.
Players::Players(std::vector<std::pair<ClientPtr, std::shared_ptr<Player>>> pairs,
                 std::vector<std::shared_ptr<Player>> winners)
    : players(std::move(pairs)), winnersOrdered(std::move(winners)) {}

std::vector<Players::ClientPtr> Players::All() const {
    std::vector<ClientPtr> clients;
    clients.reserve(players.size());
    for (const auto& [client, player] : players)
        clients.push_back(client);
    return clients;
}

// Returns the first match, so a second seat with an equal identity would be unreachable. The
// method is const yet gives a mutable seat, because the list holds pointers and constness does not
// extend to what they point at.
Player& Players::SeatOf(const PlayerIdData& playerId) const {
    for (const auto& [client, player] : players)
        if (player->Id() == playerId) return *player;
    throw System::InvalidOperationException(fmt::format("Player not found: {0}", playerId.ToString()));
}

Players::ClientPtr Players::Select(const PlayerIdData& playerId) const { return SeatOf(playerId).Client(); }

// The reference points into the seat, not at the argument, so it stays valid after a temporary
// argument is gone, for as long as the seat lives.
const Players::PlayerIdData& Players::Seated(const PlayerIdData& playerId) const { return SeatOf(playerId).Id(); }

::ZuzezCore::Data::Player::PlayerGameplayData Players::Data(const PlayerIdData& playerId) const {
    return SeatOf(playerId).CurrentData();
}

bool Players::HasCards(const PlayerIdData& playerId) const { return SeatOf(playerId).HasCards(); }

// The turn order is worked out on a fresh copy of the data, so it takes account of wins and
// disconnects up to this call.
Players::PlayerIdData Players::NextInGame(const PlayerIdData& playerId) const {
    return CurrentData().NextInGame(playerId);
}

std::vector<std::shared_ptr<Player>> Players::WithStatus(PlayerState status) const {
    std::vector<std::shared_ptr<Player>> result;
    for (const auto& [client, player] : players)
        if (player->State() == status) result.push_back(player);
    return result;
}

::ZuzezCore::Data::Players::PlayersData Players::CurrentData() const {
    std::vector<::ZuzezCore::Data::Player::PlayerGameplayData> all;
    all.reserve(players.size());
    for (const auto& [client, player] : players)
        all.push_back(player->CurrentData());
    std::vector<::ZuzezCore::Data::Player::PlayerGameplayData> winners;
    winners.reserve(winnersOrdered.size());
    for (const auto& player : winnersOrdered)
        winners.push_back(player->CurrentData());
    return ::ZuzezCore::Data::Players::PlayersData(std::move(all), std::move(winners));
}

void Players::EnsureHas(const AttemptThrowCard& attemptThrowCard) const {
    SeatOf(attemptThrowCard.Actor).EnsureHas(attemptThrowCard.Card);
}

::ZuzezCore::Data::ThrownCard Players::Pop(const AttemptThrowCard& attemptThrowCard) {
    return SeatOf(attemptThrowCard.Actor).Pop(attemptThrowCard.Card);
}

// The field's cards go to the end of the hand; the caller has to clear the field itself.
void Players::Lose(const PlayerIdData& defender, const std::vector<CardData>& cardsFromField) {
    SeatOf(defender).Push(cardsFromField);
}

// Each seat draws its whole need before the next one: with 6 desired, a hand of 4 asks for 2 and a
// hand of 7 asks for 0. Winners and disconnected seats draw nothing.
void Players::FillCardsAtDesirePlayersInGame(IDeck& deck) {
    for (const auto& seat : WithStatus(PlayerState::InGame))
        seat->Push(deck.PopAsRemains(seat->NeedCards()));
}

// The hand is emptied before the deck receives the cards, so they are not held in both places.
void Players::DrawAllCards(IDeck& deck, const PlayerIdData& playerIdData) {
    deck.Insert(SeatOf(playerIdData).PopAll());
}

void Players::Disconnect(const PlayerIdData& playerIdData) { SeatOf(playerIdData).Disconnect(); }

void Players::Win(const PlayerIdData& playerIdData) {
    Player& seat = SeatOf(playerIdData);
    // Must precede the recording below: it throws for a seat not in game, so a repeated win cannot
    // add the seat twice.
    seat.Win();
    // SeatOf gives only a reference, so the loop looks up the shared pointer that owns this very
    // object, comparing addresses rather than identities.
    for (const auto& [client, player] : players)
        if (player.get() == &seat) winnersOrdered.push_back(player);
}

// Covers winners and disconnected seats too, as neither is removed from the list.
void Players::Dispose() {
    for (const auto& [client, player] : players)
        client->Dispose();
}

} // namespace ZuzezCore::GameTable::GamePlayers
