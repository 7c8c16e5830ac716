#pragma once
#include <vector>

#include "ZuzezCore/Data/DeckData.h"

namespace ZuzezCore {

class IDeck {
public:
    virtual ~IDeck() = default;
    virtual Data::DeckData CurrentData() const = 0;
    // Puts cards back at the end of the hidden cards.
    virtual void Insert(const std::vector<CardData>& cards) = 0;
    // Up to `count` cards; never fails for lack of cards.
    virtual std::vector<CardData> PopAsRemains(int count) = 0;
};

} // namespace ZuzezCore
