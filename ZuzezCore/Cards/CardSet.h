#pragma once
#include <vector>

#include "ZuzezCore/Cards/CardData.h"

namespace ZuzezCore {

// The 36 cards, suit-major: suits in enumeration order, ranks from C6 to Ace within each suit.
class CardSet {
public:
    const std::vector<CardData>& Cards() const;
};

} // namespace ZuzezCore
