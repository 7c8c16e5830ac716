// The payouts of an online game: which payout goes where, when the pot drops, and what a payout does when
// the table goes under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "Scripts/Screens/Canvas/Gameplay/MoneyTransferToPlayersGameplay.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"
#include "Scripts/UI/Popups/GameSession/CongratulationsWinPopup.h"
#include "Scripts/UI/Popups/Obsolete/PopupEndGame.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/UiFixture.h"

namespace {

using Gameplay::MoneyTransferToPlayersGameplay;
namespace Templates = Gameplay::TableTemplates;

// Call Build first, then Pay, then step time: a payout runs on its own and its results appear only
// as frames pass.
class PayoutTest : public TestSupport::UiFixture {
protected:
    // Seconds that the payout meeting the condition waits before it flies.
    static constexpr float Delay = 1.0f;

    // The player count also sets which payout meets the condition: the logged requirement is one
    // less, 1 for two players and 3 for four.
    void Build(int players) {
        for (int i = 0; i < players; ++i) {
            Templates::SeatLook look;
            // Spreads the seats along x: four players sit at -600, -200, 200 and 600.
            look.position = {-600.0f + 400.0f * static_cast<float>(i), 300};
            seats.push_back(&Templates::EnemySeat(*canvas, "Seat" + std::to_string(i), look));
        }
        pot = &UI::Money::MoneySafe::Create(*canvas, {0, 100});
        auto& congratulation = UI::Popups::GameSession::CongratulationsWinPopup::Build(*canvas);
        endGame = &Popups::PopupEndGame::Build(*canvas);
        group = std::make_shared<Gameplay::ViewLogic::OnWinPopupsGroup>(Platform::RefOf(&congratulation),
                                                                        Platform::RefOf(endGame), 2.0f);
        pot->AttachTo(&parent, std::make_shared<const UI::Money::MoneySafe::Context>(&flow));
        StepFrames(1);
        // Every expected pot sum below is counted from this 1000.
        pot->SetForceMoney(1000);
        StepSeconds(1);
        payouts = std::make_shared<MoneyTransferToPlayersGameplay>();
        payouts->AttachTo(&parent, std::make_shared<const MoneyTransferToPlayersGameplay::Context>(pot, &flow, players,
                                                                                                   group, Delay));
    }
    // Detached, so the call returns without waiting for the payout. A seat that Build did not
    // create throws from at().
    void Pay(int seat, int sum) { payouts->TransferMoneyTo(*seats.at(static_cast<std::size_t>(seat)), sum).Detach(); }
    // Flights are numbered in the order they start, which can differ from the order of the Pay
    // calls.
    Platform::SceneObject* Target(std::size_t flight) const { return flow.flights.at(flight).target.Get(); }
    Platform::SceneObject* SeatAvatar(int seat) const {
        return &seats.at(static_cast<std::size_t>(seat))->AvatarTransform();
    }
    Platform::SceneObject* PopupAvatar() const { return group->PopupEndGameWinnerAvatarTransform(); }
    std::vector<std::string> Conditions() const {
        std::vector<std::string> lines;
        // rfind with position 0 matches only at the start of the line, so other info messages are
        // left out.
        for (const auto& line : log.Lines(Platform::LogLevel::Info))
            if (line.rfind("Money Transfer To Players Gameplay ", 0) == 0) lines.push_back(line);
        return lines;
    }

    TestSupport::FakeMoneyFlow flow;
    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    std::vector<Gameplay::TableViewPlayer::PlayerView*> seats;
    UI::Money::MoneySafe* pot = nullptr;
    Popups::PopupEndGame* endGame = nullptr;
    std::shared_ptr<Gameplay::ViewLogic::OnWinPopupsGroup> group;
    std::shared_ptr<MoneyTransferToPlayersGameplay> payouts;
};

TEST_F(PayoutTest, TwoPlayersTheOnlyPayoutWaitsThenDropsThePotAndFliesToTheEndPopup) {
    Build(2);
    Pay(1, 150);
    EXPECT_EQ(Conditions(),
              std::vector<std::string>{
                  "Money Transfer To Players Gameplay Current is 1 and Required is 1, condition is True"});
    // At 0.9 s nothing has left yet; the next 0.2 s carries the clock past the delay.
    StepSeconds(Delay - 0.1);
    EXPECT_TRUE(flow.flights.empty());
    EXPECT_EQ(pot->CurrentSum(), 1000);
    StepSeconds(0.2);
    ASSERT_EQ(flow.flights.size(), 1u);
    EXPECT_EQ(flow.flights[0].source.Get(), &pot->GameObject());
    EXPECT_EQ(Target(0), PopupAvatar());
    StepSeconds(1);
    // 1000 less the payout of 150.
    EXPECT_EQ(pot->CurrentSum(), 850);
}

TEST_F(PayoutTest, FourPlayersTheThirdPayoutGoesToThePopupAndTheOthersToTheirSeatsAtOnce) {
    Build(4);
    // These are payouts 1 and 2 of the required 3, so neither waits.
    Pay(0, 100);
    Pay(2, 200);
    StepFrames(2);
    ASSERT_EQ(flow.flights.size(), 2u);
    EXPECT_EQ(Target(0), SeatAvatar(0));
    EXPECT_EQ(Target(1), SeatAvatar(2));
    // The third payout meets the condition and starts its wait, so the next one, sent to seat 1,
    // overtakes it and becomes flight 2.
    Pay(3, 300);
    Pay(1, 50); // a fifth payout in a game of four: the condition is false again
    StepFrames(2);
    ASSERT_EQ(flow.flights.size(), 3u);
    EXPECT_EQ(Target(2), SeatAvatar(1));
    // Only now does the waiting payout fly, as the last flight, although it was requested before
    // the one to seat 1.
    StepSeconds(Delay);
    ASSERT_EQ(flow.flights.size(), 4u);
    EXPECT_EQ(Target(3), PopupAvatar());
    const auto lines = Conditions();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Money Transfer To Players Gameplay Current is 3 and Required is 3, condition is True");
    EXPECT_EQ(lines[3], "Money Transfer To Players Gameplay Current is 4 and Required is 3, condition is False");
    StepSeconds(1);
    // The four payouts add up to 100 + 200 + 300 + 50 = 650, leaving 350.
    EXPECT_EQ(pot->CurrentSum(), 1000 - 650);
}

TEST_F(PayoutTest, APotThatGoesDuringTheWaitEndsThePayoutQuietly) {
    Build(2);
    Pay(0, 100);
    // The pot goes while the payout is still waiting. After the delay there is no source to fly
    // from, so no flight may start and no error may be logged.
    Engine().GetScene().Destroy(pot->GameObject());
    StepSeconds(Delay + 0.5);
    EXPECT_TRUE(flow.flights.empty());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

TEST_F(PayoutTest, AServerSumIsKeptToWhatThePotHolds) {
    // With four players the first two payouts do not meet the condition, so neither sum has to
    // wait for the delay.
    Build(4);
    Pay(0, -500); // flies, takes nothing
    StepSeconds(1);
    EXPECT_EQ(flow.flights.size(), 1u);
    EXPECT_EQ(pot->CurrentSum(), 1000);
    Pay(1, 5000); // past the pot: empties it, never below
    StepSeconds(1);
    EXPECT_EQ(flow.flights.size(), 2u);
    EXPECT_EQ(pot->CurrentSum(), 0);
}

} // namespace
