/*
 * Checks how the screen switcher keeps its stack of visited screens, which screen is active and
 * what arguments that screen receives. The fixture puts recording screens and the real
 * no-connection screen under one holder, and Start then adds the switcher to it. Tests switch from
 * a screen, press the back key or clear the stack, and compare the stack, the screens' call lists
 * and the log. Separate cases cover argument checking, the arguments' text forms and the fading
 * start-up logo.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Input/Input.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/NoInternetConnectionCanvasArgs.h"
#include "Scripts/Screens/Canvas/Args/WrongArgsException.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Screens/Canvas/NoInternetConnectionCanvas.h"
#include "Scripts/Screens/ScreenSwitcher.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/UiFixture.h"

namespace {

// Template arguments that make three distinct screen types out of one recording class, which is
// needed because the switcher is asked for screens by type.
struct MenuName {
    static constexpr std::string_view value = "Canvas.TestMenu";
};
struct LobbyName {
    static constexpr std::string_view value = "Canvas.TestLobby";
};
struct GameName {
    static constexpr std::string_view value = "Canvas.TestGame";
};
using TestMenu = TestSupport::RecordingCanvas<MenuName>;
using TestLobby = TestSupport::RecordingCanvas<LobbyName>;
using TestGame = TestSupport::RecordingCanvas<GameName>;

// An empty node that serves as the parent the switcher is attached to.
class TestRoot final : public Tolvix::Framework::Nodes::NodeBehaviour<> {};

} // namespace

// The names are registered at file scope, so the unnamed namespace is closed before them and
// reopened after. The short name is the part after the last dot: Canvas.TestMenu appears as
// TestMenu in the stack and the log.
ZUZEZ_TYPE_NAME(TestMenu, "Canvas.TestMenu");
ZUZEZ_TYPE_NAME(TestLobby, "Canvas.TestLobby");
ZUZEZ_TYPE_NAME(TestGame, "Canvas.TestGame");

namespace {

using Canvas::Args::CanvasArgsPtr;
using Screens::ScreenSwitcher;
using Screens::ScreenType;
using Screens::Canvas::NoInternetConnectionCanvas;
using Screens::Canvas::Args::NoInternetConnectionCanvasArgs;

class ScreenSwitcherTest : public TestSupport::UiFixture {
protected:
    // Builds the screens but not the switcher, so a test can add another screen to the holder
    // first. The order of the children matters to the start-up test, whose expected log lists them
    // as Menu, Lobby, no-connection and Game.
    ScreenSwitcherTest() {
        auto& holder = canvas->CreateChild("Screens");
        menu = &holder.CreateChild("Menu").AddComponent<TestMenu>();
        lobby = &holder.CreateChild("Lobby").AddComponent<TestLobby>();
        noInternet = &NoInternetConnectionCanvas::Build(holder);
        game = &holder.CreateChild("Game").AddComponent<TestGame>();
        switcherObject = &holder;
        rootNode = &root->AddComponent<TestRoot>();
    }

    // Call once the holder has its screens. TestMenu is passed as the first screen, and after
    // AttachTo it is already active and on the stack.
    void Start() {
        switcher = &switcherObject->AddComponent<ScreenSwitcher>(ScreenType::Of<TestMenu>());
        switcher->AttachTo(rootNode, std::make_shared<const ScreenSwitcher::Context>());
    }

    // Gives the short names from the oldest entry to the current screen.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (auto& t : switcher->Stack())
            names.emplace_back(t.ShortName());
        return names;
    }

    // A full press and release with a frame after each, so the press is seen in its own frame and
    // the key is up again before the next one.
    void PressBack() {
        backend->Key(Platform::KeyCode::Escape, true);
        StepFrames(1);
        backend->Key(Platform::KeyCode::Escape, false);
        StepFrames(1);
    }

    TestMenu* menu = nullptr;
    TestLobby* lobby = nullptr;
    NoInternetConnectionCanvas* noInternet = nullptr;
    TestGame* game = nullptr;
    Platform::SceneObject* switcherObject = nullptr;
    TestRoot* rootNode = nullptr;
    ScreenSwitcher* switcher = nullptr;
};

TEST_F(ScreenSwitcherTest, StartUpInitialisesEveryScreenAndShowsTheMenuAlone) {
    Start();
    EXPECT_EQ(Stack(), std::vector<std::string>{"TestMenu"});
    // The start-up log below also shows Menu being disactivated, yet no OnDisactivate is recorded:
    // the hook is not run for a screen that was not active.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Init", "OnActivate null"}));
    EXPECT_EQ(lobby->calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(game->calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(switcher->CurrentScreen(), menu);
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(lobby->IsActive());
    EXPECT_FALSE(game->IsActive());
    EXPECT_TRUE(menu->HasContext());
    EXPECT_EQ(switcher->Canvases().size(), 4u);
    // The whole log is compared, so the order counts: the push comes before activation, and the
    // holder's screens are disactivated after the activation line. Switch lines use the type's
    // short name, while the disactivation lines for the test screens use object names such as
    // Menu.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "Switch requested to canvas TestMenu",
                               "Debug Pushed",
                               "Try activate canvas TestMenu",
                               "Try disactivate Menu",
                               "Disactivated Menu",
                               "Try disactivate Lobby",
                               "Disactivated Lobby",
                               "Try disactivate NoInternetConnectionCanvas",
                               "Disactivated NoInternetConnectionCanvas",
                               "Try disactivate Game",
                               "Disactivated Game",
                           }));
}

TEST_F(ScreenSwitcherTest, SwitchingToTheScreenOnShowReactivatesItAndPushesItAgain) {
    Start();
    // The screen is active this time, so unlike at start-up it gets OnDisactivate before its new
    // OnActivate, and the stack grows from one entry to two.
    menu->Switch<TestMenu>(nullptr);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"TestMenu", "TestMenu"}));
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Init", "OnActivate null", "OnDisactivate", "OnActivate null"}));
}

TEST_F(ScreenSwitcherTest, BackKeyGoesToTheTopScreenAndALobbyPopsToTheMenuWithoutArgs) {
    Start();
    // The arguments go to the lobby alone. When the lobby is popped, the menu is activated with
    // null instead of receiving them again.
    menu->Switch<TestLobby>(std::make_shared<Canvas::Args::ShowAdArgs>());
    EXPECT_EQ(lobby->calls.back(), "OnActivate ShowAdArgs");
    PressBack();
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"Init", "OnActivate ShowAdArgs", "Back", "OnDisactivate"}));
    EXPECT_EQ(menu->calls.back(), "OnActivate null");
    EXPECT_EQ(Stack(), std::vector<std::string>{"TestMenu"});
    EXPECT_EQ(switcher->CurrentScreen(), menu);
}

TEST_F(ScreenSwitcherTest, BackKeyOnTheRealMenuQuitsAtAnyDepth) {
    // The real menu as the first screen: menu -> lobby -> menu again, then the back key.
    auto& holder = *switcherObject;
    auto& realMenu = holder.CreateChild("RealMenu").AddComponent<Canvas::MenuCanvas>();
    // Created without a first screen, in which case the switcher opens the real menu. The menu has
    // to be under the holder before this point.
    switcher = &holder.AddComponent<ScreenSwitcher>();
    switcher->AttachTo(rootNode, std::make_shared<const ScreenSwitcher::Context>());
    EXPECT_EQ(switcher->CurrentScreen(), &realMenu);
    realMenu.Switch<TestLobby>(nullptr);
    lobby->Switch<Canvas::MenuCanvas>(nullptr);
    EXPECT_EQ(switcher->Stack().size(), 3u);
    EXPECT_FALSE(Engine().QuitRequested());
    PressBack();
    EXPECT_TRUE(Engine().QuitRequested());
    // Still menu, lobby, menu: the real menu answers the back key by quitting, so nothing is
    // popped even though there are entries to go back to.
    EXPECT_EQ(switcher->Stack().size(), 3u);
}

TEST_F(ScreenSwitcherTest, BackWithOnlyTheCurrentScreenWarnsAndChangesNothing) {
    Start();
    // Start-up may already have logged warnings, so the later check counts one more than this
    // figure.
    auto warnings = log.Lines(Platform::LogLevel::Warning).size();
    // The qualified name bypasses virtual dispatch and runs the base method directly, so the
    // recording override adds no Back entry and the call count stays at Init and OnActivate.
    menu->AbstractCanvas::Back();
    EXPECT_EQ(Stack(), std::vector<std::string>{"TestMenu"});
    EXPECT_TRUE(menu->IsActive());
    EXPECT_EQ(menu->calls.size(), 2u);
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), warnings + 1);
}

TEST_F(ScreenSwitcherTest, SwitchToATypeWithoutAScreenFailsBeforeChangingAnything) {
    Start();
    menu->Switch<TestLobby>(nullptr);
    // No real menu exists under the holder here. The screen is looked up before the stack or the
    // active screen is touched, so after the exception the lobby is still active and on top.
    EXPECT_THROW(switcher->Switch<Canvas::MenuCanvas>(nullptr), System::NullReferenceException);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"TestMenu", "TestLobby"}));
    EXPECT_TRUE(lobby->IsActive());
    EXPECT_EQ(lobby->calls.back(), "OnActivate null");
    EXPECT_EQ(switcher->CurrentScreen(), lobby);
}

TEST_F(ScreenSwitcherTest, DisconnectFromAGameShowsNoConnectionWithItsCallbackAsTheOnlyEntry) {
    Start();
    menu->Switch<TestGame>(nullptr);
    // What the game screen does when the connection drops.
    game->Switch<NoInternetConnectionCanvas>(std::make_shared<NoInternetConnectionCanvasArgs>([this] {
        noInternet->Switch<TestMenu>(std::make_shared<Canvas::Args::ShowAdArgs>());
        noInternet->ClearStack();
    }));
    // Before this the stack is TestMenu, TestGame, NoInternetConnectionCanvas. Clearing drops the
    // first two, so going back can no longer return to the finished game.
    game->ClearStack();
    EXPECT_EQ(Stack(), std::vector<std::string>{"NoInternetConnectionCanvas"});
    EXPECT_TRUE(noInternet->IsActive());

    // With one entry there is nothing to pop, so reaching the menu here depends on the callback.
    PressBack();
    EXPECT_EQ(Stack(), std::vector<std::string>{"TestMenu"});
    EXPECT_EQ(menu->calls.back(), "OnActivate ShowAdArgs");
}

TEST_F(ScreenSwitcherTest, NoConnectionGoBackButtonRunsTheCallback) {
    Start();
    int calls = 0;
    menu->Switch<NoInternetConnectionCanvas>(std::make_shared<NoInternetConnectionCanvasArgs>([&calls] { ++calls; }));
    StepFrames(1);
    auto* button = noInternet->GameObject().GetComponentInChildren<Platform::UI::Button>();
    ASSERT_NE(button, nullptr);
    // The event is raised directly instead of simulating a touch, and it leads to the callback
    // carried by the arguments.
    button->OnClick().Raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenSwitcherTest, NoConnectionVisitedWithoutArgsForgetsAnEarlierCallback) {
    Start();
    int calls = 0;
    // This first visit leaves a callback behind that the second visit, made with null, must not
    // run.
    menu->Switch<NoInternetConnectionCanvas>(std::make_shared<NoInternetConnectionCanvasArgs>([&calls] { ++calls; }));
    noInternet->Switch<TestMenu>(nullptr);
    // A later visit from the menu's online button, without arguments: back pops to the menu.
    menu->Switch<NoInternetConnectionCanvas>(nullptr);
    // With no arguments the name is empty, so the expected line ends in a space.
    EXPECT_EQ(log.Lines()[log.Lines().size() - 1], "Activate NoInternet connection canvas with args ");
    // The stack is menu, no-connection, menu, no-connection at this point, so a plain pop lands on
    // the menu.
    PressBack();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(switcher->CurrentScreen(), menu);
}

TEST_F(ScreenSwitcherTest, NoConnectionLogsTheShortNameOfItsArgs) {
    Start();
    // Unlike a visit without arguments, this passes an object that holds an empty callback, so the
    // log shows a type name. Back must test the callback itself and not just the arguments.
    menu->Switch<NoInternetConnectionCanvas>(std::make_shared<NoInternetConnectionCanvasArgs>(nullptr));
    auto lines = log.Lines();
    EXPECT_EQ(lines.back(), "Activate NoInternet connection canvas with args NoInternetConnectionCanvasArgs");
    // An empty callback goes back like no arguments.
    PressBack();
    EXPECT_EQ(switcher->CurrentScreen(), menu);
}

TEST_F(ScreenSwitcherTest, WrongArgsCheckReturnsTheTypedArgsOrNamesTheExpectedType) {
    Start();
    auto args = std::make_shared<Canvas::Args::GameCanvasArgs>(2, false, false, 100);
    auto checked = Canvas::Args::WrongArgsException::Check<Canvas::Args::GameCanvasArgs>(args);
    // The same object comes back with its concrete type; no copy is made.
    EXPECT_EQ(checked.get(), args.get());
    try {
        Canvas::Args::WrongArgsException::Check<Canvas::Args::GameCanvasArgs>(nullptr);
        // Reached when Check does not throw, so a missing exception fails the test instead of
        // passing unnoticed.
        FAIL();
    } catch (const Canvas::Args::WrongArgsException& e) {
        EXPECT_STREQ(e.what(), "Awaiting type is Canvas.Args.GameCanvasArgs");
    }
    // A non-null object of another argument type is refused just like null.
    EXPECT_THROW(Canvas::Args::WrongArgsException::Check<Canvas::Args::LocalGameStartedArgs>(args),
                 Canvas::Args::WrongArgsException);
}

TEST(CanvasArgsTest, TextForms) {
    // The text leaves out the bet of 500 and writes booleans as True and False. The spelling
    // tranferability belongs to the expected output and has to match letter for letter.
    EXPECT_EQ(Canvas::Args::GameCanvasArgs(3, true, false, 500).ToString(),
              "Params player count: 3, tranferability: True, attack one False");
    Canvas::Args::LocalGameStartedArgs local({}, false, true, true);
    EXPECT_EQ(local.ToString(), "Params tranferability: False, attack one True");
    // The two rule flags are carried over in the same order: transferability false, attack one
    // true.
    EXPECT_EQ(local.GameConfig(), ZuzezCore::Data::GameConfig(false, true, 6, 6));
    EXPECT_EQ(Canvas::Args::ShowAdArgs().ToString(), "Canvas.Args.ShowAdArgs");
}

} // namespace

#include "Platform/UI/Image.h"
#include "Scripts/Screens/Canvas/Menu/HelloScreenLogo.h"

namespace {

// Adds nothing to the shared fixture; it gives the logo test a suite name of its own.
class HelloScreenLogoTest : public TestSupport::UiFixture {};

TEST_F(HelloScreenLogoTest, FadesItsGraphicsAfterTheLogoTimeAndLetsTouchesThrough) {
    auto& logo = Platform::UI::DefaultControls::CreateImage(*canvas, "Logo", Platform::Rendering::Color::White());
    // The logo holds for 1 s and then fades over 0.5 s, so it should be gone at 1.5 s. The checks
    // fall on either side, at 0.9 s and 1.65 s.
    logo.GameObject().AddComponent<Screens::HelloScreenLogo>(Screens::HelloScreenLogo::Params{
        1, 0.5f, Platform::Tweening::Ease::Linear, {Platform::RefOf<Platform::UI::Graphic>(&logo)}});
    StepSeconds(0.9);
    EXPECT_EQ(logo.color, Platform::Rendering::Color::White());
    EXPECT_TRUE(logo.raycastTarget);
    StepSeconds(0.75);
    EXPECT_EQ(logo.color, Platform::Rendering::Color::Clear());
    // Touches pass through because the graphic stops being a raycast target; the object itself
    // stays active.
    EXPECT_FALSE(logo.raycastTarget);
    EXPECT_TRUE(logo.GameObject().ActiveSelf());
}

} // namespace
