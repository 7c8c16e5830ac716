/*
 * Keeps the discard pile as one growing vector: both Add overloads append, so the order stays
 * oldest first, and Cards returns an independent copy.
 */
#pragma once
#include "ZuzezCore/GameTable/Outstacks/IOutStack.h"

namespace ZuzezCore::GameTable::Outstacks {

class OutStack final : public IOutStack {
public:
    std::vector<CardData> Cards() const override { return cards; }
    void Add(const std::vector<CardData>& added) override { cards.insert(cards.end(), added.begin(), added.end()); }
    void Add(const CardData& card) { cards.push_back(card); }

private:
    std::vector<CardData> cards;
};

} // namespace ZuzezCore::GameTable::Outstacks
