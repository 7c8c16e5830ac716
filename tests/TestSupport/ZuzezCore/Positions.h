/*
 * Builds the immutable data the rules look at without playing a game to reach it. A test fills in
 * a Position with plain ids and cards, and Snapshot turns them into a full GameplayData, using P
 * for identities and Field for the laid cards. View wraps the same snapshot as one seat sees it.
 * Nothing checks that the position could arise in play.
 */
#pragma once
// Hand-made positions for the rule tests: seats A, B, C, D (ids 1 to 4) and a six-slot field.
#include <optional>
#include <string>
#include <vector>

#include "TestSupport/ZuzezCore/TestUtil.h"
#include "ZuzezCore/Data/Game/Players/View/PlayerViewData.h"

namespace ZuzezCoreTests {

using ZuzezCore::CardData;
using ZuzezCore::Data::PlayerIdData;
using ZuzezCore::Data::Players::PlayerState;

// The name follows from the id: 1 gives "A" and 4 gives "D".
inline PlayerIdData P(int id) { return PlayerIdData(id, std::string(1, static_cast<char>('A' + id - 1))); }

struct Seat {
    int id;
    std::vector<CardData> cards;
    PlayerState state = PlayerState::InGame;
};

struct Lay {
    CardData attack;
    int thrower;
    std::optional<CardData> cover = std::nullopt;
};

// Lays fill the slots from 0 upwards, so the position in the list is the slot index; the field has
// six slots.
inline ZuzezCore::Data::FieldData Field(const std::vector<Lay>& lays) {
    ZuzezCore::Data::FieldData field(6);
    for (std::size_t i = 0; i < lays.size(); ++i) {
        const auto& l = lays[i];
        std::optional<ZuzezCore::Data::ThrownCard> cover;
        // Covering cards carry thrower id 0, which is none of the seats, whoever the defender is.
        if (l.cover) cover = ZuzezCore::Data::ThrownCard(*l.cover, 0);
        // Set returns the changed field, so its result has to be assigned back or the lay is lost.
        field = field.Set(ZuzezCore::Data::SlotData(ZuzezCore::Data::ThrownCard(l.attack, l.thrower), cover),
                          static_cast<int>(i));
    }
    return field;
}

struct Position {
    std::vector<Seat> seats;
    int mainAttacker = 1;
    std::vector<int> supply;
    int defender = 2;
    std::vector<int> passed;
    std::vector<Lay> field;
    ZuzezCore::Suit trump = ZuzezCore::Suit::hearts;
    int hidden = 0;
    bool trumpCard = false;
    std::vector<int> winners;

    ZuzezCore::Data::GameplayData Snapshot() const {
        using namespace ZuzezCore::Data;
        std::vector<Player::PlayerGameplayData> all, ordered;
        for (const auto& s : seats)
            all.emplace_back(P(s.id), s.cards, s.state);
        // The winners' order is the order of this list, not of the seats. An id without a matching
        // seat is silently skipped.
        for (int w : winners)
            for (const auto& e : all)
                if (e.PlayerId.Id == w) ordered.push_back(e);
        auto ids = [](const std::vector<int>& v) {
            std::vector<PlayerIdData> out;
            for (int i : v)
                out.push_back(P(i));
            return out;
        };
        // The hidden cards are copies of one card: their number means something, their faces do
        // not.
        std::vector<CardData> hiddenCards(static_cast<std::size_t>(hidden),
                                          Card(ZuzezCore::Suit::clubs, ZuzezCore::Rank::C6));
        std::optional<CardData> open;
        if (trumpCard) open = Card(trump, ZuzezCore::Rank::C7);
        RoundData round(0, RoundPlayersData(P(mainAttacker), ids(supply), P(defender), ids(passed)), Field(field), {});
        return GameplayData(1, DeckData(trump, hiddenCards, open), round, Players::PlayersData(all, ordered), false,
                            false, {});
    }
    ZuzezCore::Data::Game::Players::View::PlayerViewData View(int me) const {
        return ZuzezCore::Data::Game::Players::View::PlayerViewData(P(me), Snapshot());
    }
};

} // namespace ZuzezCoreTests
