/*
 * Runs two HTTP clients against a loopback server and checks how each reports success, HTTP
 * errors, transport failures and, for the engine client, stalls and cancellation. EngineHttpClient
 * is tied to a scene component and turns transport failures into error results, while
 * EasyHttpClient needs no host and lets them fault the task. The tests step the engine until a
 * task completes before they read its result.
 */
#include <gtest/gtest.h>

#include "Platform/Net/NetOptions.h"
#include "Platform/Net/WebRequest.h"
#include "Scripts/Services/Net/HttpClients/EasyHttpClient.h"
#include "Scripts/Services/Net/HttpClients/EngineHttpClient.h"
#include "Scripts/Services/Net/PathJoin.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/StepUntil.h"

namespace {

using Platform::Net::NetOptions;
using Platform::Net::WebRequest;
using Services::Net::EasyHttpClient;
using Services::Net::EngineHttpClient;
using Services::Net::PathJoin;
using Text = Utils::Result<std::string>;
using TestSupport::Net::LoopbackHttpServer;

struct Host : Platform::Component {};

class HttpClientsTest : public TestSupport::EngineFixture {
protected:
    HttpClientsTest() {
        hostObject = &root->CreateChild("ServerClient");
        host = &hostObject->AddComponent<Host>();
    }

    template <class T>
    T Finish(const Platform::Tasks::Task<T>& task) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so compiles only
        // in functions returning void.
        EXPECT_TRUE(TestSupport::Net::StepUntil(Engine(), [&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Gives a success a fixed text, so a comparison with an expected error fails readably instead
    // of dereferencing a null pointer.
    static std::string ErrorText(const Text& result) {
        auto* error = result.As<Text::Error>();
        return error ? System::MessageOf(error->Exception) : "(not an error)";
    }

    LoopbackHttpServer server;
    Platform::SceneObject* hostObject = nullptr;
    Host* host = nullptr;
};

TEST_F(HttpClientsTest, GetsJoinedPathsAsGiven) {
    EngineHttpClient client(*host);
    std::string base = server.Base();
    struct Case {
        std::string url;
        std::string target;
    };
    // A join leaves one slash between parts, whichever side brought it: base + "/" with "UserData"
    // and "42" gives /UserData/42. Absent and empty parts add nothing, and the query arrives as
    // written.
    const Case cases[] = {
        {PathJoin({base, "OnlinePlayersCount"}), "/OnlinePlayersCount"},
        {PathJoin({base + "/", "UserData", "42"}), "/UserData/42"},
        {PathJoin({base, "/SupportedVersions"}), "/SupportedVersions"},
        {PathJoin({base, std::nullopt, "", "AroundUsers?id=5&around=10"}), "/AroundUsers?id=5&around=10"},
    };
    for (const auto& c : cases) {
        auto result = Finish(client.Get(c.url, {}));
        EXPECT_EQ(result, Text::MakeSuccess(c.target)) << c.url;
    }
    auto targets = server.Targets();
    // ASSERT, since the loop below indexes cases by the number of recorded targets.
    ASSERT_EQ(targets.size(), std::size(cases));
    for (std::size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(targets[i], cases[i].target);
}

TEST_F(HttpClientsTest, NotFoundIsAnErrorResultAndAnEmptyOkIsAnEmptySuccess) {
    EngineHttpClient client(*host);
    EXPECT_EQ(ErrorText(Finish(client.Get(server.Base() + "/missing", {}))), "net error is : HTTP/1.1 404 Not Found");
    EXPECT_EQ(Finish(client.Get(server.Base() + "/empty", {})), Text::MakeSuccess(""));
    std::string refused;
    {
        // This server lives only in the block, so nothing listens on its port when the URL is used
        // and the connection fails.
        LoopbackHttpServer gone;
        refused = gone.Base() + "/x";
    }
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the transport message open.
    EXPECT_EQ(ErrorText(Finish(client.Get(refused, {}))).rfind("net error is : ", 0), 0u);
    EXPECT_EQ(ErrorText(Finish(client.Get("ftp://127.0.0.1/x", {}))).rfind("net error is : ", 0), 0u);
}

TEST_F(HttpClientsTest, SilentServerGivesAnErrorAfterTheTimeOutAndNoPileOfTransfers) {
    NetOptions::SetHttpTimeouts(5, 1);
    EngineHttpClient client(*host);
    std::vector<Platform::Tasks::Task<Text>> calls;
    // All four calls start before the first is waited for, so the count below sees them together.
    for (int i = 0; i < 4; ++i)
        calls.push_back(client.Get(server.Base() + "/stall", {}));
    EXPECT_EQ(WebRequest::ActiveTransfers(), 4u);
    for (auto& call : calls)
        EXPECT_EQ(ErrorText(Finish(call)).rfind("net error is : Operation too slow", 0), 0u)
            << ErrorText(call.Result());
    EXPECT_EQ(WebRequest::ActiveTransfers(), 0u);
}

TEST_F(HttpClientsTest, CancellationFailsTheCallWithinAFrameAndFreesTheTransfer) {
    EngineHttpClient client(*host);
    Platform::Tasks::CancellationTokenSource source;
    auto call = client.Get(server.Base() + "/stall", source.Token());
    // Waits until the request has reached the server, so the cancel hits a transfer under way.
    ASSERT_TRUE(TestSupport::Net::StepUntil(Engine(), [&] { return server.Targets().size() == 1; }));
    source.Cancel();
    // Cancel itself frees the transfer, before a frame is stepped; the task is checked one frame
    // later.
    EXPECT_EQ(WebRequest::ActiveTransfers(), 0u);
    StepFrames(1);
    EXPECT_TRUE(call.IsCanceled());

    // A host that goes ends its calls the same way.
    auto orphan = client.Get(server.Base() + "/stall", {});
    Engine().GetScene().Destroy(*hostObject);
    StepFrames(2);
    EXPECT_TRUE(orphan.IsCanceled());
    EXPECT_EQ(WebRequest::ActiveTransfers(), 0u);
    // The task is already cancelled when returned: no frame is stepped in between.
    EXPECT_TRUE(client.Get(server.Base() + "/x", {}).IsCanceled());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

TEST_F(HttpClientsTest, EasyClientNamesTheStatusAndFailsOnTransportErrors) {
    EasyHttpClient client;
    std::string missing = server.Base() + "/missing";
    EXPECT_EQ(ErrorText(Finish(client.Get(missing, {}))), "Exception on: " + missing + " NotFound Not Found");
    EXPECT_EQ(Finish(client.Get(server.Base() + "/a/b", {})), Text::MakeSuccess("/a/b"));
    auto failed = client.Get("ftp://127.0.0.1/", {});
    // Finish would call Result() and throw here, outside EXPECT_THROW, so the wait is written out.
    EXPECT_TRUE(TestSupport::Net::StepUntil(Engine(), [&] { return failed.IsCompleted(); }));
    EXPECT_THROW(failed.Result(), Platform::Net::HttpRequestException);
    EXPECT_THROW(EasyHttpClient(nullptr), System::NullReferenceException);
}

} // namespace
