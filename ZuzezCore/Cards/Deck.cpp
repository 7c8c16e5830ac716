/*
 * Makes a new deck and draws from it. Generate picks the open trump card at random and leaves the
 * other cards in CardSet order, without a shuffle, because the randomness comes at draw time: Pop
 * takes a random hidden card. The three ways of drawing several cards all end in Pop, so they
 * share its order, hidden cards first and the trump card last. They differ in what happens when
 * the deck runs short.
 */
#include "ZuzezCore/Cards/Deck.h"

#include <algorithm>
#include <chrono>

#include "Common/System/Exception.h"

namespace ZuzezCore {

std::uint32_t Deck::ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

Deck::Deck() : Deck(Generate()) {}

Deck::Deck(Data::DeckData deckData) : Deck(std::move(deckData), Random(ClockSeed())) {}

Deck::Deck(Data::DeckData deckData, Random random) : deckData(std::move(deckData)), random(std::move(random)) {}

Data::DeckData Deck::Generate() { return Generate(CardSet()); }

Data::DeckData Deck::Generate(const CardSet& cardSet) {
    Random random(ClockSeed());
    return Generate(cardSet, random);
}

Data::DeckData Deck::Generate(const CardSet& cardSet, Random& random) {
    const auto& cards = cardSet.Cards();
    // Must come before the distribution is made, since size() - 1 on an empty list would wrap to a
    // huge upper bound.
    if (cards.empty()) throw System::InvalidOperationException("Deck is ran out");
    std::uniform_int_distribution<std::size_t> index(0, cards.size() - 1);
    const std::size_t trumpIndex = index(random);
    std::vector<CardData> hidden;
    hidden.reserve(cards.size() - 1);
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (i != trumpIndex) hidden.push_back(cards[i]);
    const CardData trumpCard = cards[trumpIndex];
    return Data::DeckData(trumpCard.Suit, std::move(hidden), trumpCard);
}

void Deck::Insert(const std::vector<CardData>& cards) {
    // The place of insertion gives no draw order, as any hidden card may come next; returned cards
    // are still drawn before the open trump card.
    deckData.HiddenCards.insert(deckData.HiddenCards.end(), cards.begin(), cards.end());
}

CardData Deck::Pop() {
    if (deckData.CardCountRemains() <= 0) throw System::InvalidOperationException("Deck is ran out");
    auto& hidden = deckData.HiddenCards;
    // With no hidden cards left, the count check above guarantees that the trump card is present,
    // so it can be read without another test.
    if (hidden.empty()) {
        const CardData trumpCard = *deckData.CurrentTrumpCard;
        deckData.CurrentTrumpCard.reset();
        return trumpCard;
    }
    std::uniform_int_distribution<std::size_t> index(0, hidden.size() - 1);
    const auto at = hidden.begin() + static_cast<std::ptrdiff_t>(index(random));
    // Copied before the erase, which invalidates the iterator.
    const CardData card = *at;
    hidden.erase(at);
    return card;
}

std::vector<CardData> Deck::PopMany(int count) {
    std::vector<CardData> cards;
    if (count <= 0) return cards;
    cards.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        cards.push_back(Pop());
    return cards;
}

std::vector<CardData> Deck::Pop(int count) {
    // Checked before the first draw so that a failure leaves the deck whole. A zero or negative
    // count passes and gives an empty list.
    if (deckData.CardCountRemains() < count) throw System::InvalidOperationException("Not enough cards");
    return PopMany(count);
}

// With two hidden cards and the trump card left, asking for 6 draws min(6, 3) = 3, the trump card
// last.
std::vector<CardData> Deck::PopAsRemains(int count) { return PopMany(std::min(count, deckData.CardCountRemains())); }

} // namespace ZuzezCore
