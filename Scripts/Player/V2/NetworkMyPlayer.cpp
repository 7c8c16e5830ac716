/*
 * Sends the local player's moves to the server and echoes them to listeners here. All four moves
 * keep one order: the server call, the local player's own move, which comes back through the relay
 * to this object's subscribers, then the snapshot request.
 */
#include "Scripts/Player/V2/NetworkMyPlayer.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace Player::V2 {

NetworkMyPlayer::NetworkMyPlayer(std::shared_ptr<IMyPlayer> origin, Platform::Ref<INetApi> netApi)
    : origin(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(origin))), netApi(std::move(netApi)) {
    relay = this->origin->InputReceived([this](const Input& input) { inputReceived.Raise(input); });
}

void NetworkMyPlayer::Dispose() {
    // Cut first, so a move raised while the local player is being disposed no longer reaches
    // subscribers.
    relay.Dispose();
    origin->Dispose();
}

void NetworkMyPlayer::TryPassTurn() {
    netApi->TryPassTurn();
    origin->TryPassTurn();
    netApi->RequestDrawGame();
}

void NetworkMyPlayer::DefendByCard(const ZuzezCore::CardData& card, int place) {
    // The place travels as one byte, so only 0 to 255 arrive unchanged; the local player gets the
    // full int.
    netApi->DefendByCard(ZuzezNet::ThrowCardData(card, static_cast<std::uint8_t>(place)));
    origin->DefendByCard(card, place);
    netApi->RequestDrawGame();
}

void NetworkMyPlayer::TranslateByCard(const ZuzezCore::CardData& card) {
    netApi->TranslateByCard(ZuzezNet::CardData(card));
    origin->TranslateByCard(card);
    netApi->RequestDrawGame();
}

void NetworkMyPlayer::AttackByCard(const ZuzezCore::CardData& card) {
    netApi->AttackByCard(ZuzezNet::CardData(card));
    origin->AttackByCard(card);
    netApi->RequestDrawGame();
}

} // namespace Player::V2
