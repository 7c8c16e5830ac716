#pragma once
#include <vector>

#include "ZuzezCore/Cards/CardData.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"
#include "ZuzezCore/GameTable/ValidAction/ValidActions.h"

namespace ZuzezCore::GameTable::ValidAction {

// What the rules let one card of the viewer's hand do now.
struct PlayableCard {
    CardData Card;
    bool Attack = false;
    bool Translate = false;
    // Field slots whose attack card this card may cover, ascending.
    std::vector<int> CoverPlaces;

    bool CanCover() const { return !CoverPlaces.empty(); }
    bool CanCover(int place) const;
    bool Playable() const { return Attack || Translate || CanCover(); }

    bool operator==(const PlayableCard&) const = default;
};

// The answer of a rule set to "which cards can I play now" for one view: every card of the hand, in hand
// order, and whether a pass (or, for the defender, taking) is accepted.
struct PlayableCards {
    std::vector<PlayableCard> Cards;
    bool Pass = false;

    // The entry of `card`; null when the card is not in the hand.
    const PlayableCard* Find(const CardData& card) const;
    // Hand cards the attack rule accepts, in hand order; likewise for transfer.
    std::vector<CardData> AttackCards() const;
    std::vector<CardData> TranslateCards() const;
    // Hand cards that may cover the attack card of `place`, in hand order.
    std::vector<CardData> CoverCardsFor(int place) const;

    bool operator==(const PlayableCards&) const = default;
};

// Which questions to ask; an unasked one answers false (no card, no pass).
enum class PlayableQuestions : unsigned {
    Attack = 1,
    Translate = 2,
    Cover = 4,
    Pass = 8,
    All = 15,
};
constexpr PlayableQuestions operator|(PlayableQuestions a, PlayableQuestions b) {
    return static_cast<PlayableQuestions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Asks(PlayableQuestions set, PlayableQuestions one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

// Asks the rules of `rules` once per card (and per field slot for covers) on behalf of the viewer of
// `view`. Pure: same rules and view, same answer.
PlayableCards PlayableCardsOf(const ValidActions& rules, const Data::Game::Players::View::PlayerViewData& view,
                              PlayableQuestions questions = PlayableQuestions::All);

} // namespace ZuzezCore::GameTable::ValidAction
