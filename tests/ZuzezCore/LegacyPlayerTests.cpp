/*
 * Checks how AbstractPlayer hands out ids and what its turn methods do with and without callbacks,
 * using a subclass whose notifications do nothing. Callbacks are plain assignable members, so each
 * expectation depends on what was assigned before it.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "ZuzezCore/Player/AbstractPlayer.h"

using namespace ZuzezCore;
using ZuzezCore::Data::CardThrowResults::CardThrowResult;

namespace {
// Gives the empty overrides needed to create a player and inherits the constructors, so the tests
// exercise the base class's own behaviour.
class Quiet final : public Player::AbstractPlayer {
public:
    using AbstractPlayer::AbstractPlayer;
    void OnGameStarted(const std::vector<std::shared_ptr<AbstractPlayer>>&, const OldInterface::WrapTable&,
                       std::optional<CardData>) override {}
    void OnNextRound(AbstractPlayer&, AbstractPlayer&) override {}
    void OnTransferTo(AbstractPlayer&, AbstractPlayer&) override {}
    void OnRoundFinished(AbstractPlayer&, bool) override {}
    void OnPlayerThrownCard(AbstractPlayer&, CardData, int, ThrowType) override {}
};
} // namespace

// Ids are compared by difference because the counter may already have moved in this process. The
// explicit id 10 between the first two uses up no number, so second is still one above first.
TEST(AbstractPlayer, CreationIdsCountOnlyTheFirstConstructor) {
    Quiet first("a", 1);
    Quiet explicitId("x", 1, 10);
    Quiet second("b", 1);
    Quiet third("c", 1);
    EXPECT_EQ(second.Id() - first.Id(), 1);
    EXPECT_EQ(third.Id() - second.Id(), 1);
    EXPECT_EQ(explicitId.Id(), 10);
    EXPECT_EQ(explicitId.ToString(), R"({"Id":10,"Name":"x"})");
}

TEST(AbstractPlayer, CallbacksAndResults) {
    Quiet player("a", 3, 5);
    // With no callbacks assigned, these two calls do nothing.
    player.TryPassMyTurn();
    player.TryAdmitDefeatInCurrentRound();
    int passes = 0;
    player.PassTurn = [&](Player::AbstractPlayer& p) { passes += p.Id(); };
    player.TryPassMyTurn();
    EXPECT_EQ(passes, 5);
    // An attack has to return a result, so without its callback it throws instead of being
    // ignored.
    EXPECT_THROW(player.AttackByCard(CardData(Suit::clubs, Rank::C6)), System::NullReferenceException);
    player.CardDefend = [](CardData, Player::AbstractPlayer&, int place) {
        EXPECT_EQ(place, 2);
        return CardThrowResult::failure;
    };
    // The place passed here reaches the callback as 2, and its return value comes back unchanged.
    EXPECT_EQ(player.DefendByCard(CardData(Suit::clubs, Rank::C6), 2), CardThrowResult(CardThrowResult::Failure{}));
    EXPECT_EQ(CardThrowResult::failure.ToString(), "Failure { }");
}
