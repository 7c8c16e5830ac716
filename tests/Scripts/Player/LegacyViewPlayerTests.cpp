// The older player model's view player: hooks become events, the seat view's moves reach the engine.
#include <gtest/gtest.h>

#include <vector>

#include "Common/System/Exception.h"
#include "Scripts/Player/Legacy/LegacyViewPlayer.h"

namespace {

using ZuzezCore::CardData;
using ZuzezCore::Rank;
using ZuzezCore::Suit;
using ZuzezCore::Data::CardThrowResults::CardThrowResult;

TEST(LegacyViewPlayer, EachHookRaisesItsEventWithItsArguments) {
    LegacyViewPlayer me("Я", 3), other("Он", 1);
    std::vector<std::string> seen;
    auto a = me.NextRound.Subscribe([&](auto& at, auto& de) { seen.push_back("next " + at.Name() + de.Name()); });
    auto b =
        me.PlayerTransfer.Subscribe([&](auto& at, auto& de) { seen.push_back("transfer " + at.Name() + de.Name()); });
    auto c = me.RoundFinished.Subscribe(
        [&](auto& de, bool ok) { seen.push_back("finished " + de.Name() + (ok ? "+" : "-")); });
    // The card's rank, the place and the throw type are written as bare numbers after the name, so
    // a swapped or lost argument changes the string.
    auto d = me.PlayerThrowCard.Subscribe([&](auto& p, CardData card, int place, ZuzezCore::ThrowType type) {
        seen.push_back("throw " + p.Name() + std::to_string(static_cast<int>(card.Rank)) + std::to_string(place) +
                       std::to_string(static_cast<int>(type)));
    });
    auto e = me.GameStarted.Subscribe([&](const auto& players, const auto&, std::optional<CardData> trump) {
        seen.push_back("started " + std::to_string(players.size()) + (trump ? "t" : "-"));
    });
    me.OnNextRound(me, other);
    me.OnTransferTo(other, me);
    me.OnRoundFinished(other, false);
    // Gives "throw Он721": rank 7 for the king, place 2, and 1 for `ThrowType::Defend`.
    me.OnPlayerThrownCard(other, CardData(Suit::hearts, Rank::King), 2, ZuzezCore::ThrowType::Defend);
    // The empty player list gives the 0 and the trump that is present gives the "t" in "started
    // 0t"; without a trump it would end in "-".
    me.OnGameStarted({}, ZuzezCore::OldInterface::WrapTable(), CardData(Suit::clubs, Rank::C6));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"next ЯОн", "transfer ОнЯ", "finished Он-", "throw Он721", "started 0t"}));
}

// Raising one of these events with nobody subscribed throws rather than doing nothing, so an owner
// has to subscribe before the engine calls the hooks. The second call shows that this is not
// special to one event.
TEST(LegacyViewPlayer, AHookWithoutSubscriberIsANullReference) {
    LegacyViewPlayer me("Я", 1), other("Он", 1);
    EXPECT_THROW(me.OnNextRound(me, other), System::NullReferenceException);
    EXPECT_THROW(me.OnRoundFinished(me, true), System::NullReferenceException);
}

TEST(LegacyViewPlayer, SeatMovesGoToTheEngineFunctionsAndIdsCountOn) {
    LegacyViewPlayer first("a", 1), second("b", 1);
    // Only the difference is checked, because players made by earlier tests may already have moved
    // the counter on. `first` is constructed before `second`, as declarators in one declaration
    // are initialised from left to right.
    EXPECT_EQ(second.Id(), first.Id() + 1);
    std::vector<std::string> calls;
    // The three card functions must return a result; they return `failure` here, and the seat
    // moves are still expected to reach the engine one after another. Only the calls and their
    // order are compared.
    first.CardAttack = [&](CardData, auto&) {
        calls.push_back("attack");
        return CardThrowResult::failure;
    };
    first.CardDefend = [&](CardData, auto&, int place) {
        calls.push_back("defend " + std::to_string(place));
        return CardThrowResult::failure;
    };
    first.CardTranslate = [&](CardData, auto&) {
        calls.push_back("translate");
        return CardThrowResult::failure;
    };
    first.TryPassTurn(); // no pass action set: nothing
    first.PassTurn = [&](auto&) { calls.push_back("pass"); };
    first.AdmitDefeatInRound = [&](auto&) { calls.push_back("defeat"); };
    const CardData card(Suit::sprades, Rank::Ace);
    first.AttackByCard(card);
    first.DefendByCard(card, 4);
    first.TranslateByCard(card);
    first.TryPassTurn();
    first.TryAdmitDefeatOnRound();
    // "pass" appears once although `TryPassTurn` ran twice: the first call came before `PassTurn`
    // was set and left no trace. The 4 shows that the field place is passed on unchanged.
    EXPECT_EQ(calls, (std::vector<std::string>{"attack", "defend 4", "translate", "pass", "defeat"}));
}

} // namespace
