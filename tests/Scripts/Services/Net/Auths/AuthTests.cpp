/*
 * Checks the account service from the outside, with each test acting as the server. A test opens
 * the connection, grants or refuses tokens and accepts or fails logins, then compares the requests
 * sent, the socket calls, the stored settings and the log. A grant stores id and token; for a
 * guest the login follows on the same connection, while after an e-mail sign-in or a Relogin the
 * service reconnects first. Waiting tasks move on with frames, so tests step frames before they
 * read a result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "AuthFixture.h"
#include "Platform/Storage/ProtectedValues.h"
#include "Scripts/Utils/Util.h"
#include "TestSupport/Unprivileged.h"

using Platform::Storage::Settings;
using Platform::Tasks::CancellationTokenSource;
using Services::Net::Auths::Auth;
using Services::Net::Auths::AuthContext;
using TestSupport::Sent;
using ZuzezNet::LoginResult;
using ZuzezNet::SetNewEmailResult;

namespace {

using AuthTest = TestSupport::AuthFixture;

TEST_F(AuthTest, FirstStartMakesAGuestAndLogsInWithoutAReconnection) {
    Start();
    EXPECT_TRUE(api.sent.empty()); // nothing before the connection
    api.Open();
    ASSERT_EQ(api.sent.size(), 1u);
    const std::string password = api.sent[0].first;
    EXPECT_EQ(api.sent[0].op, "RequestJWTAsGuest");
    ASSERT_EQ(password.size(), 24u);
    // The password is drawn from Util::Chars alone: the search for a character outside that set
    // finds none.
    EXPECT_EQ(password.find_first_not_of(Util::Chars), std::string::npos);
    // The password is already stored while its request is still unanswered. Were it stored after
    // the grant, a stop in between could leave an account on the server whose password nobody has.
    EXPECT_EQ(Protected(Auth::KeyPassword), password);

    api.Grant(7, "tok-guest");
    EXPECT_EQ(api.sent.back(), (Sent{"AuthByJwt", "tok-guest", {}})); // on the same connection, at once
    EXPECT_TRUE(api.socket->calls.empty());
    EXPECT_EQ(Store().GetInt(Auth::KeyId), 7);
    EXPECT_EQ(auth->ActiveTokenOrEmpty(), "tok-guest");
    // A granted token is not yet a login: the result stays empty until the server answers
    // AuthByJwt.
    EXPECT_FALSE(auth->LastResult());

    api.LoginSucceeds(Record(7, "Server Name", 1500));
    EXPECT_EQ(auth->LastResult(), LoginResult::Success);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Store().GetString(Auth::KeyUser), "Server Name");
    EXPECT_EQ(auth->PlayerInfo(), ZuzezNet::PlayerInfoData(7, "Server Name", 3, 1500, 4, 9));
    EXPECT_EQ(auth->LoginAmount(), 1);

    // Neither secret is in the settings file in plain form.
    Store().Save();
    const std::string file = SettingsFile();
    EXPECT_EQ(file.find(password), std::string::npos);
    EXPECT_EQ(file.find("tok-guest"), std::string::npos);
}

TEST_F(AuthTest, AFailedLoginStepOnConnectingIsLoggedAndStaysOutOfTheConnection) {
    Start();
    api.failGuestRequest = true;
    // The failing request throws inside the connection handler. The service has to catch it there,
    // as otherwise it would pass through the code that raises the connection event.
    EXPECT_NO_THROW(api.Open());
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error),
              std::vector<std::string>{
                  "Auth: no login on this connection: System.InvalidOperationException: guest request failed"});
    api.failGuestRequest = false;
    api.Open(); // the next connection tries again
    // Two connections but one recorded request: the attempt that threw left no entry, and the
    // second connection made the guest request afresh.
    EXPECT_EQ(api.Calls("RequestJWTAsGuest").size(), 1u);
}

TEST_F(AuthTest, PlayerInfoBeforeAnyRecordIsTheStoredIdAndNameWithZeros) {
    Start();
    EXPECT_EQ(auth->PlayerInfo(), ZuzezNet::PlayerInfoData(0, "Игрок", 0, 0, 0, 0));
    Store().SetInt(Auth::KeyId, 12);
    // The id is read from the settings at the time of the call, so the change from 0 to 12 shows
    // without any event or new login.
    EXPECT_EQ(auth->PlayerInfo(), ZuzezNet::PlayerInfoData(12, "Игрок", 0, 0, 0, 0));
    EXPECT_EQ(auth->EmailOrEmpty(), "");
    EXPECT_EQ(auth->ActiveTokenOrEmpty(), "");
    // User data can be requested before any login, and the request carries no arguments.
    auth->RetrieveData();
    EXPECT_EQ(api.sent, (std::vector<Sent>{{"RequestUserData", {}, {}}}));
}

TEST_F(AuthTest, LaterStartSendsTheStoredTokenAndNoGuestRequest) {
    Store().SetProtectedString(Auth::KeyToken, "tok-stored");
    Start();
    api.Open();
    EXPECT_EQ(api.sent, (std::vector<Sent>{{"AuthByJwt", "tok-stored", {}}}));
}

// A stored token that cannot be read is no absent one: the account it names is signed in again by id while its
// password reads; otherwise nothing is asked for and nothing stored is replaced, so a later start that reads the
// key has the account back. No new guest is ever made over it. The key file's modes bind as for an ordinary
// user (see AsUnprivileged).
TEST_F(AuthTest, AStoredAccountThatCannotBeReadIsKeptAndNoNewGuestReplacesIt) {
    // The marker makes the text count as a protected value that fails to read. Without it the text
    // would pass for a plain value, which the service accepts and sends as a token.
    const std::string damaged = std::string(Platform::Storage::ProtectedValues::Marker) + "damaged";
    const std::string keyFile = data.File("settings.db.key");
    struct Case {
        std::string name;
        std::function<void()> spoil;
        // passwordReads selects the expected behaviour: a new token request by id, or silence with
        // an error line. keySpoiled marks the cases where the stored values are intact and just
        // the key is wrong, so putting the key back must recover both.
        bool passwordReads, keySpoiled;
    };
    const Case cases[] = {
        {"a damaged token", [&] { Store().SetString(Auth::KeyToken, damaged); }, true, false},
        {"a damaged token and password",
         [&] {
             Store().SetString(Auth::KeyToken, damaged);
             Store().SetString(Auth::KeyPassword, damaged);
         },
         false, false},
        {"a key file of other random bytes",
         [&] { std::ofstream(keyFile, std::ios::binary | std::ios::trunc) << Util::RandomString(32); }, false, true},
        {"a key file that cannot be read", [&] { ::chmod(keyFile.c_str(), 0200); }, false, true},
    };
    Start();
    for (const auto& c : cases) {
        // One service instance runs through all the cases, so each starts by writing the same
        // account again: id 7, tok-kept and pw-kept.
        Store().DeleteAll();
        Store().SetInt(Auth::KeyId, 7);
        Store().SetProtectedString(Auth::KeyToken, "tok-kept");
        Store().SetProtectedString(Auth::KeyPassword, "pw-kept");
        Store().Save();
        std::ifstream in(keyFile, std::ios::binary);
        // Copied before the case spoils the file, to be put back at the end of the key cases.
        const std::string key(std::istreambuf_iterator<char>(in), {});
        c.spoil();
        Store().Save();
        // A new run, whose key is read (or fails to be) as an ordinary user's would.
        TestSupport::AsUnprivileged([&] {
            Settings::Install(std::make_shared<Settings>(data.File("settings.db")));
            // Makes the key be read inside this block. Read later, it would be opened with the
            // test's own rights, and mode 0200 does not stop a root user from reading.
            Store().CanProtect();
        });
        // Taken with GetString, not GetProtectedString: these are the raw stored texts, so the
        // later comparison shows that not even an unreadable value was rewritten.
        const std::string storedToken = Store().GetString(Auth::KeyToken),
                          storedPassword = Store().GetString(Auth::KeyPassword);
        log.Sink().Clear();
        api.sent.clear();
        api.Open();
        api.Open(); // and the next connection alike
        if (c.passwordReads) {
            // Two connections give two equal requests. The damaged token does not stop the
            // sign-in, because id 7 and the readable password are enough to ask for a new one.
            EXPECT_EQ(api.sent, (std::vector<Sent>(2, {"RequestJWTAsLogined", "7", "pw-kept"}))) << c.name;
            api.Grant(7, "tok-again");
            EXPECT_EQ(api.sent.back(), (Sent{"AuthByJwt", "tok-again", {}})) << c.name;
        } else {
            EXPECT_TRUE(api.sent.empty()) << c.name;
            EXPECT_EQ(log.Lines(Platform::LogLevel::Error).back(),
                      "Auth: the stored account cannot be read; it is kept as it is and no new guest account is made")
                << c.name;
            EXPECT_EQ(Store().GetString(Auth::KeyToken), storedToken) << c.name;
            EXPECT_EQ(Store().GetString(Auth::KeyPassword), storedPassword) << c.name;
        }
        const auto& notices = Store().Notices();
        EXPECT_NE(std::find(notices.begin(), notices.end(), Settings::Notice::SecretsUnreadable), notices.end())
            << c.name;
        if (c.keySpoiled) {
            // The real key back: the account was never lost.
            std::filesystem::remove(keyFile);
            // The spoiled file is removed first, because writing over it would keep the mode 0200
            // of the last case and the key would stay unreadable for an ordinary user.
            std::ofstream(keyFile, std::ios::binary) << key;
            ReopenSettings();
            EXPECT_EQ(Protected(Auth::KeyToken), "tok-kept") << c.name;
            EXPECT_EQ(Protected(Auth::KeyPassword), "pw-kept") << c.name;
        }
    }
}

TEST_F(AuthTest, NoGuestIsMadeWhenItsPasswordCannotBeKept) {
    const std::string keyFile = data.File("settings.db.key");
    std::ofstream(keyFile, std::ios::binary) << "not a key";
    // The settings are opened anew after the bad key file is written, so this instance meets it as
    // its key.
    Settings::Install(std::make_shared<Settings>(data.File("settings.db")));
    Start();
    api.Open();
    EXPECT_TRUE(api.sent.empty());
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error).back(),
              "Auth: no guest account is made: its password cannot be kept this session");
    // The fallback text tells an absent password from an empty one: nothing at all was written.
    EXPECT_EQ(Store().GetString(Auth::KeyPassword, "<none>"), "<none>");
}

TEST_F(AuthTest, PlainValuesOfAnEarlierVersionStillLogInAndAreSavedProtected) {
    Store().SetString(Auth::KeyToken, "plain-old-token");
    Store().SetString(Auth::KeyPassword, "plain-old-password");
    Store().SetInt(Auth::KeyId, 5);
    ReopenSettings();
    // Proves that the search can find the plain token in the file. Without this, the checks for
    // its absence at the end would pass even if the file were read wrongly.
    ASSERT_NE(SettingsFile().find("plain-old-token"), std::string::npos);

    Start();
    api.Open();
    api.LoginFails();
    // Both plain values are usable as they stand: the token goes out first, and after its refusal
    // the stored id 5 and password ask for a new one.
    EXPECT_EQ(api.sent, (std::vector<Sent>{{"AuthByJwt", "plain-old-token", {}},
                                           {"RequestJWTAsLogined", "5", "plain-old-password"}}));
    Engine().SetPaused(true); // saves
    const std::string file = SettingsFile();
    EXPECT_EQ(file.find("plain-old-token"), std::string::npos);
    EXPECT_EQ(file.find("plain-old-password"), std::string::npos);
}

TEST_F(AuthTest, RefusedTokenAsksAgainWithTheStoredIdAndPasswordOrAsANewGuest) {
    LoggedInAsGuest();
    const std::string password = Protected(Auth::KeyPassword);
    api.LoginFails();
    // A refused token does not cost the account: with id and password still stored, the service
    // asks for a new token for id 7 instead of making a guest.
    EXPECT_EQ(api.sent, (std::vector<Sent>{{"RequestJWTAsLogined", "7", password}}));

    Store().SetProtectedString(Auth::KeyToken, "");
    api.sent.clear();
    api.LoginFails();
    ASSERT_EQ(api.sent.size(), 1u);
    EXPECT_EQ(api.sent[0].op, "RequestJWTAsGuest");
    // The new guest gets a password of its own, which replaces the stored one as soon as the
    // request is sent, before any grant.
    EXPECT_NE(api.sent[0].first, password);
    EXPECT_EQ(Protected(Auth::KeyPassword), api.sent[0].first);
}

TEST_F(AuthTest, RefusedTokenRequestIsLoggedAndChangesNoStoredValue) {
    LoggedInAsGuest();
    log.Sink().Clear();
    // Refuse answers a token request, whereas LoginFails answers AuthByJwt. Only the latter leads
    // to another request; retrying here would repeat the same wrong password.
    api.Refuse(LoginResult::ErrorWrongPassword);
    EXPECT_EQ(auth->LastResult(), LoginResult::ErrorWrongPassword);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Token exception ErrorWrongPassword"});
    EXPECT_EQ(auth->ActiveTokenOrEmpty(), "tok-guest");
    EXPECT_EQ(Store().GetInt(Auth::KeyId), 7);
    EXPECT_TRUE(api.sent.empty()); // nothing is retried
}

TEST_F(AuthTest, AGrantThatAnswersNoPendingRequestChangesNothing) {
    LoggedInAsGuest();
    // A stray grant leaves the stored account as it is, logs nothing in and reconnects nothing.
    auto strayGrant = [this](std::int32_t id, const char* keptToken, const char* why) {
        api.sent.clear();
        api.socket->calls.clear();
        log.Sink().Clear();
        api.Grant(id, "tok-stray");
        // Gives a deferred login or reconnection two frames to show itself before the checks that
        // there was none.
        StepFrames(2);
        EXPECT_EQ(Store().GetInt(Auth::KeyId), 7) << why;
        EXPECT_EQ(auth->ActiveTokenOrEmpty(), keptToken) << why;
        EXPECT_TRUE(api.sent.empty()) << why;
        EXPECT_TRUE(api.socket->calls.empty()) << why;
        EXPECT_EQ(log.Lines(Platform::LogLevel::Warning),
                  std::vector<std::string>{"Auth: a token grant for id " + std::to_string(id) +
                                           " answers no request, ignored"})
            << why;
    };
    strayGrant(99, "tok-guest", "nothing asked on this connection");

    // Relogin leaves one request pending, and the grant for id 7 uses it up. The next grant, for
    // id 98, therefore finds nothing to answer.
    auth->Relogin();
    api.Grant(7, "tok-guest-2");
    EXPECT_EQ(auth->ActiveTokenOrEmpty(), "tok-guest-2"); // the answer itself is taken
    strayGrant(98, "tok-guest-2", "a second grant for one request");

    auth->Relogin();
    api.Open(); // the request went out on the connection that dropped; its answer cannot come on this one
    strayGrant(97, "tok-guest-2", "asked on an earlier connection");
}

TEST_F(AuthTest, EmailSignInReconnectsAndCompletesFromTheLoginOfItsGrantedToken) {
    LoggedInAsGuest();
    auto login = auth->Login("ann@example.com", "ann-secret", {});
    EXPECT_EQ(api.sent, (std::vector<Sent>{{"RequestJWTAsEmail", "ann@example.com", "ann-secret"}}));
    // LoggedInAsGuest left Success here. Starting a sign-in clears it, so an old result cannot be
    // taken for the new one.
    EXPECT_FALSE(auth->LastResult());

    // The grant reconnects: the new connection's handler logs in with the new token.
    api.Grant(21, "tok-ann");
    EXPECT_EQ(api.socket->calls, (std::vector<std::string>{"Disconnect", "Connect ws://game.test/ws"}));
    // The new token must not go out on the old connection, which is still logged in as the guest.
    EXPECT_EQ(api.Calls("AuthByJwt"), std::vector<Sent>{});
    api.Open();
    EXPECT_EQ(api.sent.back(), (Sent{"AuthByJwt", "tok-ann", {}}));
    StepFrames(3);
    EXPECT_FALSE(login.IsCompleted());

    api.LoginSucceeds(Record(21, "Ann", 5000));
    // The accepted login is noticed by the waiting task on the next frame, not within the event
    // itself.
    EXPECT_FALSE(login.IsCompleted());
    StepFrames(1);
    ASSERT_TRUE(login.IsCompletedSuccessfully());
    EXPECT_TRUE(login.Result());
    EXPECT_EQ(auth->EmailOrEmpty(), "ann@example.com");
    EXPECT_NE(Protected(Auth::KeyPassword), "ann-secret"); // the stored password is not changed

    // The token login itself sends only after that connection has ended and the socket is up again.
    api.sent.clear();
    // The late login waits for two things in turn. The end of the connection alone sends nothing
    // in two frames; once connected is true, the next frame sends the token.
    api.socket->End();
    StepFrames(2);
    EXPECT_TRUE(api.sent.empty());
    api.connected = true;
    StepFrames(1);
    EXPECT_EQ(api.sent, (std::vector<Sent>{{"AuthByJwt", "tok-ann", {}}}));
}

TEST_F(AuthTest, EmailSignInIsNotCompletedByUnrelatedRecordsOrTheOldAccountAfterAReconnection) {
    LoggedInAsGuest();
    // An address stored beforehand shows at the end that a sign-in which never completed did not
    // overwrite it.
    Store().SetString("KeyEmail", "before@example.com");
    CancellationTokenSource cancel;
    auto login = auth->Login("ann@example.com", "ann-secret", cancel.Token());

    api.events.MyUserData.Raise(Record(7, "Guest 7", 120)); // a user-data answer
    StepFrames(2);
    EXPECT_FALSE(login.IsCompleted());

    // The connection drops before the answer; the new one logs the current account in again.
    api.connected = false;
    api.Open();
    EXPECT_EQ(api.sent.back(), (Sent{"AuthByJwt", "tok-guest", {}}));
    api.LoginSucceeds(Record(7, "Guest 7", 120));
    StepFrames(2);
    EXPECT_FALSE(login.IsCompleted());
    // LastResult is Success here while the sign-in is still open, so the sign-in cannot be judged
    // by LastResult: that success belongs to account 7 and its old token.
    EXPECT_EQ(auth->LastResult(), LoginResult::Success);

    // A grant answering another request (the guest token's relogin) is not this sign-in's either.
    api.LoginFails();
    api.Grant(7, "tok-guest-2");
    api.LoginSucceeds(Record(7, "Guest 7", 120));
    StepFrames(2);
    EXPECT_FALSE(login.IsCompleted());

    cancel.Cancel();
    StepFrames(1);
    // Cancelling is what ends the wait here, and the task ends as cancelled, not with false.
    EXPECT_TRUE(login.IsCanceled());
    EXPECT_EQ(auth->EmailOrEmpty(), "before@example.com");
}

TEST_F(AuthTest, EmailSignInEndsWithFalseWhenRefusedOrItsTokenIsNotAccepted) {
    LoggedInAsGuest();
    Store().SetString("KeyEmail", "before@example.com");
    // A sign-in can fail at two points: the server refuses the e-mail and password, or it grants a
    // token and then rejects the login with it. In both cases the task completes normally with
    // false, and the stored address stays.
    auto refused = auth->Login("ann@example.com", "wrong", {});
    api.Refuse(LoginResult::ErrorWrongPassword);
    StepFrames(1);
    ASSERT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(auth->LastResult(), LoginResult::ErrorWrongPassword);

    auto rejected = auth->Login("ann@example.com", "right", {});
    api.Grant(21, "tok-ann");
    api.Open();
    // Rejects the login with the granted token, which api.Open has just sent on the new
    // connection.
    api.LoginFails();
    StepFrames(1);
    ASSERT_TRUE(rejected.IsCompletedSuccessfully());
    EXPECT_FALSE(rejected.Result());
    EXPECT_EQ(auth->EmailOrEmpty(), "before@example.com");
}

TEST_F(AuthTest, LateTokenLoginIsSkippedWhenTheStoredTokenChangedMeanwhile) {
    LoggedInAsGuest();
    auth->Relogin();
    api.Grant(7, "tok-old"); // after a relogin: reconnects, the late AuthByJwt waits for that connection to end
    log.Sink().Clear();
    auth->LogoutAndEnterAsGuest();
    // Each reconnection is a Disconnect and a Connect, so two of them make four calls.
    EXPECT_EQ(api.socket->calls.size(), 4u); // the grant's reconnection, then the log-out's
    api.Open();
    StepFrames(3);
    // Logging out cleared tok-old from the settings. The waiting login compares its token with the
    // stored one before sending and gives up; otherwise it would sign the old account in again
    // over the new guest.
    EXPECT_EQ(api.Calls("AuthByJwt"), std::vector<Sent>{});
    EXPECT_EQ(api.Calls("RequestJWTAsGuest").size(), 1u);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Auth: the stored token has changed, the earlier token is not sent"});
}

TEST_F(AuthTest, LogoutEntersAsANewGuestWhoseGrantLogsInWithoutAnotherReconnection) {
    LoggedInAsGuest();
    Store().SetString("KeyEmail", "ann@example.com");
    const std::string oldPassword = Protected(Auth::KeyPassword);
    auth->LogoutAndEnterAsGuest();
    EXPECT_EQ(auth->ActiveTokenOrEmpty(), "");
    EXPECT_EQ(auth->EmailOrEmpty(), "");
    // The guest login had raised this to 1; logging out starts the count again.
    EXPECT_EQ(auth->LoginAmount(), 0);
    EXPECT_EQ(api.socket->calls, (std::vector<std::string>{"Disconnect", "Connect ws://game.test/ws"}));
    EXPECT_EQ(auth->PlayerInfo().ID().Int(), 7); // until the new account's grant

    api.Open();
    ASSERT_EQ(api.sent.size(), 1u);
    EXPECT_EQ(api.sent[0].op, "RequestJWTAsGuest");
    EXPECT_NE(api.sent[0].first, oldPassword);
    api.Grant(30, "tok-new-guest");
    EXPECT_EQ(api.sent.back(), (Sent{"AuthByJwt", "tok-new-guest", {}}));
    // Still the two calls of the log-out: the guest's grant logs in on the connection that is
    // already open.
    EXPECT_EQ(api.socket->calls.size(), 2u);
    EXPECT_EQ(auth->PlayerInfo().ID().Int(), 30);
}

TEST_F(AuthTest, ChangeEmailStoresOnlyWhatTheServerAccepted) {
    LoggedInAsGuest();
    const std::string guestPassword = Protected(Auth::KeyPassword);
    for (auto answer : {SetNewEmailResult::EmailAlreadyBound, SetNewEmailResult::InvalidPassword}) {
        // The first login already counted one update, so the counter is reset before checking that
        // a refusal raises none.
        updated = 0;
        auto change = auth->ChangeEmail("ann@example.com", "ann-secret", {});
        EXPECT_EQ(api.sent.back(), (Sent{"RequestNewEmail", "ann@example.com", "ann-secret"}));
        api.setNewEmail->Set(answer);
        StepFrames(1);
        ASSERT_TRUE(change.IsCompletedSuccessfully());
        EXPECT_EQ(change.Result(), answer);
        EXPECT_EQ(auth->EmailOrEmpty(), "");
        // The new password was sent but not kept. Storing it before the answer would leave the
        // account with a password the server does not accept.
        EXPECT_EQ(Protected(Auth::KeyPassword), guestPassword);
        EXPECT_EQ(updated, 0);
    }

    auto unanswered = auth->ChangeEmail("ann@example.com", "ann-secret", {});
    // Simulated time, enough for the wait to run out. The task then faults with a timeout, which
    // callers can tell from a refusal, as that is a normal result.
    StepSeconds(10.1);
    EXPECT_TRUE(unanswered.IsFaulted());
    EXPECT_TRUE(System::Holds<System::TimeoutException>(unanswered.Exception()));
    EXPECT_EQ(auth->EmailOrEmpty(), "");

    // The request that timed out does not block a new one.
    auto change = auth->ChangeEmail("ann@example.com", "ann-secret", {});
    api.setNewEmail->Set(SetNewEmailResult::Success);
    StepFrames(1);
    ASSERT_TRUE(change.IsCompletedSuccessfully());
    EXPECT_EQ(change.Result(), SetNewEmailResult::Success);
    EXPECT_EQ(auth->EmailOrEmpty(), "ann@example.com");
    // Unlike an e-mail sign-in, an accepted change replaces the stored password, and the account
    // update is raised once.
    EXPECT_EQ(Protected(Auth::KeyPassword), "ann-secret");
    EXPECT_EQ(updated, 1);
}

TEST_F(AuthTest, BetsOfTheServerGoToTheSharedProperty) {
    Start();
    // Raised without any connection or login: the service listens from the moment it is attached.
    api.events.AvailableBets.Raise(std::vector<std::int32_t>{50, 100, 250});
    EXPECT_EQ(bets->Value(), (std::vector<std::int32_t>{50, 100, 250}));
    EXPECT_EQ(AuthContext(api.Handle(), config, bets).ToString(),
              "Context { NetApi = INetApi, NetConfig = Services.Net.Config.INetConfig, "
              "AvailableBets = ReactiveProperty<IReadOnlyList<int>> }");
}

TEST_F(AuthTest, StoreIsSavedWhenTheGameIsPausedAndWhenTheServiceIsDestroyed) {
    Start();
    api.Open();
    api.Grant(7, "tok-guest");
    // Opens a second Settings on the same file, so it sees what has been saved and not what the
    // running instance still holds in memory. That is why the id reads 0 after the grant and 7
    // after the pause.
    auto storedId = [this] { return Settings(data.File("settings.db")).GetInt(Auth::KeyId); };
    EXPECT_EQ(storedId(), 0);
    Engine().SetPaused(true);
    EXPECT_EQ(storedId(), 7);
    Engine().SetPaused(false);

    auth->Relogin();
    // The grant answers the Relogin, so its id is taken even though it differs from the stored 7.
    // The new value 8 sets the save on destruction apart from the earlier one on pause.
    api.Grant(8, "tok-guest-2");
    Engine().GetScene().Destroy(auth->GameObject());
    // The destruction takes effect with the frame, and the save comes with it.
    StepFrames(1);
    EXPECT_EQ(storedId(), 8);
}

TEST_F(AuthTest, NoLogLineEverHoldsATokenOrAPassword) {
    LoggedInAsGuest();
    // Guest passwords are random, so they have to be read from the settings while they are stored;
    // the fixed secrets are added at the end.
    std::vector<std::string> secrets{"tok-guest", Protected(Auth::KeyPassword)};
    auto login = auth->Login("ann@example.com", "ann-secret", {});
    api.Grant(21, "tok-ann");
    api.Open();
    api.LoginSucceeds(Record(21, "Ann", 5000));
    StepFrames(1);
    auto change = auth->ChangeEmail("ann@example.com", "ann-new-secret", {});
    api.setNewEmail->Set(SetNewEmailResult::Success);
    StepFrames(1);
    api.LoginFails();
    api.Refuse(LoginResult::ErrorWrongPassword);
    auth->LogoutAndEnterAsGuest();
    api.Open();
    // Read after the log-out and the new connection, when the new guest's password has replaced
    // ann-new-secret.
    secrets.push_back(Protected(Auth::KeyPassword));
    api.Grant(30, "tok-new-guest");
    api.LoginSucceeds(Record(30, "Guest 30", 0));
    StepFrames(3);
    // If either task had not succeeded, its secrets might never have passed through the service,
    // and the search below would prove little.
    ASSERT_TRUE(login.IsCompletedSuccessfully() && login.Result());
    ASSERT_TRUE(change.IsCompletedSuccessfully());
    secrets.insert(secrets.end(), {"tok-ann", "ann-secret", "ann-new-secret", "tok-new-guest"});

    // Guards against an empty log, in which no secret could be found either.
    ASSERT_GT(log.Lines().size(), 5u);
    for (const auto& line : log.Lines())
        for (const auto& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

} // namespace

// The account service holds the server client weakly: a use after the client is gone is a clear error.
TEST_F(AuthTest, AServerClientThatIsGoneIsANullReferenceError) {
    // Built by hand instead of with Start, because the reference to the client needs a life token
    // that the test can end.
    auth = &Engine().GetScene().CreateObject("Auth").AddComponent<Auth>();
    auto life = std::make_shared<Platform::LifeToken>();
    auth->AttachTo(&parent, std::make_shared<const AuthContext>(Platform::Ref<INetApi>(&api, life), config, bets));
    auth->RetrieveData();
    EXPECT_EQ(api.sent.size(), 1u);
    // Ends the reference while the fake itself lives on, so its sent list can still be read. The
    // count stays at 1: the call throws before anything is sent.
    life->alive = false;
    EXPECT_THROW(auth->RetrieveData(), System::NullReferenceException);
    EXPECT_EQ(api.sent.size(), 1u);
}
