/*
 * Answers whether the game goes on and whether the mover has emptied his hand with the deck used
 * up. The running test counts players by state when given PlayersData, and takes the size of
 * AllPlayersInGame when given a view.
 */
#include "ZuzezCore/Valid/Rules/GameEndRules.h"

#include <algorithm>

#include "ZuzezCore/Valid/ValidHelpers.h"

namespace ZuzezCore::GameTable::Valid::ValidGameFinish {

using namespace ::ZuzezCore::Valid;

namespace {
ValidResult Running(const PlayerViewData& view) {
    return view.AllPlayersInGame.size() > 1 ? ValidResult::ok : Fail("Game is finished");
}
} // namespace

ValidResult ValidGameNotFinished::Valid(const PlayersData& players) const {
    // Only InGame counts: with two players in game and one Winner the count is 2 and the game
    // runs; at 1 or 0 it is finished.
    const auto inGame = std::count_if(players.All.begin(), players.All.end(),
                                      [](const auto& p) { return p.PlayerState == PlayerState::InGame; });
    return inGame > 1 ? ValidResult::ok : Fail("Game is finished");
}

ValidResult ValidGameNotFinished::Valid(const NextRoundInput& input) const { return Valid(PlayersOf(input)); }

ValidResult ValidGameNotFinished::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    return Running(view);
}

bool ValidGameNotFinished::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    // The same limit as in Running, compared directly so that no failure is built; both have to
    // change together.
    return view.AllPlayersInGame.size() > 1;
}

ValidResult ValidGameNotFinished::Valid(const DefenseInput& input) const { return Running(ViewOf(input)); }

bool ValidGameNotFinished::Verdict(const DefenseInput& input, SameView*) const {
    return ViewOf(input).AllPlayersInGame.size() > 1;
}

} // namespace ZuzezCore::GameTable::Valid::ValidGameFinish

namespace ZuzezCore::ValidateCanAttack {

using namespace ::ZuzezCore::Valid;

ValidResult ValidActionPlayerHasNoCards::Valid(const AttemptThrowCard& attempt, const PlayerViewData& view) const {
    // Comes first because MyCards is the viewer's hand: on another player's view, an empty hand
    // would say nothing about the actor.
    if (ViewerOf(view) != attempt.Actor)
        return FailLazy([actor = IdCopy(attempt.Actor)] { return "Actor is not " + actor.ToJson(); });
    if (!view.MeViewData.MyCards.empty())
        return FailLazy([actor = IdCopy(attempt.Actor)] { return "Player has cards, " + actor.ToJson(); });
    return ValidResult::ok;
}

bool ValidActionPlayerHasNoCards::Verdict(const AttemptThrowCard& attempt, const PlayerViewData& view,
                                          SameView*) const {
    return ViewerOf(view) == attempt.Actor && view.MeViewData.MyCards.empty();
}

ValidResult ValidActionDeckEmpty::Valid(const AttemptThrowCard&, const PlayerViewData& view) const {
    // HasNext is the failing case here, so the branches stand the other way round from the rules
    // above.
    return view.DeckData.HasNext() ? Fail("Deck is not empty") : ValidResult::ok;
}

bool ValidActionDeckEmpty::Verdict(const AttemptThrowCard&, const PlayerViewData& view, SameView*) const {
    return !view.DeckData.HasNext();
}

} // namespace ZuzezCore::ValidateCanAttack
