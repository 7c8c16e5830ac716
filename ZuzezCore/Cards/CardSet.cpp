/*
 * Builds the full card list once, on the first call, and gives every CardSet a reference to that
 * same list, so later calls cost no allocation.
 */
#include "ZuzezCore/Cards/CardSet.h"

namespace ZuzezCore {

const std::vector<CardData>& CardSet::Cards() const {
    static const std::vector<CardData> cards = [] {
        std::vector<CardData> all;
        all.reserve(36);
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 0; rank < 9; ++rank)
                all.emplace_back(static_cast<Suit>(suit), static_cast<Rank>(rank));
        return all;
    }();
    return cards;
}

} // namespace ZuzezCore
