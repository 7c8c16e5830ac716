// The root node over the game's whole scene: its checks, its endpoint choice, the start at the menu and the
// order in which it takes the tree down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Features/UI/Popups/FlowError/FlowErrorPopup.h"
#include "Features/UI/Popups/LeaderBoard/LeaderBoardPopup.h"
#include "Features/UI/Popups/RewardDaily/DailyRewardsPopup.h"
#include "Features/UI/Popups/SignIn/SignInPopup.h"
#include "Features/UI/Popups/SignUp/SignUpPopup.h"
#include "SceneFixture.h"
#include "Scripts/Miscs/Tinting.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "Scripts/Services/Net/Config/StoredNetConfig.h"
#include "Scripts/UI/Popups/DailyReward/DailyRewardNoticePopups.h"
#include "Scripts/UI/Popups/Obsolete/PopupProfile.h"

namespace {

using Root::ZuzezRootMode;

// The empty subclass only gives these tests a suite name; scene, engine, log and socket come from
// SceneFixture. The tests that need a scene call Build first, make their changes to it, and then
// step frames so that the start runs, reading the log or the components afterwards.
class RootNodeTest : public AppTests::SceneFixture {};

TEST_F(RootNodeTest, AfterInitializeTheMenuIsActiveWithAOneEntryStack) {
    Build();
    StepFrames(1);
    auto& switcher = *Engine().GetScene().FindComponent<Screens::ScreenSwitcher>(true);
    ASSERT_NE(switcher.CurrentScreen(), nullptr);
    EXPECT_NE(dynamic_cast<Canvas::MenuCanvas*>(switcher.CurrentScreen()), nullptr);
    // Fatal on a wrong size, because the next line indexes the first entry.
    ASSERT_EQ(switcher.Stack().size(), 1u);
    EXPECT_EQ(switcher.Stack()[0], Screens::ScreenType::Of<Canvas::MenuCanvas>());
    // Each logged error becomes its own failure carrying its text, so a broken start shows its
    // reason and not just a count.
    for (const auto& e : log.Lines(Platform::LogLevel::Error))
        ADD_FAILURE() << e;
    const auto lines = log.Lines(Platform::LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Start ZuzezRootNode.Initialize"), lines.end());
}

TEST_F(RootNodeTest, AMissingDependencyStopsTheStartNamingItsField) {
    Build();
    // The component has to go after Build, which creates it, and before the first frame, in which
    // the dependency check runs.
    Engine().GetScene().Destroy(*Engine().GetScene().FindComponent<Miscs::Tinting>(true));
    StepFrames(1);
    const auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so further errors logged after it do not matter. The match
    // is exact, including the field name and the dotted config name.
    EXPECT_EQ(errors[0],
              "System.NullReferenceException: Null value in field _tinting config Root.ZuzezRootDependencies");
}

TEST_F(RootNodeTest, TheModeChoosesTheEndpointsAndAnUnknownOneIsRefused) {
    Root::ZuzezRootConfig config;
    config.localNetConfig = std::make_shared<Services::Net::Config::StoredNetConfig>("ws://local/", "a", "h");
    config.developNetConfig = std::make_shared<Services::Net::Config::StoredNetConfig>("wss://dev/", "a", "h");
    // These compare shared pointers, so the very same object must come back; an equal copy would
    // fail.
    EXPECT_EQ(config.NetConfig(ZuzezRootMode::Local), config.localNetConfig);
    EXPECT_EQ(config.NetConfig(ZuzezRootMode::Develop), config.developNetConfig);
    try {
        config.NetConfig(static_cast<ZuzezRootMode>(7));
        FAIL();
    } catch (const System::ArgumentOutOfRangeException& e) {
        // Substring checks leave the rest of the message free, while still requiring the parameter
        // name and the refused value as a number.
        EXPECT_NE(std::string(e.what()).find("(Parameter 'mode')"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Actual value was 7."), std::string::npos);
    }
}

TEST_F(RootNodeTest, TheServerClientConnectsToTheChosenGameServer) {
    Build();
    StepFrames(3);
    ASSERT_FALSE(socket->urls.empty());
    EXPECT_EQ(socket->urls[0], "ws://127.0.0.1:8765/");
}

} // namespace

namespace {

// The menu's daily-rewards and leaderboard buttons open their popups; without a server each gives up after
// the menu's time-out and shows the flow-error popup instead.
TEST_F(RootNodeTest, TheMenusRewardAndLeaderboardButtonsOpenTheirPopupsOrTheErrorWithoutAServer) {
    Build();
    StepFrames(2);
    auto& menu = *Engine().GetScene().FindComponent<Canvas::MenuCanvas>(true);
    auto& error = *Engine().GetScene().FindComponent<Features::UI::Popups::FlowError::FlowErrorPopup>(true);
    // Both passes share one error popup, so each must leave it closed for the next pass to prove
    // that its own click opened it.
    for (auto* button : {menu.Scene().showDailyRewardButton.Get(), menu.Scene().showLeaderBoardButton.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(error.Shown());
        button->onClick.Raise();
        // The step must outlast the menu's time-out; raising that time-out to 11 seconds or more
        // means raising this too.
        StepSeconds(11);
        EXPECT_TRUE(error.Shown());
        // After the failure the button must accept clicks again, so the player can retry.
        EXPECT_TRUE(button->Interactable());
        error.Close(true);
        StepFrames(2);
    }
}

} // namespace

namespace {

// The popups' dependencies are checked in declaration order with the rest: the first empty one is named.
struct MissingPopups {
    const char* field;
    // Finders are stored instead of component pointers because the parameters are created before
    // any test has built its scene.
    std::vector<std::function<Platform::Component*(Platform::Scene&)>> destroy;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MissingPopups; failures then print the field name instead of raw bytes.
void PrintTo(const MissingPopups& c, std::ostream* os) { *os << c.field; }

template <class T>
Platform::Component* Of(Platform::Scene& scene) {
    // Returning the base pointer lets finders for different component types share one
    // std::function signature.
    return scene.FindComponent<T>(true);
}

class RootPopupDependencyTest : public AppTests::SceneFixture, public ::testing::WithParamInterface<MissingPopups> {};

TEST_P(RootPopupDependencyTest, AnEmptyOneStopsTheStartNamingTheFirstInOrder) {
    Build();
    auto& scene = Engine().GetScene();
    for (const auto& find : GetParam().destroy) {
        auto* component = find(scene);
        // A finder that matches nothing stops the test here, before the pointer is dereferenced.
        ASSERT_NE(component, nullptr);
        scene.Destroy(*component);
    }
    StepFrames(1);
    const auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], std::string("System.NullReferenceException: Null value in field ") + GetParam().field +
                             " config Root.ZuzezRootDependencies");
    // A dynamic_cast of null is null, so this holds both when no screen is current and when
    // another one is.
    EXPECT_EQ(dynamic_cast<Canvas::MenuCanvas*>(scene.FindComponent<Screens::ScreenSwitcher>(true)->CurrentScreen()),
              nullptr);
}

using Features::UI::Popups::FlowError::FlowErrorPopup;
using Features::UI::Popups::LeaderBoard::LeaderBoardPopup;
using Features::UI::Popups::RewardDaily::DailyRewardsPopup;
// Rows with two finders test precedence: destroying LeaderBoardPopup and PopupProfile must name
// _popupProfile, although it is listed second, so the order inside a row does not matter. The
// repeated _popupProfile is no clash, since GoogleTest names the cases by index.
INSTANTIATE_TEST_SUITE_P(
    Popups, RootPopupDependencyTest,
    ::testing::Values(MissingPopups{"_popupProfile", {Of<Popups::PopupProfile>}},
                      MissingPopups{"signInPopup", {Of<Features::UI::Popups::SignIn::SignInPopup>}},
                      MissingPopups{"signUpPopup", {Of<Features::UI::Popups::SignUp::SignUpPopup>}},
                      MissingPopups{"_notifyDairyRewardPopup", {Of<UI::Popups::DailyReward::NotifyDairyRewardPopup>}},
                      MissingPopups{"_dairyRewardedPopup", {Of<Popups::DailyReward::DairyRewardedPopup>}},
                      // Later ones are named only when the earlier are there.
                      MissingPopups{"dailyRewardsPopup", {Of<FlowErrorPopup>, Of<DailyRewardsPopup>}},
                      MissingPopups{"_popupProfile", {Of<LeaderBoardPopup>, Of<Popups::PopupProfile>}},
                      MissingPopups{"_tinting", {Of<Popups::DailyReward::DairyRewardedPopup>, Of<Miscs::Tinting>}}));

} // namespace
