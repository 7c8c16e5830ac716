// The game-view chain's decorators and the seating order, on hand-made snapshots.
#include <gtest/gtest.h>

#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ChainViews.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/FinishOrGameView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/PopupOrGameView.h"
#include "Snapshots.h"
#include "TestSupport/UiFixture.h"

using namespace FlowTests;
using Gameplay::GameplayAdapter::EnemySorter;
using Gameplay::GameplayAdapter::PlayerViews;
using Gameplay::ViewLogic::GameplayViews::IGameView;
using Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::FirstShowTrumpGameView;
using Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::OnlyWithIdGameView;
using Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::PassOnlyNewsGameView;
namespace Valids =
    Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons::Hints::Valids;

namespace {

const PlayerIdData me{7, "Я"}, a{-1, "Аня"}, b{-2, "Борис"}, c{-3, "Вера"};

ZuzezNet::PlayerInfoData Info(const PlayerIdData& id) { return ZuzezNet::PlayerInfoData(id.Id, id.Name, 1, 1, 1, 1); }

class RecordingView final : public IGameView {
public:
    void Render(const ZuzezCore::Data::GameplayData& data) override { rendered.push_back(data); }
    const Gameplay::GameplayAdapter::PlayerViews& PlayerViews() const override { return views; }
    std::vector<ZuzezCore::Data::GameplayData> rendered;
    Gameplay::GameplayAdapter::PlayerViews views{{}};
};

std::vector<std::string> Order(const std::vector<PlayerIdData>& seats, const std::vector<PlayerIdData>& enemies) {
    EnemySorter sorter(me, seats);
    std::vector<ZuzezNet::PlayerInfoData> infos;
    for (const auto& e : enemies)
        infos.push_back(Info(e));
    std::stable_sort(infos.begin(), infos.end(), sorter);
    std::vector<std::string> names;
    for (const auto& i : infos)
        names.push_back(i.Name());
    return names;
}

} // namespace

TEST(SeatingTest, OpponentsStartAfterMeAndWrapAround) {
    EXPECT_EQ(Order({a, b, me, c}, {a, b, c}), (std::vector<std::string>{"Вера", "Аня", "Борис"}));
    EXPECT_EQ(Order({a, me, b}, {a, b}), (std::vector<std::string>{"Борис", "Аня"}));
    EXPECT_EQ(Order({me, a}, {a}), (std::vector<std::string>{"Аня"}));
    EnemySorter absent(me, {a, b, c});
    EXPECT_EQ(absent.MeIndex(), -1);
    EXPECT_EQ(absent.BoostByMePlayer(0), 0) << "without me nothing is boosted";
    EXPECT_EQ(Order({a, b, c}, {c, a, b}), (std::vector<std::string>{"Аня", "Борис", "Вера"}));
    EXPECT_EQ(EnemySorter(me, {a, b}).Index(Info({-2, "другое имя"})), 1) << "the index compares ids only";
}

TEST(SeatingTest, OpponentSeatsAreReorderedByTheirCount) {
    const std::vector<std::string> seats{"seat 0", "seat 1", "seat 2"};
    EXPECT_EQ(PlayerViews::Reorder(seats, 1), seats);
    EXPECT_EQ(PlayerViews::Reorder(seats, 2), seats);
    EXPECT_EQ(PlayerViews::Reorder(seats, 3), (std::vector<std::string>{"seat 2", "seat 0", "seat 1"}));
    for (std::size_t bad : {0u, 4u})
        try {
            PlayerViews::Reorder(seats, bad);
            ADD_FAILURE() << bad;
        } catch (const System::Exception& e) { EXPECT_STREQ(e.what(), "Wrong enemy count"); }
    EXPECT_THROW(PlayerViews::Reorder(std::vector<std::string>{"seat 0", "seat 1"}, 3), System::NullReferenceException);
}

TEST(SeatingTest, LookupOfAnUnseatedIdFails) {
    PlayerViews views({});
    try {
        views.View(42);
        ADD_FAILURE();
    } catch (const System::KeyNotFoundException& e) { EXPECT_STREQ(e.what(), "Player not found: 42"); }
    EXPECT_EQ(views.Find(42), nullptr);
}

TEST(ChainTest, ClearedTableHandsFieldCardsBackToTheirThrowers) {
    SnapshotBuilder s;
    s.seats = {{a, {{Suit::clubs, Rank::C6}}}, {me, {}}};
    s.mainAttacker = a;
    s.defender = me;
    s.Attack(0, {Suit::sprades, Rank::C8}, a.Id).Cover(0, {Suit::sprades, Rank::Ace}, me.Id);
    s.Attack(1, {Suit::diamonds, Rank::C8}, a.Id);
    auto data = s.Build();
    auto cleared = FirstShowTrumpGameView::ClearedTable(data);
    EXPECT_EQ(cleared.Players.WithId(a.Id).Cards,
              (std::vector<CardData>{{Suit::clubs, Rank::C6}, {Suit::sprades, Rank::C8}, {Suit::diamonds, Rank::C8}}));
    EXPECT_EQ(cleared.Players.WithId(me.Id).Cards, (std::vector<CardData>{{Suit::sprades, Rank::Ace}}));
    EXPECT_EQ(cleared.RoundData.FieldData, ZuzezCore::Data::FieldData(6));
    EXPECT_EQ(cleared.RoundData.Players, data.RoundData.Players);
    EXPECT_EQ(cleared.DeckData, data.DeckData);
    EXPECT_EQ(cleared.GameId, data.GameId);

    s.Attack(2, {Suit::hearts, Rank::C8}, 99);
    EXPECT_THROW(FirstShowTrumpGameView::ClearedTable(s.Build()), System::KeyNotFoundException);
}

TEST(ChainTest, ForeignGameSnapshotsAreDroppedEvenWhenFinished) {
    auto inner = std::make_shared<RecordingView>();
    OnlyWithIdGameView view(inner, 5);
    SnapshotBuilder s;
    s.gameId = 6;
    s.ended = true;
    view.Render(s.Build());
    EXPECT_TRUE(inner->rendered.empty());
    s.gameId = 5;
    view.Render(s.Build());
    EXPECT_EQ(inner->rendered.size(), 1u);
}

TEST(ChainTest, OnlyANewFieldPassesTheNewsViewAndTheFirstAlways) {
    auto inner = std::make_shared<RecordingView>();
    PassOnlyNewsGameView view(inner);
    EXPECT_EQ(&view.PlayerViews(), &inner->views);
    SnapshotBuilder s;
    s.seats = {{a, {{Suit::clubs, Rank::C6}}}, {me, {{Suit::clubs, Rank::C7}}}};
    s.mainAttacker = a;
    s.defender = me;
    view.Render(s.Build());
    // Everything but the field changes: nothing passes.
    s.seats[0].cards.clear();
    s.passed = {a};
    s.ended = true;
    view.Render(s.Build());
    EXPECT_EQ(inner->rendered.size(), 1u);
    s.Attack(0, {Suit::clubs, Rank::C6}, a.Id);
    view.Render(s.Build());
    view.Render(s.Build());
    ASSERT_EQ(inner->rendered.size(), 2u);
    EXPECT_TRUE(inner->rendered[1].IsGameEnded);
    // Back to the empty field: news against the last one let through.
    s.slots = std::vector<ZuzezCore::Data::SlotData>(6);
    view.Render(s.Build());
    EXPECT_EQ(inner->rendered.size(), 3u);
    EXPECT_THROW(PassOnlyNewsGameView(nullptr), System::NullReferenceException);
}

namespace {

// A reset rule with a fixed answer that counts how often it was asked.
class FixedRule final : public Valids::IShouldResetHint {
public:
    explicit FixedRule(bool answer) : answer(answer) {}
    bool ShouldReset(const ZuzezCore::Data::GameplayData&) override {
        ++asked;
        return answer;
    }
    bool answer;
    int asked = 0;
};

} // namespace

TEST(ResetRulesTest, AndHoldsWhenEveryRuleDoesAndStopsAtTheFirstThatDoesNot) {
    const auto data = SnapshotBuilder().Build();
    const struct {
        std::vector<bool> answers;
        bool reset;
        std::vector<int> asked;
    } cases[] = {{{}, true, {}},
                 {{true}, true, {1}},
                 {{false}, false, {1}},
                 {{true, true, true}, true, {1, 1, 1}},
                 {{true, false, true}, false, {1, 1, 0}},
                 {{false, true}, false, {1, 0}}};
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<FixedRule>> rules;
        std::vector<std::shared_ptr<Valids::IShouldResetHint>> all;
        for (bool answer : c.answers) {
            rules.push_back(std::make_shared<FixedRule>(answer));
            all.push_back(rules.back());
        }
        EXPECT_EQ(Valids::ShouldResetHintAnd(all).ShouldReset(data), c.reset) << ::testing::PrintToString(c.answers);
        std::vector<int> asked;
        for (const auto& rule : rules)
            asked.push_back(rule->asked);
        EXPECT_EQ(asked, c.asked) << ::testing::PrintToString(c.answers);
    }

    // A field rule behind a refusing one is not asked, so it has not seen the field when it first is.
    auto gate = std::make_shared<FixedRule>(false);
    Valids::ShouldResetHintAnd rule({gate, std::make_shared<Valids::ShouldResetHintDataNotEquals>()});
    EXPECT_FALSE(rule.ShouldReset(data));
    gate->answer = true;
    EXPECT_TRUE(rule.ShouldReset(data));
    EXPECT_FALSE(rule.ShouldReset(data));
}

namespace {

class PopupChainTest : public TestSupport::UiFixture {
protected:
    PopupChainTest() {
        auto& object = Platform::UI::DefaultControls::CreateRect(*canvas, "Popup", {}, {400, 300});
        popup = &object.AddComponent<UI::Popups::BasePopup>();
        StepFrames(1);
    }
    ZuzezCore::Data::GameplayData With(State mine, bool ended = false) {
        SnapshotBuilder s;
        s.seats = {{me, {}, mine}, {a, {{Suit::clubs, Rank::C6}}}, {b, {{Suit::clubs, Rank::C7}}}};
        s.ended = ended;
        return s.Build();
    }
    UI::Popups::BasePopup* popup = nullptr;
};

} // namespace

TEST_F(PopupChainTest, CongratulationOpensOnceAndClosesAtOnceAtTheEnd) {
    auto inner = std::make_shared<RecordingView>();
    Gameplay::ViewLogic::GameplayViews::CongratulationWinGameView view(inner, me, Platform::RefOf(popup));
    view.Render(With(State::InGame));
    StepSeconds(1);
    EXPECT_FALSE(popup->Shown());
    view.Render(With(State::Winner));
    StepSeconds(1);
    EXPECT_TRUE(popup->Shown());
    popup->Close(true);
    view.Render(With(State::Winner));
    StepSeconds(1);
    EXPECT_FALSE(popup->Shown()) << "never reopened by the chain";
    EXPECT_EQ(inner->rendered.size(), 3u);

    Gameplay::ViewLogic::GameplayViews::CongratulationWinGameView last(inner, me, Platform::RefOf(popup));
    last.Render(With(State::Winner, true));
    EXPECT_FALSE(popup->Shown()) << "opened and closed within the same pass";
}

TEST_F(PopupChainTest, DisconnectedOpensForMyDisconnection) {
    auto inner = std::make_shared<RecordingView>();
    Gameplay::ViewLogic::GameplayViews::DisconnectedPopupOrGameView view(inner, me, Platform::RefOf(popup));
    view.Render(With(State::Winner));
    StepSeconds(1);
    EXPECT_FALSE(popup->Shown());
    view.Render(With(State::Disconnected));
    StepSeconds(1);
    EXPECT_TRUE(popup->Shown());
}

TEST(FinishTest, AWinnerWithoutAParticipantIsADefinedFailure) {
    auto inner = std::make_shared<RecordingView>();
    auto ended = std::make_shared<Gameplay::ViewLogic::GameplayViews::FinishOrGameView::GameEndEvent>();
    int published = 0;
    auto sub = ended->SubscribeWithSkipFirst([&](const auto&) { ++published; });
    int won = 0;
    Gameplay::ViewLogic::GameplayViews::FinishOrGameView view(inner, {}, ended, [&](auto&) { ++won; });
    SnapshotBuilder s;
    s.seats = {{me, {}, State::InGame}, {a, {}, State::Disconnected}};
    view.Render(s.Build());
    s.ended = true;
    try {
        view.Render(s.Build());
        ADD_FAILURE();
    } catch (const System::NullReferenceException& e) { EXPECT_STREQ(e.what(), "Winner not found"); }
    EXPECT_EQ(published, 0);
    EXPECT_EQ(won, 0);
}
