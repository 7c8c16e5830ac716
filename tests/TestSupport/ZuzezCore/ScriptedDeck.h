/*
 * Gives a test full control over who is dealt what, because nothing is shuffled: cards leave from
 * the front of the list.
 */
#pragma once
// A deck that deals its hidden cards in the given order, then the open trump card.
#include <algorithm>

#include "ZuzezCore/Cards/IDeck.h"

namespace ZuzezCoreTests {

class ScriptedDeck final : public ZuzezCore::IDeck {
public:
    explicit ScriptedDeck(ZuzezCore::Data::DeckData data) : data(std::move(data)) {}
    ZuzezCore::Data::DeckData CurrentData() const override { return data; }
    // Returned cards go behind the hidden ones but still come out before the open trump card.
    void Insert(const std::vector<ZuzezCore::CardData>& cards) override {
        data.HiddenCards.insert(data.HiddenCards.end(), cards.begin(), cards.end());
    }
    // May return fewer cards than asked: 6 from a deck of 4 gives 4, and a count of zero or less
    // gives none.
    std::vector<ZuzezCore::CardData> PopAsRemains(int count) override {
        std::vector<ZuzezCore::CardData> out;
        while (count-- > 0 && data.HasNext()) {
            if (!data.HiddenCards.empty()) {
                out.push_back(data.HiddenCards.front());
                data.HiddenCards.erase(data.HiddenCards.begin());
            } else {
                out.push_back(*data.CurrentTrumpCard);
                data.CurrentTrumpCard.reset();
            }
        }
        return out;
    }

private:
    ZuzezCore::Data::DeckData data;
};

} // namespace ZuzezCoreTests
