#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "Common/System/IDisposable.h"
#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Cards/IDeck.h"
#include "ZuzezCore/Data/Players/PlayersData.h"
#include "ZuzezCore/GameTable/GamePlayers/Player.h"

namespace ZuzezCore::GameTable::GamePlayers {

// The seats of a table in seat order (the order of the clients given to it), and the winners in winning
// order. Every selection and every walk follows the seat order.
class Players final : public System::IDisposable {
public:
    using ClientPtr = std::shared_ptr<RoundPlayers::IClient>;
    using PlayerIdData = ::ZuzezCore::Data::PlayerIdData;
    using PlayerState = ::ZuzezCore::Data::Players::PlayerState;

    Players(const std::vector<ClientPtr>& clients, int desiredCardsCount);
    Players(std::vector<std::pair<ClientPtr, std::shared_ptr<Player>>> pairs,
            std::vector<std::shared_ptr<Player>> winners);

    std::vector<ClientPtr> All() const;
    // By id and name; "Player not found: {0}" when no seat matches.
    ClientPtr Select(const PlayerIdData& playerId) const;
    // The identity of that seat, as its client gave it; the same error when no seat matches.
    const PlayerIdData& Seated(const PlayerIdData& playerId) const;
    ::ZuzezCore::Data::Player::PlayerGameplayData Data(const PlayerIdData& playerId) const;
    // Whether that seat holds a card, without copying its hand; the same error when no seat matches.
    bool HasCards(const PlayerIdData& playerId) const;
    PlayerIdData NextInGame(const PlayerIdData& playerId) const;
    std::vector<std::shared_ptr<Player>> WithStatus(PlayerState status) const;
    ::ZuzezCore::Data::Players::PlayersData CurrentData() const;

    // The error Pop would give, without taking the card.
    void EnsureHas(const AttemptThrowCard& attemptThrowCard) const;
    ::ZuzezCore::Data::ThrownCard Pop(const AttemptThrowCard& attemptThrowCard);
    void Lose(const PlayerIdData& defender, const std::vector<CardData>& cardsFromField);
    // Every in-game seat in turn takes all the cards it lacks before the next seat is served.
    void FillCardsAtDesirePlayersInGame(IDeck& deck);
    // The seat's whole hand goes back into the deck.
    void DrawAllCards(IDeck& deck, const PlayerIdData& playerIdData);
    void Disconnect(const PlayerIdData& playerIdData);
    void Win(const PlayerIdData& playerIdData);
    // Disposes every client.
    void Dispose() override;

private:
    Player& SeatOf(const PlayerIdData& playerId) const;

    std::vector<std::pair<ClientPtr, std::shared_ptr<Player>>> players;
    std::vector<std::shared_ptr<Player>> winnersOrdered;
};

} // namespace ZuzezCore::GameTable::GamePlayers
