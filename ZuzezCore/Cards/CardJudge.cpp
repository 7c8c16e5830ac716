/*
 * Decides which of two cards is stronger under one trump suit. Compare puts any two cards in order
 * through a single number, which suits sorting, while Stronger follows the rule of play and
 * refuses plain cards of different suits. Universal builds a judge for each suit up front and
 * hands out references to them, which stay valid only while that Universal lives.
 */
#include "ZuzezCore/Cards/CardJudge.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Common/System/Exception.h"
#include "ZuzezCore/Exception/WrongSuitException.h"

namespace ZuzezCore {

int CardJudge::Rating(const CardData& card) const {
    // Adding 1 keeps C6 from rating 0, which multiplying by 100 could not raise. A plain Ace gives
    // 8 + 1 = 9, and a trump C6 gives 1 * 100 = 100, so the weakest trump still outrates every
    // plain card.
    const int rank = static_cast<int>(card.Rank) + 1;
    return IsTrump(card) ? rank * 100 : rank;
}

int CardJudge::Compare(const CardData& x, const CardData& y) const {
    const int a = Rating(x);
    const int b = Rating(y);
    return a < b ? -1 : (a > b ? 1 : 0);
}

CardData CardJudge::Stronger(const std::optional<CardData>& c1, const std::optional<CardData>& c2) const {
    if (!c1 || !c2)
        throw System::NullReferenceException("First is " + (c1 ? c1->ToString() : std::string("None")) +
                                             " and second is " + (c2 ? c2->ToString() : std::string("None")));
    const bool trump1 = IsTrump(*c1);
    const bool trump2 = IsTrump(*c2);
    if (!trump1 && !trump2 && c1->Suit != c2->Suit) throw Exception::WrongSuitException();
    if (trump1 && !trump2) return *c1;
    if (trump2 && !trump1) return *c2;
    // Here both cards share a suit, trump or plain, so rank alone decides.
    return GreaterRank(*c1, *c2);
}

CardJudge::Universal::Universal() {
    for (Suit suit : {Suit::clubs, Suit::sprades, Suit::diamonds, Suit::hearts})
        judges[static_cast<std::size_t>(suit)] = std::make_shared<const CardJudge>(suit);
}

const CardJudge& CardJudge::Universal::ByTrump(Suit trump) const {
    const auto index = static_cast<std::size_t>(trump);
    if (index < judges.size() && judges[index]) return *judges[index];
    // The pointer passed is always null, so this call serves only to raise the error for a suit
    // outside the array.
    return *DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::shared_ptr<const CardJudge>(),
                                                                  "Judge not found");
}

} // namespace ZuzezCore
