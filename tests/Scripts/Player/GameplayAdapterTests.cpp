// The gameplay state adapter on the headless table: construction, the drawing loop's rate, the first trump
// show, the first move by pointer, disposal.
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"
#include "Scripts/Player/V2/PlugPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/AbstractGameplayStateAdapter.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/LocalGameStage.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Tools/Logs/EmptyLogger.h"
#include "Scripts/UI/Popups/NotifyPopup.h"
#include "Snapshots.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"
#include "ZuzezCore/Cards/Deck.h"

using namespace FlowTests;
using namespace Gameplay::GameplayAdapter;

namespace {

// A source that hands out a new copy of its snapshot at every read, so each drawing pass is visible.
class CountingTable final : public ZuzezCore::IReadonlyTable {
public:
    ZuzezCore::Data::GameConfig GameConfig() const override { return {false, false, 6, 6}; }
    ZuzezCore::Data::GameplayData GameplayData() const override { return data; }
    // The returned pointer owns its own copy, so replacing `data` later does not alter a snapshot
    // already handed out; the change shows at the next read.
    std::shared_ptr<const ZuzezCore::Data::GameplayData> Snapshot() const override {
        return std::make_shared<const ZuzezCore::Data::GameplayData>(data);
    }
    ZuzezCore::Data::GameplayData data;
};

class TestAdapter final : public AbstractGameplayStateAdapter {
public:
    explicit TestAdapter(BaseGameplayStateAdapterContext context)
        : AbstractGameplayStateAdapter(std::move(context), {}) {}
    // Construction and start are two steps: the constructor only passes the context to the base,
    // and nothing is seated until `Construct` runs here. `Seat` does both, in that order.
    void Start(const std::vector<std::shared_ptr<Player::V2::IPlayer>>& players,
               std::shared_ptr<Player::V2::IMyPlayer> me, std::shared_ptr<ZuzezCore::IReadonlyTable> table) {
        Construct(players, std::move(me), std::move(table), 0, true);
    }
};

class AdapterTest : public TestSupport::UiFixture {
protected:
    // `auth.id` is 0 because `Seat` builds the local player with id 0 and `me` carries it too; the
    // three have to agree for my seat to be recognised.
    AdapterTest() {
        audio = &canvas->AddComponent<Platform::Audio::AudioSource>();
        toasts = &Popups::NotifyPopup::Build(*canvas);
        auth.id = 0;
        auth.name = "Я";
    }
    // The context points at fixture members, so an adapter must be gone before the fixture is. A
    // test's local adapter is, since the test body's locals die first.
    AbstractGameplayStateAdapter::BaseGameplayStateAdapterContext Context(Gameplay::GameTableContent& content) {
        AbstractGameplayStateAdapter::BaseGameplayStateAdapterContext c;
        c.GameTableContent = Platform::RefOf(&content);
        c.AudioSource = audio;
        c.Auth = auth.Handle();
        c.AvatarLoader = &avatars;
        c.NotifyPopup = toasts;
        c.MoneyFlow = &money;
        c.OnGameEnded = std::make_shared<AbstractGameplayStateAdapter::GameEnd>();
        c.Logger = std::make_shared<EmptyLogger>();
        return c;
    }
    // Seats a table of `ids` (mine first) on a fresh table content.
    std::shared_ptr<TestAdapter> Seat(const std::vector<PlayerIdData>& ids, std::shared_ptr<CountingTable> table) {
        // Each call builds new table content and repoints `content`, so the tests must read seats
        // through `content` only after calling `Seat`. My view is expected at the front of
        // `TablePlayers()`, and it gets its context before the adapter starts.
        content = &Gameplay::GameTableContent::Build(*canvas);
        auto* mine = dynamic_cast<Gameplay::TableViewPlayer::MeTablePlayerView*>(content->TablePlayers().front());
        mine->SetContext(std::make_shared<Gameplay::TableViewPlayer::MeTablePlayerView::Context>(
            &content->FightTableView(), toasts, &mapper, Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params{}));
        auto me = std::make_shared<Player::V2::LocalHumanPlayer>(ZuzezNet::PlayerInfoData(0, "Я", 1, 1, 1, 1));
        // My player goes in first and id 0 is skipped in the loop, so the roster starts with me
        // wherever `me` stands in `ids`. The table's own seat order comes from the snapshot
        // instead.
        std::vector<std::shared_ptr<Player::V2::IPlayer>> players{me};
        for (const auto& id : ids)
            if (id.Id != 0)
                players.push_back(
                    std::make_shared<Player::V2::PlugPlayer>(ZuzezNet::PlayerInfoData(id.Id, id.Name, 1, 1, 1, 1)));
        auto adapter = std::make_shared<TestAdapter>(Context(*content));
        adapter->Start(players, me, table);
        return adapter;
    }
    // Needs at least two seats, since the first attacks and the second defends. Seat n holds the
    // clubs and diamonds of rank n, for example 0/0 and 1/0 for the first and 0/1 and 1/1 for the
    // second. Nobody therefore holds a heart, the trump suit, and no card repeats within nine
    // seats.
    static std::shared_ptr<CountingTable> Dealt(const std::vector<PlayerIdData>& seatOrder) {
        auto table = std::make_shared<CountingTable>();
        SnapshotBuilder s;
        s.trump = Suit::hearts;
        int rank = 0;
        for (const auto& id : seatOrder) {
            s.seats.push_back(
                {id, {{Suit::clubs, static_cast<Rank>(rank % 9)}, {Suit::diamonds, static_cast<Rank>(rank % 9)}}});
            ++rank;
        }
        s.mainAttacker = seatOrder[0];
        s.defender = seatOrder[1];
        table->data = s.Build();
        return table;
    }
    Platform::Audio::AudioSource* audio = nullptr;
    Popups::NotifyPopup* toasts = nullptr;
    Gameplay::GameTableContent* content = nullptr;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::FakeMoneyFlow money;
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus mapper;
};

const PlayerIdData me{0, "Я"}, a{-1, "Аня"}, b{-2, "Борис"}, c{-3, "Вера"};

// Reads each seat object's own active flag, in the order of `TablePlayers()`: index 0 is my seat
// and 1 to 3 are the opponent seats.
std::vector<bool> Shown(Gameplay::GameTableContent& content) {
    std::vector<bool> shown;
    for (const auto& seat : content.TablePlayers())
        shown.push_back(seat->GameObject().ActiveSelf());
    return shown;
}

} // namespace

TEST_F(AdapterTest, TwoPlayersShowMySeatAndTheFirstOpponentSeatOnly) {
    auto adapter = Seat({me, a}, Dealt({me, a}));
    EXPECT_EQ(Shown(*content), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(&adapter->PlayerView(-1), content->TablePlayers()[1]);
    EXPECT_EQ(&adapter->MeTablePlayer(), content->TablePlayers()[0]);
}

// Opponent seat n is `TablePlayers()[n + 1]`, so the order two, zero, one puts the first player
// after me at index 3, the second at 1 and the third at 2.
TEST_F(AdapterTest, FourPlayersAfterMeTakeTheOpponentSeatsInTheOrderTwoZeroOne) {
    auto adapter = Seat({me, a, b, c}, Dealt({me, a, b, c}));
    EXPECT_EQ(&adapter->PlayerView(a.Id), content->TablePlayers()[3]) << "A on the third opponent seat";
    EXPECT_EQ(&adapter->PlayerView(b.Id), content->TablePlayers()[1]);
    EXPECT_EQ(&adapter->PlayerView(c.Id), content->TablePlayers()[2]);
}

// The snapshot runs a, me, b. Counting on from me gives b and then wraps round to a, so b takes
// index 1 and a index 2, although the roster lists a before b.
TEST_F(AdapterTest, ThreePlayersAroundMeSitAfterMeFirst) {
    auto adapter = Seat({me, a, b}, Dealt({a, me, b}));
    EXPECT_EQ(&adapter->PlayerView(b.Id), content->TablePlayers()[1]);
    EXPECT_EQ(&adapter->PlayerView(a.Id), content->TablePlayers()[2]);
}

TEST_F(AdapterTest, ASeatingFailureLeavesTheTableUndrawnButTheAdapterBuilt) {
    // A snapshot player without a participant.
    auto adapter = Seat({me, a}, Dealt({me, a, b}));
    // `Seat` returned normally even though b has no participant. The failure shows only in the
    // error log and in this accessor, which throws instead of returning a view.
    EXPECT_THROW(adapter->MeTablePlayer(), System::NullReferenceException) << "Not intialized";
    auto errors = log.Lines(Platform::LogLevel::Error);
    EXPECT_FALSE(errors.empty());
}

TEST_F(AdapterTest, OnePassEveryFiveFramesAtScaleOneAndEveryFrameAtScaleFive) {
    auto table = Dealt({me, a});
    auto adapter = Seat({me, a}, table);
    // A pass is recognised by a new address of `ActualData()`, which works because the table makes
    // a new copy per read. At most one pass per frame can be counted, so 60 in 60 frames is the
    // ceiling.
    auto count = [&](int frames) {
        int passes = 0;
        const auto* last = &adapter->ActualData();
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            if (&adapter->ActualData() != last) ++passes;
            last = &adapter->ActualData();
        }
        return passes;
    };
    // The first ten frames keep the start-up out of the count. At scale one, 60 frames at one pass
    // per five give 12.
    StepFrames(10);
    EXPECT_EQ(count(60), 12);
    Engine().SetTimeScale(5);
    // Five frames' worth of game time passes in one frame at scale five, so two frames are enough
    // for a wait begun at the old scale to run out before counting starts.
    StepFrames(2);
    EXPECT_EQ(count(60), 60);
}

TEST_F(AdapterTest, NothingBelowTheTrumpShowIsDrawnWhileItRuns) {
    auto table = std::make_shared<CountingTable>();
    SnapshotBuilder s;
    s.trump = Suit::hearts;
    s.seats = {{me, {{Suit::hearts, Rank::C6}, {Suit::clubs, Rank::C8}}}, {a, {{Suit::clubs, Rank::C9}}}};
    s.mainAttacker = me;
    s.defender = a;
    table->data = s.Build();
    auto adapter = Seat({me, a}, table);
    // The eight of clubs leaves my hand before it goes on the field, so the new snapshot holds it
    // once. The adapter started on the earlier snapshot and can meet this one only at a later
    // read.
    s.seats[0].cards = {{Suit::hearts, Rank::C6}};
    s.Attack(0, {Suit::clubs, Rank::C8}, me.Id);
    table->data = s.Build();
    StepSeconds(1.0);
    EXPECT_FALSE(content->FightTableView().Slots()[0].IsSet()) << "held still during the show";
    StepSeconds(3.0);
    EXPECT_TRUE(content->FightTableView().Slots()[0].IsSet());
}

TEST_F(AdapterTest, DisposingStopsDrawingAndASecondDisposalIsAnError) {
    auto table = Dealt({me, a});
    auto adapter = Seat({me, a}, table);
    StepFrames(10);
    adapter->Dispose();
    // The last snapshot stays readable after disposal. Twenty frames would bring about four new
    // ones at the usual rate, so an unchanged address shows that the loop has ended.
    const auto* last = &adapter->ActualData();
    StepFrames(20);
    EXPECT_EQ(&adapter->ActualData(), last);
    EXPECT_TRUE(adapter->IsDisposed());
    EXPECT_THROW(adapter->Dispose(), System::ObjectDisposedException);
    auto lines = log.Lines(Platform::LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Adapter disposed"), 1);
}

TEST_F(AdapterTest, ALeftGameFreesItsTable) {
    auto table = Dealt({me, a});
    std::weak_ptr<CountingTable> weak = table;
    auto adapter = Seat({me, a}, table);
    // Dropping the test's own reference leaves the adapter and whatever it started as the holders.
    // The `weak_ptr` can then expire only once they have all let go.
    table.reset();
    StepSeconds(3);
    adapter->Dispose();
    adapter.reset();
    // The views go as well as the adapter, since they may hold the table too. The seconds stepped
    // afterwards let pending waits finish and release what they captured.
    Engine().GetScene().Destroy(content->GameObject());
    StepSeconds(3);
    EXPECT_TRUE(weak.expired());
}
