#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"

#include <algorithm>

#include "ZuzezCore/AttemptThrowCard.h"
#include "ZuzezCore/Valid/Inputs.h"

namespace ZuzezCore::GameTable::ValidAction {

bool PlayableCard::CanCover(int place) const {
    return std::binary_search(CoverPlaces.begin(), CoverPlaces.end(), place);
}

const PlayableCard* PlayableCards::Find(const CardData& card) const {
    auto it = std::find_if(Cards.begin(), Cards.end(), [&](const PlayableCard& c) { return c.Card == card; });
    return it == Cards.end() ? nullptr : &*it;
}

namespace {
template <class P>
std::vector<CardData> Select(const std::vector<PlayableCard>& cards, P&& predicate) {
    std::vector<CardData> out;
    for (const auto& c : cards)
        if (predicate(c)) out.push_back(c.Card);
    return out;
}
} // namespace

std::vector<CardData> PlayableCards::AttackCards() const {
    return Select(Cards, [](const PlayableCard& c) { return c.Attack; });
}

std::vector<CardData> PlayableCards::TranslateCards() const {
    return Select(Cards, [](const PlayableCard& c) { return c.Translate; });
}

std::vector<CardData> PlayableCards::CoverCardsFor(int place) const {
    return Select(Cards, [place](const PlayableCard& c) { return c.CanCover(place); });
}

PlayableCards PlayableCardsOf(const ValidActions& rules, const Data::Game::Players::View::PlayerViewData& view,
                              PlayableQuestions questions) {
    using Q = PlayableQuestions;
    // One actor and one view throughout, and only the verdicts asked: the refused rules make no texts, and the
    // rules that do not read the card are asked once for the whole hand.
    ::ZuzezCore::Valid::Combinators::SameView sameView;
    PlayableCards result;
    const auto& me = view.MeViewData;
    const bool covers = Asks(questions, Q::Cover);
    const auto& slots = view.RoundData.FieldData.SlotDatas;
    result.Cards.reserve(me.MyCards.size());
    // The actor is the same for every card: one attempt, its card changed.
    AttemptThrowCard attempt(me.PlayerIdData, CardData());
    for (const auto& card : me.MyCards) {
        PlayableCard& entry = result.Cards.emplace_back();
        entry.Card = card;
        attempt.Card = card;
        entry.Attack = Asks(questions, Q::Attack) && rules.Attack()->IsValid(attempt, view, sameView);
        entry.Translate = Asks(questions, Q::Translate) && rules.Translate()->IsValid(attempt, view, sameView);
        // Only a slot with an uncovered attack card can take a cover: the others are not asked.
        for (std::size_t i = 0; covers && i < slots.size(); ++i) {
            if (!slots[i].AttackerCard || slots[i].DefenderCard) continue;
            const int place = static_cast<int>(i);
            if (rules.Defend()->IsValid(::ZuzezCore::Valid::DefenseInput(attempt, place, view), sameView))
                entry.CoverPlaces.push_back(place);
        }
    }
    result.Pass = Asks(questions, Q::Pass) && rules.Pass()->IsValid(view, sameView);
    return result;
}

} // namespace ZuzezCore::GameTable::ValidAction
