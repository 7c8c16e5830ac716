/*
 * Forwards a player's moves to callbacks that the table's owner sets, and hands out creation ids
 * from one process-wide counter. Passing or admitting defeat without a callback does nothing,
 * while playing a card without one throws.
 */
#include "ZuzezCore/Player/AbstractPlayer.h"

#include <atomic>

#include "Common/System/Exception.h"

namespace ZuzezCore::Player {

namespace {
// Atomic, so players created on different threads still draw different ids from it.
std::atomic<int> creationId{0};

template <class F>
const F& Required(const F& function) {
    // Takes the place of the std::bad_function_call that calling an empty function would raise.
    if (!function) throw System::NullReferenceException();
    return function;
}
} // namespace

int AbstractPlayer::NextCreationId() { return ++creationId; }

AbstractPlayer::AbstractPlayer(std::string name, int level)
    : AbstractPlayer(std::move(name), level, NextCreationId()) {}

// An id given here leaves the counter as it is.
AbstractPlayer::AbstractPlayer(std::string name, int level, int id) : Level(level), name(std::move(name)), id(id) {}

std::string AbstractPlayer::ToString() const { return IdData().ToJson(); }

void AbstractPlayer::TryAdmitDefeatInCurrentRound() {
    if (AdmitDefeatInRound) AdmitDefeatInRound(*this);
}

void AbstractPlayer::TryPassMyTurn() {
    if (PassTurn) PassTurn(*this);
}

AbstractPlayer::CardThrowResult AbstractPlayer::AttackByCard(CardData cardData) {
    return Required(CardAttack)(cardData, *this);
}

AbstractPlayer::CardThrowResult AbstractPlayer::DefendByCard(CardData cardData, int placeId) {
    return Required(CardDefend)(cardData, *this, placeId);
}

AbstractPlayer::CardThrowResult AbstractPlayer::TranslateByCard(CardData cardData) {
    return Required(CardTranslate)(cardData, *this);
}

} // namespace ZuzezCore::Player
