// The root over the whole scene after its start: the endpoints its mode and the settings choose, the order in
// which it takes its nodes down, the daily offer as the scene wires it, and nothing of the start-up features
// running on once the root is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Features/UI/Popups/Review/ReviewPopup.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Platform/Storage/Settings.h"
#include "SceneFixture.h"
#include "Scripts/Root/ZuzezRootNode.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/Debugging/DebugVisualizer.h"
#include "Scripts/Screens/Canvas/GameplayCanvas.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/MultiplayerLobby/RewardAdPopupPM.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/SupportedVersionChecker.h"
#include "TestSupport/Net/OnlineGameServer.h"
#include "ZuzezNet/IntData.h"
#include "ZuzezNet/Message.h"
#include "ZuzezNet/PlayerInfoData.h"
#include "ZuzezNet/StringData.h"

namespace {

using Root::ZuzezRootMode;
using ZuzezNet::Bytes;

class RootStartUpTest : public AppTests::SceneFixture {
protected:
    Root::ZuzezRootNode& Start(std::optional<ZuzezRootMode> mode = std::nullopt) {
        auto options = Options();
        options.mode = mode;
        root = &App::BuildGameScene(Engine().GetScene(), options);
        StepFrames(1);
        switcher = Engine().GetScene().FindComponent<Screens::ScreenSwitcher>(true);
        return *root;
    }
    void Push(std::uint16_t code, const Bytes& payload = {}) {
        socket->Push(ZuzezNet::Message(code, payload).GetBytes());
    }
    // The socket opens and a new install logs in as a guest.
    void LogIn() {
        socket->Open();
        StepFrames(1);
        Bytes token = ZuzezNet::IntData(501).GetBytes();
        const auto text = ZuzezNet::StringData("tok").GetBytes();
        token.insert(token.end(), text.begin(), text.end());
        Push(25, token);
        StepFrames(1);
        Push(30, ZuzezNet::PlayerInfoData(501, "Гость 501", 4, 2500, 3, 9).GetBytes());
        StepFrames(1);
    }
    int Sent(int code) const {
        return static_cast<int>(std::count_if(socket->sent.begin(), socket->sent.end(), [code](const Bytes& frame) {
            return (frame[0] | frame[1] << 8) == code;
        }));
    }
    void SendSnapshot(bool ended) {
        Push(49, ZuzezNet::StringData(TestSupport::Net::OnlineGameServer::Snapshot(ended)).GetBytes());
        StepFrames(1);
    }
    template <class T>
    T& Find() {
        return *Engine().GetScene().FindComponent<T>(true);
    }
    template <class T>
    bool Current() const {
        return dynamic_cast<T*>(switcher->CurrentScreen()) != nullptr;
    }

    Screens::ScreenSwitcher* switcher = nullptr;
};

struct EndpointCase {
    std::optional<ZuzezRootMode> mode;
    const char* stored; // a stored "GameServerIp", if any
    const char* expected;
};
void PrintTo(const EndpointCase& c, std::ostream* os) { *os << c.expected; }

class RootEndpointTest : public RootStartUpTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(RootEndpointTest, TheModeChoosesTheConfigurationWhoseAddressesAreSettings) {
    const auto& c = GetParam();
    if (c.stored) Platform::Storage::Settings::Instance().SetString("GameServerIp", c.stored);
    auto& started = Start(c.mode);
    StepFrames(2);
    ASSERT_FALSE(socket->urls.empty());
    EXPECT_EQ(socket->urls[0], c.expected);
    // The account service, the daily rewards and the leaderboard read the same configuration.
    EXPECT_EQ(started.NetConfig()->GameServerIp(), std::optional<std::string>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RootEndpointTest,
    ::testing::Values(EndpointCase{std::nullopt, nullptr, "ws://127.0.0.1:8765/"},
                      EndpointCase{ZuzezRootMode::Local, nullptr, "ws://127.0.0.1:8765/"},
                      EndpointCase{ZuzezRootMode::Develop, nullptr, "wss://dev.zuzez.example:8765/"},
                      EndpointCase{ZuzezRootMode::Local, "ws://10.0.0.8:9000/", "ws://10.0.0.8:9000/"},
                      EndpointCase{ZuzezRootMode::Develop, "ws://10.0.0.7:9000/", "ws://10.0.0.7:9000/"}));

TEST_F(RootStartUpTest, DestroyingTheRootDisposesItsNodesInAttachOrderAndEndsTheStartUpFeatures) {
    auto& started = Start();
    LogIn();
    std::vector<std::string> order;
    std::vector<System::Subscription> watch;
    auto record = [&](Tolvix::Framework::Nodes::INode* node, const char* name) {
        ASSERT_NE(node, nullptr) << name;
        watch.push_back(node->Disposed().SubscribeWithSkipFirst([&order, name] { order.push_back(name); }));
    };
    record(started.RewardAdOffer(), "reward-ad offer");
    record(&Find<Gameplay::GameplayAdapter::Debugging::DebugVisualizerFactory>(), "visualizer factory");
    record(started.SupportedVersionChecker(), "version checker");
    record(&Find<Services::Net::Auths::Auth>(), "account");
    record(switcher, "screen switcher");
    record(&Find<Canvas::MenuCanvas>(), "menu");

    Engine().GetScene().Destroy(started.GameObject());
    StepFrames(2);
    // The switcher takes its screens down before itself.
    EXPECT_EQ(order, (std::vector<std::string>{"reward-ad offer", "visualizer factory", "version checker", "account",
                                               "menu", "screen switcher"}));

    // The features' waits end with the root: no rejoin, no daily offer, and no use of what is gone (the
    // sanitizer builds would see one).
    SendSnapshot(false);
    StepSeconds(6);
    EXPECT_EQ(Sent(62), 0);
    EXPECT_FALSE(Find<Features::UI::Popups::RewardDaily::DailyRewardsPopup>().Shown());
    EXPECT_FALSE(Current<Canvas::GameplayCanvas>());
}

TEST_F(RootStartUpTest, TheDailyOfferAsksAtTheFirstFrameAfterFourSecondsAndOpensTheGuardedPopup) {
    Start();
    LogIn();
    StepSeconds(4 - 4 * Frame);
    EXPECT_EQ(Sent(62), 0);
    StepSeconds(2 * Frame);
    ASSERT_EQ(Sent(62), 1);
    // The popup fills its days (the amounts, today, the claim) before it opens.
    http->bodies["http://127.0.0.1:8766/RewardsByDays"] = R"({"RewardsByDays": [100, 200, 300, 400, 500, 600, 700]})";
    Push(103, ZuzezNet::IntData(1).GetBytes());
    StepFrames(2);
    ASSERT_EQ(Sent(61), 1);
    Push(102, ZuzezNet::IntData(2).GetBytes());
    StepFrames(2);
    ASSERT_EQ(Sent(62), 2);
    Push(103, ZuzezNet::IntData(1).GetBytes());
    StepSeconds(1);
    EXPECT_TRUE(Find<Features::UI::Popups::RewardDaily::DailyRewardsPopup>().Shown());
    StepSeconds(30);
    EXPECT_EQ(Sent(61), 1); // offered once per run
}

class RootDailyOfferTest : public RootStartUpTest, public ::testing::WithParamInterface<bool> {};

// Nothing to claim, or the review popup (of the offer's group) open when the answer comes: no popup.
TEST_P(RootDailyOfferTest, NoneWhenNothingCanBeClaimedOrAPopupOfTheGroupIsOpen) {
    const bool reviewOpen = GetParam();
    Start();
    LogIn();
    auto& review = Find<Features::UI::Popups::Review::ReviewPopup>();
    if (reviewOpen) review.Show({}).Detach();
    StepSeconds(4.1);
    ASSERT_EQ(review.Shown(), reviewOpen);
    ASSERT_EQ(Sent(62), 1);
    Push(103, ZuzezNet::IntData(reviewOpen ? 1 : 0).GetBytes());
    StepSeconds(2);
    EXPECT_FALSE(Find<Features::UI::Popups::RewardDaily::DailyRewardsPopup>().Shown());
}

INSTANTIATE_TEST_SUITE_P(Offers, RootDailyOfferTest, ::testing::Values(false, true));

TEST_F(RootStartUpTest, ASnapshotAtTheMenuRejoinsButNotAnEndedGameNorTheOneJustLeft) {
    Start();
    LogIn();
    SendSnapshot(true);
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());

    SendSnapshot(false);
    ASSERT_TRUE(Current<Canvas::GameplayCanvas>());
    StepSeconds(1);
    Find<Canvas::GameplayCanvas>().ForceQuit();
    StepFrames(2);
    ASSERT_TRUE(Current<Canvas::MenuCanvas>());
    SendSnapshot(false); // late, of the game just left
    StepFrames(2);
    EXPECT_TRUE(Current<Canvas::MenuCanvas>());
}

// A snapshot at the menu that cannot be of a game of mine opens nothing: it is refused with its fault.
TEST_F(RootStartUpTest, ASnapshotAtTheMenuThatCannotBeOfAGameOfMineIsNotRejoined) {
    Start();
    LogIn();
    const std::string real = TestSupport::Net::OnlineGameServer::Snapshot(false);
    auto replaced = [&real](const std::string& what, const std::string& with) {
        auto text = real;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const std::string me = R"({"PlayerId": {"Id": 501)";
    const std::pair<std::string, std::string> cases[] = {
        {replaced(me, R"({"PlayerId": {"Id": 503)"), "player 501 is missing"},
        {replaced(R"("Players": {"All": [)", R"("Players": {"All": [{"PlayerId": {"Id": 1}, "Cards": []},
          {"PlayerId": {"Id": 2}, "Cards": []}, {"PlayerId": {"Id": 3}, "Cards": []},)"),
         "it seats 5 players"},
        {replaced(R"("Trump": 2)", R"("Trump": 6)"), "trump 6 is out of range"},
    };
    for (const auto& [snapshot, fault] : cases) {
        Push(49, ZuzezNet::StringData(snapshot).GetBytes());
        StepFrames(2);
        EXPECT_TRUE(Current<Canvas::MenuCanvas>()) << fault;
        const auto errors = log.Lines(Platform::LogLevel::Error);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find("Snapshot refused: " + fault) != std::string::npos;
        })) << fault;
    }
    SendSnapshot(false);
    EXPECT_TRUE(Current<Canvas::GameplayCanvas>());
}

} // namespace
