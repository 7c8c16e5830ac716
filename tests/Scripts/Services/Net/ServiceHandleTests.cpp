/*
 * Objects that hold non-owning handles to a service must report a null reference once that service
 * is destroyed. A table pairs each kind of holder with a factory, which builds the holder while a
 * fake net API and a stub account are alive and returns an action that uses it. The test runs each
 * action once before and once after both services are destroyed, and expects the second run to
 * throw with the exact message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Scripts/Features/LeaderBoards/FakeLeaderBoard.h"
#include "Scripts/Features/MoneyBalance/SelfMoney.h"
#include "Scripts/Player/V2/LocalHumanPlayer.h"
#include "Scripts/Player/V2/NetworkMyPlayer.h"
#include "Scripts/Services/Net/Auths/SelfName.h"
#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/StubAuth.h"
#include "ZuzezNet/EmptyData.h"

namespace {

constexpr const char* Destroyed = "The object has been destroyed but you are still trying to access it.";

using ServiceHandleTest = TestSupport::EngineFixture;

// What holds the services, made while they live; its use once they are gone.
struct Holder {
    std::string name;
    // The returned action captures the holder by shared pointer, which keeps the holder alive
    // after the services it refers to are gone.
    std::function<std::function<void()>(Platform::Ref<INetApi>, Platform::Ref<Services::Net::Auths::IAuth>)> make;
};

} // namespace

TEST_F(ServiceHandleTest, AUseAfterTheServerClientOrTheAccountIsDestroyedIsANullReference) {
    using Holders = std::vector<Holder>;
    const Holders holders{
        {"my moves online",
         [](auto api, auto) {
             auto player = std::make_shared<Player::V2::NetworkMyPlayer>(
                 std::make_shared<Player::V2::LocalHumanPlayer>(ZuzezNet::PlayerInfoData(1, "Я", 0, 0, 0, 0)), api);
             return [player] { player->TryPassTurn(); };
         }},
        {"the balance's refresh",
         [](auto api, auto auth) {
             auto money = std::make_shared<Features::MoneyBalance::SelfMoney>(auth, api);
             return [money] { money->RequestUpdate(); };
         }},
        {"a request and its reply",
         [](auto api, auto) {
             auto method = std::make_shared<Services::Net::NetMethods::MessageNetMethod<int, ZuzezNet::EmptyData>>(
                 ZuzezNet::ClientMessageCode::RequestDailyReward, api);
             // A call that ends at once: its wait is cancelled before it starts.
             Platform::Tasks::CancellationTokenSource cancel;
             cancel.Cancel();
             // The task is detached, so nobody looks at its outcome: the null reference has to be
             // thrown while this line runs, not stored in the task.
             return [method, token = cancel.Token()] { method->ExecuteAsync({}, token).Detach(); };
         }},
        {"the own name",
         [](auto api, auto auth) {
             auto name = std::make_shared<Services::Net::Auths::SelfName>(api, auth);
             // The result is discarded here too, so an error that merely rested in it would go
             // unnoticed and the test would fail.
             return [name] { static_cast<void>(name->NameAsync({})); };
         }},
        {"the local leaderboard",
         [](auto, auto auth) {
             auto board = std::make_shared<Features::LeaderBoards::FakeLeaderBoard>(auth);
             return [board] { static_cast<void>(board->UsersAroundAsync(0, 2, {})); };
         }},
    };
    for (const auto& holder : holders) {
        // Optionals let the test end each service at a chosen moment. Every holder gets a fresh
        // pair, so no state carries over.
        auto api = std::make_optional<TestSupport::FakeNetApi>();
        auto auth = std::make_optional<TestSupport::StubAuth>();
        auto use = holder.make(api->Handle(), auth->Handle());
        // Succeeding first shows that the later exception comes from the destruction and not from
        // an action that fails anyway.
        EXPECT_NO_THROW(use()) << holder.name << ": while both live";
        // Both services go, so the action must fail whichever handle it reaches first.
        api.reset();
        auth.reset();
        try {
            use();
            ADD_FAILURE() << holder.name << ": no error";
        } catch (const System::NullReferenceException& e) { EXPECT_STREQ(e.what(), Destroyed) << holder.name; }
    }
}
