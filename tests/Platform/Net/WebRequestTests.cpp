/*
 * Runs real HTTP and HTTPS requests from the client against a server on the loopback interface and
 * checks what the caller sees as well as what went over the wire. A test sends a request, steps
 * engine frames until its task completes, then reads the outcome from the request object, or from
 * the server's record of what it received. Outcomes are reported through Result() and Error(),
 * while the task itself ends successfully even for a 404 and is canceled only through its token.
 * Settings made through NetOptions are static, so a test sets them before it sends the requests
 * that depend on them.
 */
#include <boost/beast/core/string.hpp>
#include <gtest/gtest.h>

#include "Platform/Net/HttpClient.h"
#include "Platform/Net/NetOptions.h"
#include "Platform/Net/WebRequest.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/LoopbackHttpServer.h"
#include "TestSupport/Net/StepUntil.h"
#include "TestSupport/Net/TestCertificates.h"

namespace {

using Platform::Net::NetOptions;
using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;
using TestSupport::Net::LoopbackHttpServer;

class WebRequestTest : public TestSupport::EngineFixture {
protected:
    // Steps the engine between checks, since a request makes its progress known over frames. A
    // plain blocking wait here would never see a task complete.
    bool Wait(const std::function<bool()>& condition) { return TestSupport::Net::StepUntil(Engine(), condition); }

    // Googletest builds a new fixture for each test, so the server's lists start empty and tests
    // may count from zero, as in Requests().at(0).
    LoopbackHttpServer server;
};

TEST_F(WebRequestTest, OutcomesByStatus) {
    // One request and all that it must report afterwards. The text and the error are separate
    // because a failed status can still bring a body.
    struct Case {
        std::string path;
        WebRequestResult result;
        long code;
        std::string text;
        std::string error;
    };
    // The server answers with the request target as the body, which shows that the query and the
    // doubled slashes were sent unchanged. An empty body with status 200 is still a success, and
    // the 404 keeps its page text while Error() holds the status line.
    const Case cases[] = {
        {"/hello/world?a=1&b=2", WebRequestResult::Success, 200, "/hello/world?a=1&b=2", ""},
        {"//double//slash", WebRequestResult::Success, 200, "//double//slash", ""},
        {"/empty", WebRequestResult::Success, 200, "", ""},
        {"/missing", WebRequestResult::ProtocolError, 404, "no such page", "HTTP/1.1 404 Not Found"},
    };
    for (const auto& c : cases) {
        WebRequest request(server.Base() + c.path);
        auto task = request.SendWebRequest();
        EXPECT_FALSE(task.IsCompleted()) << "a request never completes inside the call";
        ASSERT_TRUE(Wait([&] { return task.IsCompleted(); })) << c.path;
        // Holds for the 404 row too: a bad status fails the request's Result(), not its task.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(request.Result(), c.result) << c.path;
        EXPECT_EQ(request.ResponseCode(), c.code) << c.path;
        EXPECT_EQ(request.Text(), c.text) << c.path;
        EXPECT_EQ(request.Error(), c.error) << c.path;
    }
    // The count is shared by all requests, so a transfer left behind by one of the rows would show
    // up here.
    EXPECT_EQ(WebRequest::ActiveTransfers(), 0u);
}

TEST_F(WebRequestTest, TransportFailuresAreConnectionErrors) {
    std::string refused;
    {
        // The server lives only for this block. Once it is destroyed nobody listens on its port,
        // and the URL copied out of it gets a refused connection.
        LoopbackHttpServer gone;
        refused = gone.Base() + "/x";
    }
    // Schemes other than http and https end in the same way as a refused connection:
    // SendWebRequest() does not throw, and the failure comes with the completed task.
    for (const std::string& url : {refused, std::string("ftp://127.0.0.1/file"), std::string("file:///etc/passwd")}) {
        WebRequest request(url);
        auto task = request.SendWebRequest();
        ASSERT_TRUE(Wait([&] { return task.IsCompleted(); })) << url;
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError) << url;
        EXPECT_FALSE(request.Error().empty()) << url;
        EXPECT_TRUE(request.Text().empty()) << url;
    }
}

// A /stall request gets no answer, so the timeout is what has to end it. Both sides are then
// checked for leftovers: the client's transfer count and the server's open connections.
TEST_F(WebRequestTest, SilentServerTimesOutAndFreesItsTransfers) {
    NetOptions::SetHttpTimeouts(5, 1);
    // No capacity is reserved, so the vector may reallocate while earlier requests are in flight.
    // A WebRequest must therefore stay valid when it is moved after sending.
    std::vector<WebRequest> requests;
    std::vector<Platform::Tasks::Task<void>> tasks;
    for (int i = 0; i < 3; ++i) {
        requests.emplace_back(server.Base() + "/stall/" + std::to_string(i));
        tasks.push_back(requests.back().SendWebRequest());
    }
    // Read before any frame is stepped: a transfer counts from the moment SendWebRequest()
    // returns.
    EXPECT_EQ(WebRequest::ActiveTransfers(), 3u);
    ASSERT_TRUE(Wait([&] { return std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsCompleted(); }); }));
    for (auto& r : requests) {
        EXPECT_EQ(r.Result(), WebRequestResult::ConnectionError);
        EXPECT_NE(r.Error().find("too slow"), std::string::npos) << r.Error();
    }
    EXPECT_EQ(WebRequest::ActiveTransfers(), 0u);
    // The server notices the closed sockets in its own time, so this is waited for and not
    // compared at once.
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 0; }));
}

TEST_F(WebRequestTest, CancellationFreesTheTransferAtOnceAndFailsOnTheNextFrame) {
    Platform::Tasks::CancellationTokenSource source;
    WebRequest request(server.Base() + "/stall");
    auto task = request.SendWebRequest(source.Token());
    // Waits until the server has read the request, so that the cancellation hits a transfer that
    // is truly under way and not one still connecting.
    ASSERT_TRUE(Wait([&] { return server.Targets().size() == 1; }));
    source.Cancel();
    // Cancel() releases the transfer inside the call, with no frame in between.
    EXPECT_EQ(WebRequest::ActiveTransfers(), 0u);
    // Exactly one frame and no Wait(), because the test fixes when the task ends: on the first
    // frame after the cancellation.
    StepFrames(1);
    EXPECT_TRUE(task.IsCanceled());
    ASSERT_TRUE(Wait([&] { return server.OpenConnections() == 0; }));
}

// Tries both sides of the limit with the same body of 65536 bytes. A cap of 65535 makes it a data
// error, and a cap of 65536 lets it through whole, so the limit is inclusive.
TEST_F(WebRequestTest, BodyOverTheCapIsADataError) {
    NetOptions::SetHttpMaxResponseBytes(LoopbackHttpServer::BigBytes - 1);
    WebRequest request(server.Base() + "/big");
    auto task = request.SendWebRequest();
    ASSERT_TRUE(Wait([&] { return task.IsCompleted(); }));
    EXPECT_EQ(request.Result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(request.Error(), "The response is larger than 65535 bytes.");

    // The new cap applies to the next request, without any restart of the client.
    NetOptions::SetHttpMaxResponseBytes(LoopbackHttpServer::BigBytes);
    WebRequest fits(server.Base() + "/big");
    auto second = fits.SendWebRequest();
    ASSERT_TRUE(Wait([&] { return second.IsCompleted(); }));
    EXPECT_EQ(fits.Result(), WebRequestResult::Success);
    EXPECT_EQ(fits.Text().size(), LoopbackHttpServer::BigBytes);
}

TEST_F(WebRequestTest, HttpsVerifiesTheServerAgainstTheTrustStore) {
    auto certs = TestSupport::Net::TestCertificates::Make(data.Path());
    LoopbackHttpServer secure(&certs);
    // Returns the request through a shared pointer so that its result can be read after the call.
    // The check inside is an EXPECT because googletest's ASSERT macros need a function that
    // returns void.
    auto get = [&](const std::string& url) {
        auto request = std::make_shared<WebRequest>(url);
        auto task = request->SendWebRequest();
        EXPECT_TRUE(Wait([&] { return task.IsCompleted(); })) << url;
        return request;
    };
    auto untrusted = get(secure.Base() + "/x");
    EXPECT_EQ(untrusted->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();

    // An extra CA is not enough by itself. This one does not vouch for the server, so the request
    // must still fail.
    NetOptions::SetExtraCaFile(certs.otherCaFile);
    EXPECT_EQ(get(secure.Base() + "/x")->Result(), WebRequestResult::ConnectionError);

    NetOptions::SetExtraCaFile(certs.caFile);
    // The certificate has to match the host in the URL, so it is tried by address and by name.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto trusted = get(secure.Base(host) + "/secure/path");
        EXPECT_EQ(trusted->Result(), WebRequestResult::Success) << host << " " << trusted->Error();
        EXPECT_EQ(trusted->Text(), "/secure/path") << host;
    }
}

// HttpClient differs from WebRequest in how it fails: a 404 is an ordinary response to inspect,
// while a transport failure is an exception thrown from the task's Result().
TEST_F(WebRequestTest, HttpClientGivesStatusAndPhraseAndThrowsOnTransportFailure) {
    Platform::Net::HttpClient client;
    auto missing = client.GetAsync(server.Base() + "/missing");
    ASSERT_TRUE(Wait([&] { return missing.IsCompleted(); }));
    EXPECT_EQ(missing.Result().StatusCode, 404);
    EXPECT_EQ(missing.Result().ReasonPhrase, "Not Found");
    EXPECT_FALSE(missing.Result().IsSuccessStatusCode());
    EXPECT_EQ(Platform::Net::HttpStatusCodeName(404), "NotFound");
    // A code without a name of its own comes back as its digits.
    EXPECT_EQ(Platform::Net::HttpStatusCodeName(299), "299");

    auto bad = client.GetAsync("ftp://127.0.0.1/");
    ASSERT_TRUE(Wait([&] { return bad.IsCompleted(); }));
    EXPECT_THROW(bad.Result(), Platform::Net::HttpRequestException);
}

} // namespace

namespace {

// Checks the exact bytes the server read, since a form that is escaped differently can decode to
// other values.
TEST_F(WebRequestTest, APostSendsItsFormAndHeadersByteForByte) {
    Platform::Net::WebForm form;
    // The plus must become %2B, because a bare plus in a form body is read as a space. The slash
    // and the equals signs are escaped as well.
    form.AddField("data", "ab+/c==");
    // A name outside ASCII is escaped byte by byte from its UTF-8 form, so three letters give six
    // escapes. The space in the value becomes %20, not a plus.
    form.AddField("имя", "a b&c");
    auto request = WebRequest::Post(server.Base() + "/upload", form);
    request.SetRequestHeader("token", "t-1");
    request.SetRequestHeader("Token", "t-2"); // names are case-blind: the last value stands
    // A header with an empty value is still sent. Field() tells the two apart: an empty string
    // here, "<absent>" for a header that never came.
    request.SetRequestHeader("X-Empty", "");
    EXPECT_EQ(request.Method(), "POST");
    auto task = request.SendWebRequest();
    ASSERT_TRUE(Wait([&] { return task.IsCompleted(); }));
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/upload");
    EXPECT_EQ(r.body, "data=ab%2B%2Fc%3D%3D&%D0%B8%D0%BC%D1%8F=a%20b%26c");
    EXPECT_EQ(r.Field("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.Field("Content-Length"), std::to_string(r.body.size()));
    EXPECT_EQ(r.Field("token"), "t-2");
    EXPECT_EQ(r.Field("X-Empty"), "");
    // The body goes out without first asking the server for a 100 Continue.
    EXPECT_EQ(r.Field("Expect"), "<absent>");
    // Field() gives a single value and could hide a duplicate, so the fields are counted by name,
    // ignoring case.
    int tokens = 0;
    for (const auto& [name, value] : r.fields)
        tokens += boost::beast::iequals(name, "token") ? 1 : 0;
    EXPECT_EQ(tokens, 1);
}

// A bad header is refused when it is set, not when the request is sent. A line break would end the
// field and begin another, and an empty name or one with a space or colon is no valid field name.
TEST_F(WebRequestTest, HeadersCannotSmuggleLinesAndAreFixedOnceSent) {
    auto request = WebRequest::Get(server.Base() + "/x");
    EXPECT_THROW(request.SetRequestHeader("token", "a\r\nX-Evil: 1"), System::ArgumentException);
    EXPECT_THROW(request.SetRequestHeader("bad name", "v"), System::ArgumentException);
    EXPECT_THROW(request.SetRequestHeader("", "v"), System::ArgumentException);
    EXPECT_THROW(request.SetRequestHeader("a:b", "v"), System::ArgumentException);
    auto task = request.SendWebRequest();
    // Once the request is sent its headers are closed, so a late change throws and is not silently
    // lost.
    EXPECT_THROW(request.SetRequestHeader("token", "late"), System::InvalidOperationException);
    ASSERT_TRUE(Wait([&] { return task.IsCompleted(); }));
    EXPECT_EQ(server.Requests().at(0).method, "GET");
    // The refused calls left nothing in the request, which could still be sent normally.
    EXPECT_EQ(server.Requests().at(0).Field("X-Evil"), "<absent>");
}

} // namespace

namespace {

// A request made over https never follows a redirect to http; one carrying a credential follows only redirects to
// https, wherever it started. A refused redirect reaches nobody and says why.
TEST_F(WebRequestTest, RedirectsNeverTakeARequestOffHttpsOrACredentialIntoTheClear) {
    auto certs = TestSupport::Net::TestCertificates::Make(data.Path());
    NetOptions::SetExtraCaFile(certs.caFile);
    LoopbackHttpServer secure(&certs);
    // Both servers offer the same three redirects, so a difference between rows comes from where
    // the request started and what it carries.
    for (auto* origin : {&secure, &server}) {
        origin->SetRedirect("/to-plain-302", 302, server.Base() + "/landed");
        origin->SetRedirect("/to-plain-307", 307, server.Base() + "/landed");
        origin->SetRedirect("/to-secure", 302, secure.Base() + "/landed");
    }
    const std::string fromHttps = "a request made over https is never sent on in the clear";
    const std::string withCredential = "a request carrying credentials follows only redirects to https";
    struct Case {
        LoopbackHttpServer* origin;
        std::string path;
        bool post, credential;
        LoopbackHttpServer* landsOn; // null: refused
        std::string why;
    };
    // A 307 asks for the method and body to be repeated, which a 302 does not, so both are tried.
    // Where both rules forbid the redirect, as in the second and third rows, the reason given is
    // the one about https.
    const Case cases[] = {
        {&secure, "/to-plain-302", false, false, nullptr, fromHttps},
        {&secure, "/to-plain-302", true, true, nullptr, fromHttps},
        {&secure, "/to-plain-307", true, true, nullptr, fromHttps},
        {&secure, "/to-plain-307", false, false, nullptr, fromHttps},
        {&secure, "/to-secure", true, true, &secure, ""},
        {&server, "/to-plain-302", false, false, &server, ""},
        {&server, "/to-plain-307", true, true, nullptr, withCredential},
        {&server, "/to-plain-302", false, true, nullptr, withCredential},
        {&server, "/to-secure", true, true, &secure, ""},
    };
    for (const auto& c : cases) {
        const std::string url = c.origin->Base() + c.path;
        const std::string label = url + (c.post ? " POST" : " GET") + (c.credential ? " with a token" : "");
        // Counts the hits on /landed so far. The servers are shared by all rows, so it is called
        // before and after each request and the difference is that request's own landing.
        const auto landedBefore = [&](LoopbackHttpServer& s) {
            auto targets = s.Targets();
            return std::count(targets.begin(), targets.end(), "/landed");
        };
        const auto plainBefore = landedBefore(server), secureBefore = landedBefore(secure);
        Platform::Net::WebForm form;
        form.AddField("data", "avatar");
        WebRequest request = c.post ? WebRequest::Post(url, form) : WebRequest::Get(url);
        // SetCredentialHeader() is what marks the request as carrying a credential; the header
        // name alone is not what the test relies on.
        if (c.credential) request.SetCredentialHeader("token", "secret-token");
        auto task = request.SendWebRequest();
        ASSERT_TRUE(Wait([&] { return task.IsCompleted(); })) << label;
        // Both servers are checked in every row, so a refused redirect must add no hit on either
        // one.
        EXPECT_EQ(landedBefore(server) - plainBefore, c.landsOn == &server ? 1 : 0) << label;
        EXPECT_EQ(landedBefore(secure) - secureBefore, c.landsOn == &secure ? 1 : 0) << label;
        if (c.landsOn) {
            EXPECT_EQ(request.Result(), WebRequestResult::Success) << label << ": " << request.Error();
            EXPECT_EQ(request.Text(), "/landed") << label;
            // A redirect that is followed to https keeps the credential.
            if (c.credential) { EXPECT_EQ(c.landsOn->Requests().back().Field("token"), "secret-token") << label; }
        } else {
            EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError) << label;
            EXPECT_EQ(request.Error(), "The redirect to " + server.Base() + "/landed was not followed: " + c.why)
                << label;
        }
    }
}

} // namespace
