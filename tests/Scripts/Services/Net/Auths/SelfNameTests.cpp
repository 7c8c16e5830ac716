/*
 * Checks reading and changing the player's own name through SelfName, on top of a logged-in guest.
 * A rename goes out as a request, the test answers it through the handler that SelfName registered
 * with the fake client, and the task completes on the next frame. Success changes the name held by
 * the account service and reports one analytics event; a refusal or a timeout leaves both alone.
 */
#include <gtest/gtest.h>

#include "AuthFixture.h"
#include "Platform/Services/Analytics.h"
#include "Scripts/Services/Analytics/GameStatistics.h"
#include "Scripts/Services/Net/Auths/SelfName.h"

using Services::Net::Auths::SelfName;
using ZuzezNet::SetNewNameResult;

namespace {

class SelfNameTest : public TestSupport::AuthFixture {
protected:
    // The recording SDKs are put in place before GameStatistics is created and before the login.
    // SelfName comes after the login because it needs auth, which is null until then. Events from
    // the start are dropped last, so tests count their own.
    SelfNameTest() {
        Platform::Services::AnalyticsServices::Analytics() = analytics;
        Platform::Services::AnalyticsServices::Attribution() =
            std::make_shared<Platform::Services::RecordingAttributionSdk>();
        Engine().GetScene().CreateObject("Analytics").AddComponent<GameStatistics>();
        LoggedInAsGuest();
        selfName.emplace(api.Handle(), Platform::RefOf(auth));
        analytics->events.clear();
    }
    void Answer(SetNewNameResult result) {
        // Delivers the result as a one-byte payload. The lookup with at throws if no handler is
        // registered for this message.
        api.subscribers.at(ZuzezNet::ServerMessageCode::SetNewNameResult)(
            ZuzezNet::Message(70, ZuzezNet::Bytes{static_cast<std::uint8_t>(result)}));
    }

    // Initialised before the constructor body runs, which already hands it to the analytics
    // services.
    std::shared_ptr<Platform::Services::RecordingAnalyticsSdk> analytics =
        std::make_shared<Platform::Services::RecordingAnalyticsSdk>();
    std::optional<SelfName> selfName;
};

TEST_F(SelfNameTest, AcceptedRenameIsReportedAndStoredUntilTheNextRecord) {
    auto name = selfName->NameAsync({});
    ASSERT_TRUE(name.IsCompletedSuccessfully());
    EXPECT_EQ(name.Result(), "Guest 7");
    EXPECT_TRUE(api.requests.empty()); // reading sends nothing

    auto rename = selfName->RenameAsync("Ann", {});
    ASSERT_EQ(api.requests.size(), 1u);
    EXPECT_EQ(api.requests[0].code, ZuzezNet::ClientMessageCode::RequestNewName);
    EXPECT_EQ(api.requests[0].payload, ZuzezNet::StringData("Ann").GetBytes());
    Answer(SetNewNameResult::Success);
    StepFrames(1);
    ASSERT_TRUE(rename.IsCompletedSuccessfully());
    EXPECT_EQ(rename.Result(), SetNewNameResult::Success);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "profile_edited");
    EXPECT_EQ(selfName->NameAsync({}).Result(), "Ann");
    EXPECT_EQ(auth->PlayerInfo().Name().String(), "Ann");

    // The accepted name holds only until the server sends a record, whose name then wins.
    api.LoginSucceeds(Record(7, "Server Says", 100));
    EXPECT_EQ(selfName->NameAsync({}).Result(), "Server Says");
}

TEST_F(SelfNameTest, RefusedOrUnansweredRenameKeepsTheNameAndSendsNoEvent) {
    for (auto refusal : {SetNewNameResult::NameAlreadyExists, SetNewNameResult::NameNotValid}) {
        auto rename = selfName->RenameAsync("Taken", {});
        Answer(refusal);
        StepFrames(1);
        ASSERT_TRUE(rename.IsCompletedSuccessfully());
        EXPECT_EQ(rename.Result(), refusal);
    }
    auto unanswered = selfName->RenameAsync("Taken", {});
    StepSeconds(10.1);
    EXPECT_TRUE(System::Holds<System::TimeoutException>(unanswered.Exception()));
    // The new name is not shown in advance: after two refusals and a timeout the old one is still
    // there, with nothing to undo.
    EXPECT_EQ(auth->PlayerInfo().Name().String(), "Guest 7");
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(SelfNameTest, ASecondOneOnTheSameServerClientIsRefused) {
    try {
        // The fixture's own SelfName already holds the subscription for this message, so the
        // constructor throws. A second handler would leave it unclear which rename an answer
        // belongs to.
        SelfName second(api.Handle(), Platform::RefOf(auth));
        FAIL() << "a second rename binding was accepted";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()), "Already subscribed on SetNewNameResult");
    }
}

} // namespace
