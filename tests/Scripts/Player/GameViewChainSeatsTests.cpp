// The chain's decorators that reach the seats: the first trump show and the end of the game.
#include <gtest/gtest.h>

#include "../Screens/Canvas/Gameplay/TableTestSupport.h"
#include "Scripts/Player/V2/PlugPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ChainViews.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/FinishOrGameView.h"
#include "Snapshots.h"

using namespace FlowTests;
using Gameplay::TableViewPlayer::PlayerView;
using Gameplay::ViewLogic::GameplayViews::FinishOrGameView;
using Gameplay::ViewLogic::GameplayViews::GameEndResult;
using Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::FirstShowTrumpGameView;

namespace {

const PlayerIdData me{7, "Я"}, a{-1, "Аня"}, b{-2, "Борис"};

class SeatedView final : public Gameplay::ViewLogic::GameplayViews::IGameView {
public:
    explicit SeatedView(std::map<std::int32_t, Gameplay::GameplayAdapter::PlayerViews::ViewRef> seats)
        : views(std::move(seats)) {}
    void Render(const ZuzezCore::Data::GameplayData& data) override { rendered.push_back(data); }
    const Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override { return views; }
    std::vector<ZuzezCore::Data::GameplayData> rendered;
    Gameplay::GameplayAdapter::PlayerViews views;
};

class ChainSeatsTest : public TableTests::TableFixture {
protected:
    ChainSeatsTest() {
        for (const auto& [id, x] : {std::pair{me.Id, -500.0f}, std::pair{a.Id, 0.0f}, std::pair{b.Id, 500.0f}}) {
            Gameplay::TableTemplates::SeatLook look;
            look.position = {960 + x, 700};
            auto& seat = Gameplay::TableTemplates::EnemySeat(*canvas, "Seat " + std::to_string(id), look);
            seats[id] = Platform::RefOf<PlayerView>(&seat);
        }
        inner = std::make_shared<SeatedView>(seats);
        for (const auto& id : {me, a, b})
            players.push_back(
                std::make_shared<Player::V2::PlugPlayer>(ZuzezNet::PlayerInfoData(id.Id, id.Name, 1, 1, 1, 1)));
        results = ended->SubscribeWithSkipFirst([this](const GameEndResult& r) { published.push_back(r); });
    }
    std::unique_ptr<FinishOrGameView> Finish() {
        return std::make_unique<FinishOrGameView>(inner, players, ended, [this](PlayerView& v) { won.push_back(&v); });
    }
    ZuzezCore::Data::GameplayData End(State mine, State first, State second) {
        SnapshotBuilder s;
        s.seats = {{me, {}, mine}, {a, {}, first}, {b, {}, second}};
        s.ended = true;
        return s.Build();
    }
    std::map<std::int32_t, Gameplay::GameplayAdapter::PlayerViews::ViewRef> seats;
    std::shared_ptr<SeatedView> inner;
    std::vector<std::shared_ptr<Player::V2::IPlayer>> players;
    std::shared_ptr<FinishOrGameView::GameEndEvent> ended = std::make_shared<FinishOrGameView::GameEndEvent>();
    std::vector<GameEndResult> published;
    std::vector<PlayerView*> won;
    System::Subscription results;
};

std::string FinishedText(FinishOrGameView& view, const ZuzezCore::Data::GameplayData& data) {
    try {
        view.Render(data);
    } catch (const std::exception& e) { return e.what(); }
    return "";
}

} // namespace

TEST_F(ChainSeatsTest, TheEndNamesTheFirstWinnerInSeatOrderAndThePlayerStillInTheGame) {
    auto view = Finish();
    EXPECT_EQ(FinishedText(*view, End(State::InGame, State::Winner, State::Winner)), "Finished");
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(std::string(published[0].Winner.Name()), "Аня") << "the first winner in seat order, not in winning order";
    EXPECT_EQ(std::string(published[0].Loser.Name()), "Я");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0], seats[a.Id].Get());
    EXPECT_EQ(inner->rendered.size(), 1u);
}

TEST_F(ChainSeatsTest, WithNobodyLeftTheLoserIsTheFirstParticipantWhoDidNotWin) {
    auto view = Finish();
    EXPECT_EQ(FinishedText(*view, End(State::Winner, State::Disconnected, State::Winner)), "Finished");
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(std::string(published[0].Winner.Name()), "Я");
    EXPECT_EQ(std::string(published[0].Loser.Name()), "Аня");
}

TEST_F(ChainSeatsTest, AGameThatEndsWithNobodyWonShowsThePlayerWhoStayedAsItsWinner) {
    struct Case {
        State mine, first, second;
        const char *winner, *loser;
    };
    for (const auto& c : {Case{State::InGame, State::Disconnected, State::Disconnected, "Я", "Аня"},
                          Case{State::Disconnected, State::InGame, State::Disconnected, "Аня", "Я"},
                          Case{State::InGame, State::InGame, State::Disconnected, "Я", "Аня"},
                          Case{State::Disconnected, State::Disconnected, State::Disconnected, "Я", "Аня"}}) {
        published.clear();
        won.clear();
        auto view = Finish();
        EXPECT_EQ(FinishedText(*view, End(c.mine, c.first, c.second)), "Finished");
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(std::string(published[0].Winner.Name()), c.winner);
        EXPECT_EQ(std::string(published[0].Loser.Name()), c.loser);
        EXPECT_TRUE(won.empty()) << "nobody's win is shown on a seat";
    }
}

TEST_F(ChainSeatsTest, AllWinnersIsLoserNotFoundAndNothingIsPublished) {
    auto view = Finish();
    EXPECT_EQ(FinishedText(*view, End(State::Winner, State::Winner, State::Winner)), "Loser not found");
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(won.size(), 1u) << "the winner's seat is handed over before the loser is looked for";
}

TEST_F(ChainSeatsTest, RunningSnapshotsPassThrough) {
    auto view = Finish();
    SnapshotBuilder s;
    s.seats = {{me, {}}, {a, {}, State::Winner}, {b, {}}};
    EXPECT_EQ(FinishedText(*view, s.Build()), "");
    EXPECT_TRUE(published.empty());
}

TEST_F(ChainSeatsTest, WithoutATrumpTheFirstPassIsClearedAndTheSecondIsReal) {
    auto view = std::make_shared<FirstShowTrumpGameView>(inner);
    SnapshotBuilder s;
    s.trump = Suit::hearts;
    s.seats = {{me, {{Suit::clubs, Rank::C9}}}, {a, {{Suit::sprades, Rank::C6}}}, {b, {}}};
    s.mainAttacker = a;
    s.defender = me;
    s.Attack(0, {Suit::sprades, Rank::C7}, a.Id);
    auto data = s.Build();
    view->Render(data);
    EXPECT_EQ(view->CurrentState(), FirstShowTrumpGameView::State::Done);
    ASSERT_EQ(inner->rendered.size(), 1u);
    EXPECT_EQ(inner->rendered[0], FirstShowTrumpGameView::ClearedTable(data));
    view->Render(data);
    ASSERT_EQ(inner->rendered.size(), 2u);
    EXPECT_EQ(inner->rendered[1], data);
}

TEST_F(ChainSeatsTest, AFailedTrumpShowLeavesTheNextPassFree) {
    auto view = std::make_shared<FirstShowTrumpGameView>(inner);
    SnapshotBuilder s;
    s.trump = Suit::hearts;
    s.seats = {{me, {{Suit::hearts, Rank::C9}}}, {a, {{Suit::sprades, Rank::C6}}}, {b, {}}};
    // The seat never got the card (the inner view draws nothing), so its show fails.
    view->Render(s.Build());
    StepSeconds(4);
    EXPECT_EQ(view->CurrentState(), FirstShowTrumpGameView::State::Done);
    view->Render(s.Build());
    ASSERT_EQ(inner->rendered.size(), 2u);
    EXPECT_EQ(inner->rendered[1], s.Build());
}
