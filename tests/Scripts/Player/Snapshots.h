/*
 * Assembles a complete GameplayData value by hand, so that a test can state a table position
 * directly instead of playing up to it. A test fills the public fields of the builder, places
 * cards with the chained Attack and Cover calls, and Build copies the lot into a fresh value. The
 * popup class keeps the messages it is given in order, so that a test can compare them with what
 * it expects.
 */
#pragma once
// Hand-made snapshots for the game-flow tests.
#include <string>
#include <vector>

#include "Scripts/UI/Popups/INotifyPopup.h"
#include "ZuzezCore/Data/GameplayData.h"

namespace FlowTests {

using ZuzezCore::CardData;
using ZuzezCore::Rank;
using ZuzezCore::Suit;
using ZuzezCore::Data::PlayerIdData;
using State = ZuzezCore::Data::Players::PlayerState;

struct Seat {
    PlayerIdData id;
    std::vector<CardData> cards;
    State state = State::InGame;
};

struct SnapshotBuilder {
    int gameId = 1;
    Suit trump = Suit::hearts;
    std::vector<Seat> seats;
    PlayerIdData mainAttacker, defender;
    std::vector<PlayerIdData> supply, passed;
    // Six empty slots from the start, so Attack and Cover take indexes 0 to 5; operator[] checks
    // no range, so the caller has to keep to it.
    std::vector<ZuzezCore::Data::SlotData> slots = std::vector<ZuzezCore::Data::SlotData>(6);
    bool ended = false;

    SnapshotBuilder& Attack(int slot, CardData card, int thrower) {
        slots[static_cast<std::size_t>(slot)].AttackerCard = ZuzezCore::Data::ThrownCard(card, thrower);
        return *this;
    }
    SnapshotBuilder& Cover(int slot, CardData card, int thrower) {
        slots[static_cast<std::size_t>(slot)].DefenderCard = ZuzezCore::Data::ThrownCard(card, thrower);
        return *this;
    }

    // Const, and works on copies: one builder can be built, changed and built again to give a
    // before and an after.
    ZuzezCore::Data::GameplayData Build() const {
        std::vector<ZuzezCore::Data::Players::PlayersData::Entry> all;
        for (const auto& s : seats)
            all.emplace_back(s.id, s.cards, s.state);
        ZuzezCore::Data::GameplayData data;
        data.GameId = gameId;
        // The deck arguments are the same for any position: the seven of clubs, and a nine that
        // follows the chosen trump suit.
        data.DeckData = ZuzezCore::Data::DeckData(trump, {{Suit::clubs, Rank::C7}}, CardData{trump, Rank::C9});
        data.RoundData =
            ZuzezCore::Data::RoundData(1, ZuzezCore::Data::RoundPlayersData(mainAttacker, supply, defender, passed),
                                       ZuzezCore::Data::FieldData(slots), {});
        data.Players = ZuzezCore::Data::Players::PlayersData(all, {});
        data.IsGameEnded = ended;
        return data;
    }
};

class RecordingNotifyPopup final : public UI::Popups::INotifyPopup {
public:
    void Notify(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

} // namespace FlowTests
