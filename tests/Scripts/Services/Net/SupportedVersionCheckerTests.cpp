/*
 * Checks that a version check passes only when the server's list holds the application's own
 * version exactly, and how it ends when the query fails or stays unanswered. The fixture puts a
 * ServerClient with a chosen HTTP client into the scene and attaches the checker to it; a test
 * then calls Passed and reads the returned task. The fake HTTP client answers from a map of bodies
 * keyed by address, so a body has to be set before the call that needs it. Build comes before
 * Passed, since a checker with no context throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Context/EmptyContext.h"
#include "Framework/Exceptions/NoContextException.h"
#include "Framework/Nodes/Node.h"
#include "Platform/Core/Application.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Services/Net/ServerClient.h"
#include "Scripts/Services/Net/SupportedVersionChecker.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/StubAuth.h"

using Net::SupportedVersionChecker;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;
using Services::Net::ServerClient;

namespace {

// Never answers; only the caller's token ends a query.
class SilentHttpClient final : public Services::Net::IHttpClient {
public:
    Task<Utils::Result<std::string>> Get(std::string, CancellationToken ct) override { return Wait(std::move(ct)); }

private:
    static Task<Utils::Result<std::string>> Wait(CancellationToken ct) {
        auto never = [] { return false; };
        // The condition never holds, so the wait ends by cancellation alone and the line after it
        // is not reached; that line just gives the coroutine a result to return.
        co_await Platform::Tasks::WaitUntil(never, std::move(ct));
        co_return Utils::Result<std::string>::MakeSuccess("[]");
    }
};

class SupportedVersionCheckerTest : public TestSupport::EngineFixture {
protected:
    void Build(std::shared_ptr<Services::Net::IHttpClient> httpClient) {
        ServerClient::Params params;
        params.webSocketFactory = [this](ServerClient&) { return socket; };
        params.httpClientFactory = [httpClient](ServerClient&) { return httpClient; };
        client = &Engine().GetScene().CreateObject("Server").AddComponent<ServerClient>(std::move(params));
        client->SetContext(context, config);
        // The client has its context and one frame to run in before the checker is attached to it.
        StepFrames(1);
        checker.AttachTo(&parent, std::make_shared<const SupportedVersionChecker::Context>(client));
    }

    Tolvix::Framework::Nodes::Node<Tolvix::Framework::Context::EmptyContext> parent;
    SupportedVersionChecker checker;
    std::shared_ptr<TestSupport::FakeWebSocket> socket = std::make_shared<TestSupport::FakeWebSocket>();
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    std::shared_ptr<TestSupport::FakeNetConfig> config = std::make_shared<TestSupport::FakeNetConfig>();
    TestSupport::StubAuth auth;
    // The Ref inside context pairs the raw address of auth with this token, so both are declared
    // above context and are initialised before it.
    std::shared_ptr<Platform::LifeToken> authLife = std::make_shared<Platform::LifeToken>();
    std::shared_ptr<ServerClient::IContext> context = std::make_shared<ServerClient::IContext::Const>(
        Platform::Ref<Services::Net::Auths::IAuth>(&auth, authLife), nullptr, std::nullopt, std::nullopt);
    ServerClient* client = nullptr;
};

TEST_F(SupportedVersionCheckerTest, OnlyAnExactEntryOfTheAppVersionPasses) {
    Build(http);
    const std::string v = Platform::Application::Version();
    // The near misses differ from the version by a single character (a space after, a space
    // before, a leading v), so a comparison that trims or searches for a part of the text would
    // fail here.
    const struct {
        std::string body;
        bool passed;
    } cases[] = {
        {"[\"0.0.1\", \"" + v + "\"]", true},
        {"[\"" + v + "\"]", true},
        {"[\"0.0.1\"]", false},
        {"[\"" + v + " \"]", false},
        {"[\" " + v + "\"]", false},
        {"[\"v" + v + "\"]", false},
        {"[]", false},
    };
    for (const auto& c : cases) {
        http->bodies["http://api.test/SupportedVersions"] = c.body;
        // Without this a version line left by the case before could satisfy the log check below.
        log.Sink().Clear();
        auto passed = checker.Passed({});
        // The fake answers without waiting, so the task is complete on return and no frame is
        // stepped.
        ASSERT_TRUE(passed.IsCompletedSuccessfully()) << c.body;
        EXPECT_EQ(passed.Result(), c.passed) << c.body;
        EXPECT_EQ(log.Lines().back(), "My version is " + v);
    }
}

TEST_F(SupportedVersionCheckerTest, AFailedQueryFailsTheCheckInsteadOfAnsweringFalse) {
    Build(http); // no body for the address: the client's error result
    auto missing = checker.Passed({});
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_EQ(System::MessageOf(missing.Exception()), "net error is : HTTP/1.1 404 Not Found");

    // Valid JSON of the wrong shape faults the task as well; it is not read as an empty list.
    http->bodies["http://api.test/SupportedVersions"] = "{\"versions\": []}";
    auto notAnArray = checker.Passed({});
    EXPECT_TRUE(notAnArray.IsFaulted());
}

TEST_F(SupportedVersionCheckerTest, TheCallersThreeSecondLimitEndsAnUnansweredCheck) {
    Build(std::make_shared<SilentHttpClient>());
    Platform::Tasks::CancellationTokenSource limit;
    limit.CancelAfter(3);
    auto passed = checker.Passed(limit.Token());
    // 2.9 s stays under the limit of 3 s; the further 0.2 s makes 3.1 s and passes it.
    StepSeconds(2.9);
    EXPECT_FALSE(passed.IsCompleted());
    StepSeconds(0.2);
    EXPECT_TRUE(passed.IsCanceled());
}

TEST(SupportedVersionCheckerContext, IsRequiredAndPrintsTheServerClientByType) {
    SupportedVersionChecker checker;
    EXPECT_THROW((void)checker.Passed({}), Tolvix::Framework::Exceptions::NoContextException);
    // A null client prints as nothing, which leaves two spaces before the closing brace.
    EXPECT_EQ(SupportedVersionChecker::Context(nullptr).ToString(), "Context { ServerClient =  }");
    EXPECT_FALSE(SupportedVersionChecker::IsDebug);
}

} // namespace
