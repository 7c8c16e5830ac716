// The account service over the real server client and WebSocket transport, against a game server on
// loopback that a script plays: every step checks the exact frames the client sent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Nodes/Node.h"
#include "ScriptedGameServer.h"
#include "Scripts/Services/Net/Auths/Auth.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "Scripts/Utils/Util.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/Net/StepUntil.h"
#include "ZuzezNet/CredentialsData.h"
#include "ZuzezNet/Message.h"

using Platform::Storage::Settings;
using Services::Net::ServerClient;
using Services::Net::Auths::Auth;
using ZuzezNet::Bytes;

namespace {

Bytes Wire(std::uint16_t code, const Bytes& payload = {}) { return ZuzezNet::Message(code, payload).GetBytes(); }
Bytes Wire(ZuzezNet::ClientMessageCode code, const ZuzezNet::AbstractData& data) {
    return ZuzezNet::Message(code, data).GetBytes();
}
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AccountLoopbackTest : public TestSupport::EngineFixture {
protected:
    AccountLoopbackTest() {
        config->gameServer = server.Url();
        http->bodies["http://api.test/OnlinePlayersCount"] = R"({"count": 3})";
    }

    // The app's start: the server client and the account service, wired as the start-up does.
    void StartApp() {
        ServerClient::Params params;
        params.httpClientFactory = [this](ServerClient&) { return http; };
        app = &Engine().GetScene().CreateObject("App");
        client = &app->AddComponent<ServerClient>(std::move(params));
        auth = &app->AddComponent<Auth>();
        client->SetContext(
            std::make_shared<ServerClient::IContext::Const>(
                Platform::Ref<Services::Net::Auths::IAuth>(Platform::RefOf(auth)), toasts, "lost", "connected"),
            config);
        auth->AttachTo(
            &parent, std::make_shared<const Services::Net::Auths::AuthContext>(Platform::RefOf(client), config, bets));
    }
    // Quitting: the objects go, the account saves the store.
    void QuitApp() {
        Engine().GetScene().Destroy(*app);
        StepFrames(1);
        ASSERT_TRUE(Until([this] { return server.OpenConnections() == 0; }));
    }

    // Steps until the server has received `count` frames in all; they are returned from `from` on.
    std::vector<Bytes> AwaitFrames(std::size_t count, std::size_t from) {
        EXPECT_TRUE(Until([&] { return server.ReceivedCount() >= count; }))
            << "frames: " << server.ReceivedCount() << " of " << count;
        auto all = server.Received();
        return std::vector<Bytes>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    void Grant(std::int32_t id, const std::string& token) {
        server.Send(Wire(25, Join(ZuzezNet::IntData(id).GetBytes(), ZuzezNet::StringData(token).GetBytes())));
    }
    void LoginSuccess(std::int32_t id, const std::string& name, std::int32_t balance) {
        server.Send(Wire(30, ZuzezNet::PlayerInfoData(id, name, 2, balance, 3, 8).GetBytes()));
    }
    // While the peer answers, game time barely moves: a loaded machine must not run a request into its
    // game-time timeout before the loopback thread has been scheduled.
    static constexpr double PeerDt = 1e-4;
    bool Until(const std::function<bool()>& condition) {
        return TestSupport::Net::StepUntil(Engine(), condition, TestSupport::Net::GenerousFrames, PeerDt);
    }
    std::string SettingsBytes() {
        std::stringstream bytes;
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream part(data.File("settings.db") + suffix, std::ios::binary);
            bytes << part.rdbuf();
        }
        return bytes.str();
    }

    TestSupport::ScriptedGameServer server;
    std::shared_ptr<TestSupport::FakeNetConfig> config = std::make_shared<TestSupport::FakeNetConfig>();
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<TestSupport::RecordingNotify> toasts = std::make_shared<TestSupport::RecordingNotify>();
    std::shared_ptr<Services::Net::Auths::AvailableBetsProperty> bets =
        std::make_shared<Services::Net::Auths::AvailableBetsProperty>();
    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    Platform::SceneObject* app = nullptr;
    ServerClient* client = nullptr;
    Auth* auth = nullptr;
};

TEST_F(AccountLoopbackTest, GuestThenStoredTokenThenEmailSignInAndChangeThenLogoutToANewGuest) {
    std::vector<std::string> secrets;

    // First start: a guest token is asked for with a fresh password and used on the same connection.
    StartApp();
    auto frames = AwaitFrames(1, 0);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), 2u + 4u + 24u);
    const std::string guestPassword(frames[0].begin() + 6, frames[0].end());
    EXPECT_EQ(guestPassword.find_first_not_of(Util::Chars), std::string::npos);
    EXPECT_EQ(frames[0], Wire(ZuzezNet::ClientMessageCode::RequestJWTAsGuest, ZuzezNet::StringData(guestPassword)));
    Grant(7, "tok-guest-7");
    frames = AwaitFrames(2, 1);
    EXPECT_EQ(frames,
              std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::AuthByJWT, ZuzezNet::StringData("tok-guest-7"))});
    LoginSuccess(7, "Гость 7", 1000);
    ASSERT_TRUE(Until([&] { return auth->LastResult() == ZuzezNet::LoginResult::Success; }));
    EXPECT_EQ(server.Accepted(), 1); // no reconnection
    EXPECT_EQ(auth->PlayerInfo(), ZuzezNet::PlayerInfoData(7, "Гость 7", 2, 1000, 3, 8));
    secrets.insert(secrets.end(), {guestPassword, "tok-guest-7"});
    QuitApp();

    // The settings file holds neither secret in plain form.
    const std::string stored = SettingsBytes();
    EXPECT_EQ(stored.find(guestPassword), std::string::npos);
    EXPECT_EQ(stored.find("tok-guest-7"), std::string::npos);

    // A later start sends the stored token first; a refusal of it asks with the stored id and password.
    Settings::Install(std::make_shared<Settings>(data.File("settings.db")));
    StartApp();
    frames = AwaitFrames(3, 2);
    EXPECT_EQ(frames,
              std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::AuthByJWT, ZuzezNet::StringData("tok-guest-7"))});
    server.Send(Wire(31));
    frames = AwaitFrames(4, 3);
    EXPECT_EQ(frames, std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::RequestJWTAsLogined,
                                              ZuzezNet::UserLoginData("7", guestPassword))});
    Grant(7, "tok-guest-7b");
    frames = AwaitFrames(5, 4);
    // No account record yet in this run: the grant is used on the same connection.
    EXPECT_EQ(frames,
              std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::AuthByJWT, ZuzezNet::StringData("tok-guest-7b"))});
    LoginSuccess(7, "Гость 7", 1000);
    ASSERT_TRUE(Until([&] { return auth->LoginAmount() == 1; }));
    const int connections = server.Accepted();
    secrets.push_back("tok-guest-7b");

    // E-mail sign-in: the grant reconnects; the new connection logs in with the new token.
    auto login = auth->Login("ann@example.com", "ann-secret-1", {});
    frames = AwaitFrames(6, 5);
    EXPECT_EQ(frames, std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::RequestJWTAsEmail,
                                              ZuzezNet::UserLoginByEmailData("ann@example.com", "ann-secret-1"))});
    Grant(21, "tok-ann-21");
    frames = AwaitFrames(7, 6);
    EXPECT_EQ(frames,
              std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::AuthByJWT, ZuzezNet::StringData("tok-ann-21"))});
    EXPECT_EQ(server.Accepted(), connections + 1);
    LoginSuccess(21, "Ann", 5000);
    ASSERT_TRUE(Until([&] { return login.IsCompleted(); }));
    ASSERT_TRUE(login.IsCompletedSuccessfully());
    EXPECT_TRUE(login.Result());
    EXPECT_EQ(auth->EmailOrEmpty(), "ann@example.com");
    secrets.insert(secrets.end(), {"ann-secret-1", "tok-ann-21"});

    // Binding a new e-mail and password.
    auto change = auth->ChangeEmail("ann@example.org", "ann-secret-2", {});
    frames = AwaitFrames(8, 7);
    EXPECT_EQ(frames, std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::RequestNewEmail,
                                              ZuzezNet::ChangeEmailData("ann@example.org", "ann-secret-2"))});
    server.Send(Wire(71, Bytes{0}));
    ASSERT_TRUE(Until([&] { return change.IsCompleted(); }));
    ASSERT_TRUE(change.IsCompletedSuccessfully());
    EXPECT_EQ(change.Result(), ZuzezNet::SetNewEmailResult::Success);
    EXPECT_EQ(auth->EmailOrEmpty(), "ann@example.org");
    secrets.push_back("ann-secret-2");

    // Log-out: a new connection, a new guest whose grant logs in without another reconnection.
    const int beforeLogout = server.Accepted();
    auth->LogoutAndEnterAsGuest();
    frames = AwaitFrames(9, 8);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), 2u + 4u + 24u);
    const std::string newPassword(frames[0].begin() + 6, frames[0].end());
    EXPECT_NE(newPassword, guestPassword);
    EXPECT_EQ(frames[0], Wire(ZuzezNet::ClientMessageCode::RequestJWTAsGuest, ZuzezNet::StringData(newPassword)));
    EXPECT_EQ(server.Accepted(), beforeLogout + 1);
    Grant(30, "tok-guest-30");
    frames = AwaitFrames(10, 9);
    EXPECT_EQ(frames,
              std::vector<Bytes>{Wire(ZuzezNet::ClientMessageCode::AuthByJWT, ZuzezNet::StringData("tok-guest-30"))});
    LoginSuccess(30, "Гость 30", 0);
    ASSERT_TRUE(Until([&] { return auth->PlayerInfo().Name().String() == "Гость 30"; }));
    EXPECT_EQ(server.Accepted(), beforeLogout + 1);
    EXPECT_EQ(auth->EmailOrEmpty(), "");
    secrets.insert(secrets.end(), {newPassword, "tok-guest-30"});
    QuitApp();

    const std::string finalStore = SettingsBytes();
    for (const auto& line : log.Lines())
        for (const auto& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const auto& secret : secrets)
        EXPECT_EQ(finalStore.find(secret), std::string::npos) << secret;
}

} // namespace
