/*
 * Turns each hook the rules engine calls into one event with the same arguments in the same order.
 * All hooks go through Subscribed, which refuses an event nobody listens to, so every event here
 * needs a subscriber before its hook is called. Nothing is stored or changed on the way.
 */
#include "Scripts/Player/Legacy/LegacyViewPlayer.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"

namespace {

// An event without subscribers is the absent delegate of the older model.
template <class E>
const E& Subscribed(const E& event, const char* name) {
    // EnsureNotNull tests a pointer, so an empty event is passed as null. The name only serves the
    // message, for example "element of type LegacyViewPlayer.NextRound is null".
    const E* present = event.Empty() ? nullptr : &event;
    return *DataDrivenDevelopment::Framework::Data::EnsureNotNull(
        present, std::string("element of type LegacyViewPlayer.") + name + " is null");
}

} // namespace

void LegacyViewPlayer::OnGameStarted(const Players& players, const ZuzezCore::OldInterface::WrapTable& gameTable,
                                     std::optional<ZuzezCore::CardData> attackingWeakestTrump) {
    Subscribed(GameStarted, "GameStarted").Raise(players, gameTable, attackingWeakestTrump);
}

void LegacyViewPlayer::OnNextRound(AbstractPlayer& attacker, AbstractPlayer& defender) {
    Subscribed(NextRound, "NextRound").Raise(attacker, defender);
}

void LegacyViewPlayer::OnTransferTo(AbstractPlayer& nowAttacker, AbstractPlayer& nowDefender) {
    Subscribed(PlayerTransfer, "PlayerTransfer").Raise(nowAttacker, nowDefender);
}

void LegacyViewPlayer::OnRoundFinished(AbstractPlayer& defender, bool defended) {
    Subscribed(RoundFinished, "RoundFinished").Raise(defender, defended);
}

void LegacyViewPlayer::OnPlayerThrownCard(AbstractPlayer& player, ZuzezCore::CardData card, int placeId,
                                          ZuzezCore::ThrowType throwType) {
    Subscribed(PlayerThrowCard, "PlayerThrowCard").Raise(player, card, placeId, throwType);
}
