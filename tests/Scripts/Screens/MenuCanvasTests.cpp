/*
 * Exercises the main menu against scripted network, login, popup and ad fakes.
 * MenuCanvasTest::Build wires a server client used for the version query, a checker over that
 * client and a menu over both, then activates the menu, so a test body starts with the screen
 * already on show. Tests raise buttons or network events, step frames or seconds, and read the
 * menu's widgets, the switches list and the fakes' records. Several cases depend on whether a
 * delay runs on game time or real time, which they tell apart by raising the time scale.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Application.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Screens/Canvas/Args/GameCanvasArgs.h"
#include "Scripts/Screens/Canvas/Menu/MenuCanvas.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "Scripts/UI/Popups/RateUsPopup.h"
#include "TestSupport/FakeAds.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeMoneyFlow.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/FakeSelfMoney.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/ScriptedNetApi.h"
#include "TestSupport/StubAuth.h"
#include "TestSupport/UiFixture.h"

using Canvas::MenuCanvas;
namespace Tasks = Platform::Tasks;

namespace {

// Never answers; only the caller's token ends a query.
class SilentHttpClient final : public Services::Net::IHttpClient {
public:
    // Hands over to a static coroutine that takes the token by value, so the pending wait holds
    // its own token and does not refer to this object.
    Tasks::Task<Utils::Result<std::string>> Get(std::string, Tasks::CancellationToken ct) override {
        return Wait(std::move(ct));
    }

private:
    static Tasks::Task<Utils::Result<std::string>> Wait(Tasks::CancellationToken ct) {
        auto never = [] { return false; };
        co_await Tasks::WaitUntil(never, std::move(ct));
        co_return Utils::Result<std::string>::MakeSuccess("[]");
    }
};

// Returns an already completed task, so a caller that awaits the popup is not held up by it.
class RecordingErrorPopup final : public UI::Popups::IPopupWithArgs<std::string> {
public:
    std::vector<std::string> messages;
    Tasks::Task<void> Show(std::string message, Tasks::CancellationToken) override {
        messages.push_back(std::move(message));
        return Tasks::Task<void>::CompletedTask();
    }
};

class MenuCanvasTest : public TestSupport::UiFixture {
protected:
    // Runs after the member initializers, so the default http fake already exists and every test
    // starts with an active menu.
    MenuCanvasTest() { Build(http); }

    // Can be called again within a test: client, menu, ads and requests then refer to the new
    // objects, while auth, net, toast and the popups are shared with the menu built earlier.
    void Build(std::shared_ptr<Services::Net::IHttpClient> httpClient) {
        // A server client for the version query alone; the menu's own requests go to the scripted one.
        Services::Net::ServerClient::Params server;
        server.webSocketFactory = [this](Services::Net::ServerClient&) { return socket; };
        // The client is captured by value, so the factory shares ownership and can be called after
        // Build has returned.
        server.httpClientFactory = [httpClient](Services::Net::ServerClient&) { return httpClient; };
        client = &Engine().GetScene().CreateObject("Server").AddComponent<Services::Net::ServerClient>(server);
        client->SetContext(
            std::make_shared<Services::Net::ServerClient::IContext::Const>(
                Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife), nullptr, std::nullopt, std::nullopt),
            std::make_shared<TestSupport::FakeNetConfig>());
        StepFrames(1);
        checker.AttachTo(parent, std::make_shared<const Net::SupportedVersionChecker::Context>(client));
        // The default reply is a JSON list holding the running application's own version, so the
        // version check passes unless a test replaces or clears it.
        http->bodies["http://api.test/SupportedVersions"] = "[\"" + Platform::Application::Version() + "\"]";

        menu = &MenuCanvas::Build(*canvas);
        ads = &root->AddComponent<TestSupport::FakeAdManager>();
        menu->SetContext(std::make_shared<const MenuCanvas::Context>(
            auth.Handle(), net.Handle(), daily, leaders, errors, &avatars,
            std::make_shared<const UI::Money::MoneyHeapWithText::Context>(money), &flow, &toast, update, &checker,
            ads));
        menu->AttachTo(parent, std::make_shared<const Canvas::AbstractCanvas::Context>());
        menu->Init();
        // Subscribed before Activate, so a screen request made during activation would be recorded
        // too.
        requests =
            menu->ScreenRequested().Subscribe([this](Screens::ScreenType type, const Canvas::AbstractCanvas::ArgsPtr&) {
                switches.emplace_back(type.ShortName());
            });
        menu->Activate(nullptr);
    }
    void ClickMultiplayer() { menu->Scene().multiplayerButton->onClick.Raise(); }
    bool MultiplayerInteractable() { return menu->Scene().multiplayerButton->Interactable(); }
    // The id and name are set before the event is raised, so its handlers find the new account.
    // The frame that follows lets the menu show it before a test looks.
    void LogIn(std::int32_t id, const std::string& name) {
        auth.id = id;
        auth.name = name;
        auth.OnAccountUpdated().Raise();
        StepFrames(1);
    }

    Tolvix::Framework::Nodes::NodeBehaviour<>* parent =
        &root->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
    std::shared_ptr<TestSupport::FakeWebSocket> socket = std::make_shared<TestSupport::FakeWebSocket>();
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<Platform::LifeToken> authLife = std::make_shared<Platform::LifeToken>();
    Services::Net::ServerClient* client = nullptr;
    Net::SupportedVersionChecker checker;
    TestSupport::ScriptedNetApi net;
    TestSupport::StubAuth auth;
    TestSupport::FakeAvatarLoader avatars;
    TestSupport::FakeMoneyFlow flow;
    TestSupport::RecordingNotifyPopup toast;
    std::shared_ptr<TestSupport::FakePopup> daily = std::make_shared<TestSupport::FakePopup>();
    std::shared_ptr<TestSupport::FakePopup> leaders = std::make_shared<TestSupport::FakePopup>();
    std::shared_ptr<TestSupport::FakePopup> update = std::make_shared<TestSupport::FakePopup>();
    std::shared_ptr<RecordingErrorPopup> errors = std::make_shared<RecordingErrorPopup>();
    std::shared_ptr<TestSupport::FakeSelfMoney> money = std::make_shared<TestSupport::FakeSelfMoney>();
    TestSupport::FakeAdManager* ads = nullptr;
    MenuCanvas* menu = nullptr;
    std::vector<std::string> switches;
    System::Subscription requests;
};

TEST_F(MenuCanvasTest, EachActivationAsksForUserDataAndTheOnlineCountOneSecondOfGameTimeLater) {
    // At scale 5 the 0.18 s step gives 0.9 s of game time, just short of the second; the extra
    // 0.04 s brings it to 1.1 s and the requests go out.
    Engine().SetTimeScale(5);
    StepSeconds(0.18); // 0.9 s of game time
    EXPECT_TRUE(net.calls.empty());
    StepSeconds(0.04);
    EXPECT_EQ(net.calls, (std::vector<std::string>{"RequestUserData", "RequestCountOfOnlinePlayers"}));
    // Leaving before the second does not cancel them.
    menu->Disactivate();
    menu->Activate(nullptr);
    menu->Disactivate();
    // 0.3 s is 1.5 s of game time, enough for the request from the second activation to go out
    // although the menu was left at once. With the one from the first activation that makes two.
    StepSeconds(0.3);
    EXPECT_EQ(net.Count("RequestUserData"), 2);
}

TEST_F(MenuCanvasTest, TheOnlineCountShowsThreeHundredSeventySixMoreWithoutCountingAsALogin) {
    // Nothing known yet: a dash by a grey dot, not the green "online" one.
    EXPECT_EQ(menu->Scene().onlineDot->color, MenuCanvas::OnlineUnknownColor);
    // The event alone does not change the text: the dash is still there right after it, and the
    // number appears a frame later as 0 + 376.
    net.events.OnlinePlayersCount.Raise(0);
    EXPECT_EQ(menu->Scene().onlineCount->text, "—");
    StepFrames(1);
    EXPECT_EQ(menu->Scene().onlineCount->text, "376");
    EXPECT_EQ(menu->Scene().onlineDot->color, MenuCanvas::OnlineKnownColor);
    // 2147483600 plus 376 does not fit in a signed 32-bit integer, which has room for 47 more, so
    // the shown count stops at 2147483647.
    net.events.OnlinePlayersCount.Raise(2147483600);
    StepFrames(1);
    EXPECT_EQ(menu->Scene().onlineCount->text, "2147483647");
    EXPECT_FALSE(menu->LoginSuccess());
}

TEST_F(MenuCanvasTest, AnAccountUpdateShowsThePlayerAndSetsTheLoginFlag) {
    EXPECT_EQ(menu->Scene().playerInfo->playerName->text, "Гость"); // before any login
    EXPECT_EQ(menu->Scene().playerInfo->level->text, "");
    // Set before the login, so the heap's value can be checked together with the name, level and
    // avatar request.
    money->amount.SetValue(4200);
    LogIn(17, "Оля");
    EXPECT_TRUE(menu->LoginSuccess());
    EXPECT_EQ(menu->Scene().playerInfo->playerName->text, "Оля");
    EXPECT_EQ(menu->Scene().playerInfo->level->text, "Уровень 0");
    EXPECT_EQ(avatars.requested, std::vector<std::int32_t>{17});
    EXPECT_EQ(menu->Scene().moneyHeapWithText->CurrentValue(), 4200);
}

TEST_F(MenuCanvasTest, DisconnectedTheOnlineButtonOpensTheNoConnectionScreenAtOnce) {
    // With no connection the click goes straight to the screen request. No version query is sent
    // and the button is usable again without a frame being stepped.
    net.connected = false;
    ClickMultiplayer();
    EXPECT_EQ(switches, std::vector<std::string>{"NoInternetConnectionCanvas"});
    EXPECT_TRUE(MultiplayerInteractable());
    EXPECT_EQ(std::count(http->urls.begin(), http->urls.end(), "http://api.test/SupportedVersions"), 0);
}

TEST_F(MenuCanvasTest, TheOnlineButtonFollowsTheLoginFlagAndTheVersion) {
    // The version would pass here, so the toast comes from the missing login alone. Later clicks
    // in this test log in first and then vary the version reply.
    ClickMultiplayer();
    EXPECT_EQ(toast.messages, std::vector<std::string>{"Ошибка авторизации"});
    EXPECT_TRUE(MultiplayerInteractable());
    LogIn(3, "Игрок");
    ClickMultiplayer();
    EXPECT_EQ(switches, std::vector<std::string>{"MultiplayerLobbyCanvas"});
    // A valid list without the running version opens the update popup and requests no screen, so
    // the switch count stays at the one from the lobby.
    http->bodies["http://api.test/SupportedVersions"] = "[\"0.0.0-old\"]";
    ClickMultiplayer();
    EXPECT_EQ(update->shows, 1);
    EXPECT_EQ(switches.size(), 1u);
    // A failed query is the no-connection screen.
    http->bodies.clear();
    ClickMultiplayer();
    EXPECT_EQ(switches.back(), "NoInternetConnectionCanvas");
    EXPECT_TRUE(MultiplayerInteractable());
}

TEST_F(MenuCanvasTest, AVersionQueryThatNeverAnswersGivesUpAfterThreeSecondsOfRealTime) {
    // A second menu over a server that never answers.
    auto silent = std::make_shared<SilentHttpClient>();
    switches.clear();
    // Has to come before LogIn, because the new menu needs the account update to set its login
    // flag; without that the click would end in the login toast and send no query.
    Build(silent);
    LogIn(3, "Игрок");
    // Separates real time from game time: 2.9 s here is 14.5 s of game time, so a limit on the
    // game clock would have run out long before the first check.
    Engine().SetTimeScale(5);
    ClickMultiplayer();
    // The button stays disabled while the query is pending, so it cannot be pressed again, and is
    // enabled once the wait is given up.
    EXPECT_FALSE(MultiplayerInteractable());
    StepSeconds(2.9);
    EXPECT_TRUE(switches.empty());
    EXPECT_FALSE(MultiplayerInteractable());
    StepSeconds(0.2);
    EXPECT_EQ(switches, std::vector<std::string>{"NoInternetConnectionCanvas"});
    EXPECT_TRUE(MultiplayerInteractable());
}

TEST_F(MenuCanvasTest, ComingBackFromAGameShowsAnInterstitialAndMayAskForARating) {
    auto& rate = RateUsPopup::Build(*canvas);
    StepFrames(1);
    Platform::Storage::Settings::Instance().SetInt(RateUsPopup::CountKey, 3);
    // An activation without arguments comes first, to show that the interstitial depends on
    // ShowAdArgs and not on activation alone.
    menu->Activate(nullptr);
    EXPECT_EQ(ads->interstitial->shows, 0);
    menu->Activate(std::make_shared<const Canvas::Args::ShowAdArgs>());
    EXPECT_EQ(ads->interstitial->shows, 1);
    // The rating popup is checked after a further frame, whereas the interstitial is already
    // counted when Activate returns.
    StepFrames(1);
    EXPECT_TRUE(rate.GameObject().GetComponent<UI::Popups::BasePopup>()->Shown());
}

TEST_F(MenuCanvasTest, APopupButtonThatTimesOutShowsTheNoInternetMessage) {
    // The popup does not open at once, so the wait has to expire within the 10.1 s stepped below
    // and the error message takes its place.
    leaders->opensAtOnce = false;
    menu->Scene().showLeaderBoardButton->onClick.Raise();
    StepSeconds(10.1);
    EXPECT_EQ(errors->messages, std::vector<std::string>{"Отсутствует подключение\nк интернету"});
    daily->opensAtOnce = true;
    menu->Scene().showDailyRewardButton->onClick.Raise();
    StepFrames(1);
    EXPECT_EQ(daily->shows, 1);
    // Still the single message from the leaderboard: a popup that opens in time adds none.
    EXPECT_EQ(errors->messages.size(), 1u);
}

} // namespace
