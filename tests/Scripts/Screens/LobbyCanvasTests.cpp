/*
 * Drives the single-player and multiplayer lobby screens by raising button events and setting
 * toggles, then checks the screen requests, arguments and stored values that come out.
 * LobbyTest::Start takes a screen through attach, init, subscribe and activate, and the handlers
 * it installs write to switches and lastArgs, which the tests read back. MultiplayerLobbyTest
 * builds its lobby over fakes held as fixture members, so a test steers the screen by changing the
 * balance, the connection flag or the bet list. In both cases the screen gets its context before
 * Start runs.
 */
#include <gtest/gtest.h>

#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/SearchArgs/StoredSearchArgs.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/MultiplayerLobbyCanvas.h"
#include "Scripts/Screens/Canvas/SinglePlayerLobby/SinglePlayerLobbyCanvas.h"
#include "TestSupport/FakeBotProvider.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/FakeSelfMoney.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"

using Canvas::Args::GameCanvasArgs;
using Canvas::Args::LocalGameStartedArgs;
using Features::UI::Popups::RewardAd::IRewardAdPopup;
using Screens::Canvas::MultiplayerLobby::MultiplayerLobbyCanvas;

namespace {

// Keeps the reasons in call order, so comparing the whole list also catches an offer made twice.
class RecordingOffer final : public IRewardAdPopup {
public:
    std::vector<Reason> reasons;
    void SuggestRewardedAd(Reason reason) override { reasons.push_back(reason); }
};

// A screen under test, attached and initialised as the switcher would, its requests written down.
class LobbyTest : public TestSupport::UiFixture {
protected:
    // The subscriptions go in before Activate, so a request raised during activation is recorded
    // too. Back requests share the switches list with the screen names, which keeps their relative
    // order; a Back leaves lastArgs untouched.
    template <class T>
    void Start(T& screen) {
        screen.AttachTo(parent, std::make_shared<const Canvas::AbstractCanvas::Context>());
        screen.Init();
        requests = screen.ScreenRequested().Subscribe(
            [this](Screens::ScreenType type, const Canvas::AbstractCanvas::ArgsPtr& args) {
                switches.emplace_back(type.ShortName());
                lastArgs = args;
            });
        backs = screen.BackRequest().Subscribe([this] { switches.emplace_back("Back"); });
        screen.Activate(nullptr);
    }
    // Finds the toggle by its object name, so a count of 3 turns on the one called Players3. A
    // count with no such toggle changes nothing and reports nothing.
    static void Choose(Platform::UI::ToggleGroup& group, int count) {
        for (auto& toggle : group.Toggles())
            if (toggle->GameObject().Name() == "Players" + std::to_string(count)) toggle->SetIsOn(true);
    }

    Tolvix::Framework::Nodes::NodeBehaviour<>* parent =
        &root->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
    std::vector<std::string> switches;
    Canvas::AbstractCanvas::ArgsPtr lastArgs;
    // Declared after switches and lastArgs, so they are destroyed first, before the fields their
    // handlers write to.
    System::Subscription requests, backs;
};

TEST_F(LobbyTest, TheSinglePlayerLobbyStartsAGameAgainstBotsWithItsToggles) {
    TestSupport::FakeBotProvider bots;
    auto& lobby = Canvas::SinglePlayerLobbyCanvas::Build(*canvas);
    lobby.SetContext(std::make_shared<const Canvas::SinglePlayerLobbyCanvas::Context>(&bots));
    Start(lobby);
    // The row {4, true, true} must give three bots, Transferability true and AttackOne false. The
    // rows run on one active lobby, so each sets both rule toggles again instead of relying on a
    // default.
    struct Case {
        int players;
        bool transferToggle, attackOneToggle;
    } cases[] = {{2, false, false}, {4, true, true}, {3, false, true}};
    for (auto& c : cases) {
        Choose(*lobby.Scene().playerCount, c.players);
        lobby.Scene().transferability->SetIsOn(c.transferToggle);
        lobby.Scene().attackOne->SetIsOn(c.attackOneToggle);
        lobby.Scene().startGame->onClick.Raise();
        auto args = std::dynamic_pointer_cast<const LocalGameStartedArgs>(lastArgs);
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(switches.back(), "GameplayCanvas");
        EXPECT_EQ(args->BotPlayers.size(), static_cast<std::size_t>(c.players - 1));
        EXPECT_EQ(args->Transferability, c.transferToggle);
        EXPECT_EQ(args->AttackOne, !c.attackOneToggle); // the toggle is inverted
        EXPECT_FALSE(args->IsFake);
    }
    lobby.Scene().backToMain->onClick.Raise();
    EXPECT_EQ(switches.back(), "MenuCanvas");
}

class MultiplayerLobbyTest : public LobbyTest {
protected:
    // The member initializers have run by the time this body does, so toastHolder, money and bets
    // exist when the context is built. searchArgs, flow, redraw and offer go in by address, which
    // lets a test change or read them after the lobby has been set up.
    MultiplayerLobbyTest() {
        lobby = &MultiplayerLobbyCanvas::Build(*canvas);
        toastContext->notifyPopup = Platform::RefOf(&toastHolder);
        toastContext->messageConnectionLost = "Соединение потеряно";
        lobby->SetContext(std::make_shared<const MultiplayerLobbyCanvas::Context>(
            net.Handle(), &searchArgs, auth.Handle(), toastContext, money, bets, &flow, &redraw, &offer));
    }
    MultiplayerSearch::BetSlider& Slider() { return *lobby->Scene().betSlider; }
    // Collects the texts of the active marks in order. Hidden marks are skipped, so a list shorter
    // than the row of marks compares equal to just the bets on show.
    std::vector<std::string> Marks() {
        std::vector<std::string> out;
        for (auto& mark : Slider()._betMarks)
            if (mark->GameObject().ActiveSelf()) out.push_back(mark->_text->text);
        return out;
    }
    void Search() { lobby->Scene().searchGameButton->onClick.Raise(); }

    // A component as well as a popup, because it is created on the root object and handed to the
    // context through a platform reference.
    class Toast final : public Platform::Component, public UI::Popups::INotifyPopup {
    public:
        std::vector<std::string> messages;
        void Notify(const std::string& message) override { messages.push_back(message); }
    };

    Toast& toastHolder = root->AddComponent<Toast>();
    std::shared_ptr<Services::Net::ServerClient::Context> toastContext =
        std::make_shared<Services::Net::ServerClient::Context>();
    TestSupport::ScriptedNetApi net;
    Screens::Canvas::MultiplayerSearch::Args::StoredSearchArgs searchArgs;
    TestSupport::StubAuth auth;
    std::shared_ptr<TestSupport::FakeSelfMoney> money = std::make_shared<TestSupport::FakeSelfMoney>();
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> bets =
        std::make_shared<Services::Net::Auths::AvailableBetsProperty>();
    TestSupport::FakeMoneyFlow flow;
    Tolvix::Framework::ReactiveTriggers::ReactiveTrigger redraw;
    RecordingOffer offer;
    MultiplayerLobbyCanvas* lobby = nullptr;
};

TEST_F(MultiplayerLobbyTest, AFreshInstallChoosesTwoPlayersAndLeavingStoresBothValues) {
    Start(*lobby);
    StepFrames(1);
    EXPECT_EQ(Marks(), (std::vector<std::string>{"100", "200", "500", "1000", "2000"}));
    EXPECT_EQ(net.Count("RequestCountOfOnlinePlayers"), 1);
    // The slider value is a zero-based index into the bets, not an amount: 3 picks 1000 from 100,
    // 200, 500, 1000, 2000.
    Slider().Slider()->SetValue(3);
    lobby->Disactivate();
    // A missing value would read as 0 here, so these two checks fail if leaving stored nothing.
    EXPECT_EQ(searchArgs.Bet().ValueOr(0), 1000);
    EXPECT_EQ(searchArgs.PlayerCount().ValueOr(0), 2);
    EXPECT_EQ(flow.cancels, 1); // its splash scope went with it
}

TEST_F(MultiplayerLobbyTest, TheBalanceBoundaryOffersAnAdAndDisconnectedSearchesShowTheToast) {
    searchArgs.Bet().Set(500);
    searchArgs.PlayerCount().Set(3);
    Start(*lobby);
    // One below the stored bet of 500. The search must stop at the ad offer and request no screen.
    auth.balance = 499;
    Search();
    EXPECT_EQ(offer.reasons, std::vector<IRewardAdPopup::Reason>{IRewardAdPopup::Reason::NotEnoughMoney});
    EXPECT_TRUE(switches.empty());
    // A balance equal to the bet is enough, so this search gets past the money check and is
    // stopped by the connection instead.
    auth.balance = 500;
    net.connected = false;
    Search();
    EXPECT_EQ(toastHolder.messages, std::vector<std::string>{"Соединение потеряно"});
    net.connected = true;
    lobby->Scene().attackOne->SetIsOn(true);
    Search();
    // Comparing the whole list proves that neither of the two earlier searches asked for a screen.
    ASSERT_EQ(switches, std::vector<std::string>{"SearchPlayerCanvas"});
    auto args = std::dynamic_pointer_cast<const GameCanvasArgs>(lastArgs);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->PlayerCount, 3);
    EXPECT_EQ(args->Bet, 500);
    EXPECT_FALSE(args->AttackOne);
    EXPECT_FALSE(args->Transferability);
    lobby->Scene().watchAdForMoneyButton->onClick.Raise();
    EXPECT_EQ(offer.reasons.back(), IRewardAdPopup::Reason::Request);
}

TEST_F(MultiplayerLobbyTest, TheServersBetListReplacesTheStepsOnlyWhenTheMarksCanShowIt) {
    Start(*lobby);
    bets->SetValue({50, 100, 150});
    EXPECT_EQ(Marks(), (std::vector<std::string>{"50", "100", "150"}));
    // Indices start at 0, so three bets give a maximum of 2.
    EXPECT_EQ(Slider().Slider()->MaxValue(), 2);
    EXPECT_FLOAT_EQ(lobby->Scene().betSlider->_betMarksHolder->OffsetMin().x, -215);
    bets->SetValue({1, 2, 3, 4, 5, 6}); // more than the marks
    EXPECT_EQ(log.Lines().back(), "Too much values");
    // An empty list is refused as well. The marks checked next are still those of the three-bet
    // list, which shows that neither refused list changed them.
    bets->SetValue({});
    EXPECT_EQ(Marks(), (std::vector<std::string>{"50", "100", "150"}));
    EXPECT_EQ(Slider().CurrentBet(), 50);
    // A stored bet the list lacks: a warning and the first bet.
    searchArgs.Bet().Set(2000);
    lobby->Disactivate();
    // Disactivate writes the slider's own bet to the store, so 2000 has to be set again after it;
    // otherwise the next activation would find a listed bet and log no warning.
    searchArgs.Bet().Set(2000);
    lobby->Activate(nullptr);
    EXPECT_EQ(Slider().CurrentBet(), 50);
    bool warned = false;
    // Other lines may be logged around the warning, so the whole log is searched instead of its
    // last entry.
    for (auto& line : log.Lines())
        warned |= line == "Cannot find bet index -1 in [50,100,150]";
    EXPECT_TRUE(warned);
}

TEST_F(MultiplayerLobbyTest, ASetModeBitBansItsTableSize) {
    Start(*lobby);
    // 5 is binary 101, so bits 0 and 2 ban toggles 0 and 2 while toggle 1 stays open.
    net.events.AvailableModes.Raise(static_cast<ZuzezNet::MultiplayerModes>(5));
    auto& toggles = lobby->Scene().searchToggles;
    EXPECT_TRUE(toggles[0]->Banned());
    EXPECT_FALSE(toggles[1]->Banned());
    EXPECT_TRUE(toggles[2]->Banned());
    // A later value replaces the earlier one: with no bits set, the two bans are lifted.
    net.events.AvailableModes.Raise(static_cast<ZuzezNet::MultiplayerModes>(0));
    for (auto& toggle : toggles)
        EXPECT_FALSE(toggle->Banned());
}

TEST_F(MultiplayerLobbyTest, AnAdRewardFliesOnlyWhileTheLobbyIsOnShow) {
    Start(*lobby);
    money->amount.SetValue(300);
    net.events.AdRewarded.Raise(ZuzezNet::IntData(150));
    ASSERT_EQ(flow.flights.size(), 1u);
    // User data is not requested while the flight is still under way; the request follows its
    // completion.
    EXPECT_EQ(net.Count("RequestUserData"), 0);
    flow.CompleteAll();
    // The starting 300 plus the reward of 150.
    EXPECT_EQ(lobby->Scene().moneyHeapWithText->CurrentValue(), 450);
    EXPECT_EQ(net.Count("RequestUserData"), 1);
    lobby->Disactivate();
    net.events.AdRewarded.Raise(ZuzezNet::IntData(150));
    // The list of flights keeps finished ones, so a size still at 1 means the second reward
    // started none.
    EXPECT_EQ(flow.flights.size(), 1u);
    EXPECT_EQ(net.Count("RequestUserData"), 1);
}

TEST_F(MultiplayerLobbyTest, ALostConnectionGoesBackOnlyWhileOnShow) {
    Start(*lobby);
    net.events.DisconnectedFromServer.Raise();
    EXPECT_EQ(switches, std::vector<std::string>{"Back"});
    // The recorded Back request switches nothing in this fixture, so the lobby stays active until
    // it is left by hand here.
    lobby->Disactivate();
    net.events.DisconnectedFromServer.Raise();
    EXPECT_EQ(switches.size(), 1u);
}

} // namespace
