// Move notices, the fast-forward button, the rejected-throw texts and the privacy link.
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Services/UrlOpener.h"
#include "Platform/UI/Button.h"
#include "Scripts/Miscs/CardThrowResultTextMappers/CardThrowResultTextMapper.h"
#include "Scripts/Miscs/ForceQuitButton.h"
#include "Scripts/Miscs/PrivacyPolicyLink.h"
#include "Scripts/Miscs/SpeedItUpButton.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/MoveNotices.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Snapshots.h"
#include "TestSupport/UiFixture.h"

using namespace FlowTests;
using Gameplay::GameplayAdapter::NotifyAttackOne;
using Gameplay::GameplayAdapter::NotifyTranslateUnavailable;
using Gameplay::GameplayAdapter::ViewReacts::FinishReact;
using ZuzezCore::GameTable::ValidAction::ValidActions;
using ZuzezCore::GameTable::ValidAction::Actions::ValidActionRuleAttackOne;

namespace {

const PlayerIdData me{7, "Я"}, a{-1, "Аня"}, b{-2, "Борис"};

// Three seats: A attacks, B defends, I may add cards; one attack card lies on the field.
SnapshotBuilder Bout() {
    SnapshotBuilder s;
    s.seats = {{me, {{Suit::clubs, Rank::C8}, {Suit::diamonds, Rank::C8}}},
               {a, {{Suit::sprades, Rank::C6}}},
               {b, {{Suit::clubs, Rank::Ace}}}};
    s.mainAttacker = a;
    s.defender = b;
    s.supply = {me};
    s.Attack(0, {Suit::sprades, Rank::C8}, a.Id);
    return s;
}

class NoticesTest : public TestSupport::EngineFixture {
protected:
    void Watch(bool transfer, bool attackOne) {
        ZuzezCore::Data::GameConfig config(transfer, attackOne, 6, 6);
        auto source = [this]() -> const ZuzezCore::Data::GameplayData& { return shown; };
        translate.emplace(toasts, source, player, ValidActions::Default(config));
        one.emplace(toasts, source, player, ValidActionRuleAttackOne(attackOne));
    }
    RecordingNotifyPopup toasts;
    Player::V2::LocalHumanPlayer player{ZuzezNet::PlayerInfoData(me.Id, me.Name, 1, 1, 1, 1)};
    ZuzezCore::Data::GameplayData shown = Bout().Build();
    std::optional<NotifyTranslateUnavailable> translate;
    std::optional<NotifyAttackOne> one;
};

} // namespace

TEST_F(NoticesTest, AttackOneWarnsASupplyAttackerUntilTheMainAttackerHasPassed) {
    Watch(false, true);
    player.AttackByCard({Suit::clubs, Rank::C8});
    EXPECT_EQ(toasts.messages, std::vector<std::string>{"Дождитесь очереди хода"});
    auto afterPass = Bout();
    afterPass.passed = {a};
    shown = afterPass.Build();
    toasts.messages.clear();
    player.AttackByCard({Suit::clubs, Rank::C8});
    player.TryPassTurn();
    player.DefendByCard({Suit::clubs, Rank::C8}, 0);
    EXPECT_TRUE(toasts.messages.empty());
}

TEST_F(NoticesTest, WithoutAttackOneOnlyTransfersAreExplained) {
    Watch(false, false);
    player.AttackByCard({Suit::clubs, Rank::C8});
    player.TryPassTurn();
    player.DefendByCard({Suit::clubs, Rank::C8}, 0);
    EXPECT_TRUE(toasts.messages.empty());
    player.TranslateByCard({Suit::diamonds, Rank::C8});
    EXPECT_EQ(toasts.messages, std::vector<std::string>{"Нельзя перевести"});
}

TEST_F(NoticesTest, ATransferBreakingBothRulesQueuesTheTransferNoticeFirst) {
    Watch(false, true);
    player.TranslateByCard({Suit::diamonds, Rank::C8});
    EXPECT_EQ(toasts.messages, (std::vector<std::string>{"Нельзя перевести", "Дождитесь очереди хода"}));
}

namespace {

// A table whose snapshots the test announces.
class AnnouncingTable final : public ZuzezCore::ITable {
public:
    ZuzezCore::Data::GameConfig GameConfig() const override { return {false, false, 6, 6}; }
    ZuzezCore::Data::GameplayData GameplayData() const override { return {}; }
    System::Subscription StateUpdated(StateHandler handler) override { return updated.Subscribe(std::move(handler)); }
    ZuzezCore::Data::GameplayData StartNextRound() override { return {}; }
    void Dispose() override {}
    System::Event<void(const ZuzezCore::Data::GameplayData&)> updated;
};

} // namespace

TEST(FinishReactTest, TheFirstEndedSnapshotRaisesFinishedOnceAndLetsGoOfTheTable) {
    AnnouncingTable table;
    FinishReact react(table);
    int finished = 0;
    auto sub = react.Finished.Subscribe([&] { ++finished; });
    auto running = Bout();
    table.updated.Raise(running.Build());
    table.updated.Raise(running.Build());
    EXPECT_EQ(finished, 0);
    auto ended = Bout();
    ended.ended = true;
    table.updated.Raise(ended.Build());
    EXPECT_EQ(finished, 1);
    table.updated.Raise(ended.Build());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(table.updated.Count(), 0u);
}

TEST(CardThrowResultTextMapperTest, TextsOfAFailureAndOfNoResult) {
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus mapper;
    EXPECT_EQ(mapper.Prepare(&ZuzezCore::Data::CardThrowResults::CardThrowResult::failure), "Нельзя бросить");
    EXPECT_EQ(mapper.Prepare(nullptr), "Ошибка: Не обработано");
}

namespace {

class SpeedItUpTest : public TestSupport::UiFixture {
protected:
    SpeedItUpTest() {
        auto& b = Platform::UI::DefaultControls::CreateButton(*canvas, "SpeedUp", ">>", {700, -400}, {160, 90});
        b.GameObject().SetLocalScale({1.5f, 1.5f});
        speed = &b.GameObject().AddComponent<Miscs::SpeedItUpButton>();
        StepFrames(1);
    }
    ZuzezCore::Data::GameplayData With(State myState, bool ended = false) {
        auto s = Bout();
        s.seats[0].state = myState;
        s.ended = ended;
        return s.Build();
    }
    Miscs::SpeedItUpButton* speed = nullptr;
};

} // namespace

TEST_F(SpeedItUpTest, AppearsWhenIAmOutTapSpeedsUpAndTheTableResetsTheScale) {
    EXPECT_EQ(speed->GameObject().LocalScale(), (Platform::Vector2{0, 0}));
    speed->Render(With(State::InGame), me);
    StepSeconds(1);
    EXPECT_EQ(speed->CurrentState(), Miscs::SpeedItUpButton::State::Ready);
    EXPECT_EQ(speed->GameObject().LocalScale(), (Platform::Vector2{0, 0}));

    speed->Render(With(State::Winner), me);
    StepSeconds(1);
    EXPECT_EQ(speed->CurrentState(), Miscs::SpeedItUpButton::State::Shown);
    EXPECT_NEAR(speed->GameObject().LocalScale().x, 1.5f, 1e-3);

    Click(At(700, -400));
    EXPECT_EQ(speed->CurrentState(), Miscs::SpeedItUpButton::State::Clicked);
    EXPECT_FLOAT_EQ(Engine().TimeScale(), 5);
    StepSeconds(1);
    EXPECT_NEAR(speed->GameObject().LocalScale().x, 0, 1e-3);
    speed->Render(With(State::Winner, true), me); // final state: nothing more

    Engine().GetScene().Destroy(speed->GameObject());
    StepFrames(1);
    EXPECT_FLOAT_EQ(Engine().TimeScale(), 1);
}

TEST_F(SpeedItUpTest, TheEndFastForwardsAShownButtonButNeverAHiddenOne) {
    speed->Render(With(State::InGame, true), me);
    EXPECT_EQ(speed->CurrentState(), Miscs::SpeedItUpButton::State::Ready) << "I lost: never shown";
    EXPECT_FLOAT_EQ(Engine().TimeScale(), 1);
    speed->Render(With(State::Winner), me);
    speed->Render(With(State::Winner, true), me);
    EXPECT_EQ(speed->CurrentState(), Miscs::SpeedItUpButton::State::Clicked);
    EXPECT_FLOAT_EQ(Engine().TimeScale(), 5);
}

TEST_F(SpeedItUpTest, BlockedNeverShowsAndDisposedRefuses) {
    speed->Block();
    speed->Render(With(State::Winner), me);
    EXPECT_EQ(speed->CurrentState(), Miscs::SpeedItUpButton::State::Clicked);
    EXPECT_NO_THROW(speed->Render(Bout().Build(), {99, "Нет"})) << "blocked returns before looking";

    auto& b = Platform::UI::DefaultControls::CreateButton(*canvas, "Other", ">>");
    auto& other = b.GameObject().AddComponent<Miscs::SpeedItUpButton>();
    StepFrames(1);
    EXPECT_THROW(other.Render(Bout().Build(), {99, "Нет"}), System::InvalidOperationException) << "Player not found";
    other.Dispose();
    EXPECT_THROW(other.Render(With(State::Winner), me), System::ObjectDisposedException);
    other.Dispose();
}

TEST(PrivacyPolicyLinkTest, OpensOnlyWebAddressesThroughTheOpener) {
    Platform::Engine engine;
    auto opener = std::make_shared<Platform::Services::RecordingUrlOpener>();
    Platform::Services::IUrlOpener::SetCurrent(opener);
    auto& object = engine.GetScene().CreateObject("Privacy");
    EXPECT_TRUE(object.AddComponent<Miscs::PrivacyPolicyLink>("https://zuzez.example/privacy").Go());
    EXPECT_FALSE(object.AddComponent<Miscs::PrivacyPolicyLink>("file:///etc/passwd").Go());
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://zuzez.example/privacy"});
}

// One tap leaves at once, so the button is there only while leaving loses nothing.
TEST_F(SpeedItUpTest, AForceQuitButtonShowsOnlyWhileIAmOutOfTheGameOrNoneRuns) {
    auto& b = Platform::UI::DefaultControls::CreateButton(*canvas, "Quit", "Выйти");
    auto& quit = b.GameObject().AddComponent<Miscs::ForceQuitButton>();
    EXPECT_TRUE(quit.Shown()) << "no game on the table yet";
    struct Case {
        State mine;
        bool shown;
    };
    for (const auto& c : {Case{State::InGame, false}, Case{State::Winner, true}, Case{State::InGame, false},
                          Case{State::Disconnected, true}}) {
        quit.Render(With(c.mine), me);
        EXPECT_EQ(quit.Shown(), c.shown) << static_cast<int>(c.mine);
    }
    quit.Render(With(State::InGame), {99, "Нет"});
    EXPECT_TRUE(quit.Shown()) << "not seated: nothing to lose";

    quit.Render(With(State::InGame), me);
    ASSERT_FALSE(quit.Shown());
    quit.Render(With(State::InGame, true), me);
    EXPECT_TRUE(quit.Shown()) << "I lost, the game is over";
    quit.Render(With(State::InGame), me);
    EXPECT_TRUE(quit.Shown()) << "a table never hosts a second game";

    auto& other = Platform::UI::DefaultControls::CreateButton(*canvas, "Quit2", "Выйти");
    auto& left = other.GameObject().AddComponent<Miscs::ForceQuitButton>();
    left.Render(With(State::InGame), me);
    left.NoGame(); // the game's drawing stopped
    EXPECT_TRUE(left.Shown());
    left.Render(With(State::InGame), me);
    EXPECT_TRUE(left.Shown());
}

TEST_F(SpeedItUpTest, AForceQuitButtonFindsAHiddenGameScreenAndWithoutOneRefusesToQuit) {
    auto& lonely = Platform::UI::DefaultControls::CreateButton(*canvas, "Quit", "Выйти");
    auto& without = lonely.GameObject().AddComponent<Miscs::ForceQuitButton>();
    EXPECT_EQ(without.GameplayCanvas(), nullptr);
    EXPECT_THROW(lonely.onClick.Raise(), System::NullReferenceException);

    auto& screen = Canvas::GameplayCanvas::Build(*canvas, [](Platform::SceneObject&) -> Gameplay::GameTableContent& {
        throw std::logic_error("no table in this test");
    });
    auto& button = Platform::UI::DefaultControls::CreateButton(*canvas, "Quit", "Выйти");
    auto& quit = button.GameObject().AddComponent<Miscs::ForceQuitButton>();
    EXPECT_EQ(quit.GameplayCanvas(), &screen); // found although its object is hidden
    Engine().GetScene().Destroy(screen.GameObject());
    StepFrames(1);
    EXPECT_THROW(quit.Quit(), System::NullReferenceException);
}
