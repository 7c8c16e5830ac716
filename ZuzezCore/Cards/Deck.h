#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "ZuzezCore/Cards/CardSet.h"
#include "ZuzezCore/Cards/IDeck.h"

namespace ZuzezCore {

// The deck of a table. Draws are uniform over the hidden cards; the open trump card comes last.
class Deck : public IDeck {
public:
    using Random = std::mt19937;

    Deck();
    explicit Deck(Data::DeckData deckData);
    // For tests: a deck with a given draw generator.
    Deck(Data::DeckData deckData, Random random);

    static Data::DeckData Generate();
    static Data::DeckData Generate(const CardSet& cardSet);
    static Data::DeckData Generate(const CardSet& cardSet, Random& random);
    // The millisecond part (0 to 999) of the clock time, the default seed of every generator.
    static std::uint32_t ClockSeed();

    Data::DeckData CurrentData() const override { return deckData; }
    void Insert(const std::vector<CardData>& cards) override;
    std::vector<CardData> PopAsRemains(int count) override;

    virtual CardData Pop();
    // Exactly `count` cards, or "Not enough cards" and nothing drawn.
    std::vector<CardData> Pop(int count);

private:
    std::vector<CardData> PopMany(int count);

    Data::DeckData deckData;
    Random random;
};

} // namespace ZuzezCore
