#include "Scripts/Services/Net/Auths/Auth.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/Settings.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Services/Net/NetApiExtensions.h"
#include "Scripts/Services/Net/Sockets/WebSocketExtensions.h"
#include "Scripts/Utils/Util.h"
#include "ZuzezNet/CredentialsData.h"

namespace Services::Net::Auths {

namespace {

using DataDrivenDevelopment::Framework::Data::EnsureNotNull;
using Platform::Storage::Settings;

constexpr const char* KeyEmail = "KeyEmail";
constexpr const char* DefaultName = "Игрок";
constexpr std::size_t GuestPasswordLength = 24;

Settings& Store() { return Settings::Instance(); }

} // namespace

void Auth::ApplyContext(const std::shared_ptr<const AuthContext>& context) {
    INetApi& api = *EnsureNotNull(EnsureNotNull(context)->NetApi.Get());
    subscriptions.push_back(
        api.GrantedJWTException().Subscribe([this](ZuzezNet::LoginResult r) { OnTokenRefused(r); }));
    subscriptions.push_back(
        api.GrantedJWTSuccess().Subscribe([this](const ZuzezNet::GrantedJWTSuccessData& d) { OnTokenGranted(d); }));
    subscriptions.push_back(
        api.LoginSuccess().Subscribe([this](const ZuzezNet::PlayerInfoData& record) { OnLoginSuccess(record); }));
    subscriptions.push_back(api.LoginFailed().Subscribe([this] { OnLoginFailed(); }));
    subscriptions.push_back(
        api.MyUserData().Subscribe([this](const ZuzezNet::PlayerInfoData& record) { OnAccountRecord(record); }));
    subscriptions.push_back(api.AvailableBets().Subscribe(
        [this](const std::vector<std::int32_t>& bets) { EnsureNotNull(Ctx().AvailableBets)->SetValue(bets); }));
    Platform::Debug::Log(fmt::format("Auth: stored user {0}", Store().GetString(KeyUser, DefaultName)));
    subscriptions.push_back(api.ConnectionToServer().Subscribe([this] { OnConnection(); }));
}

void Auth::OnApplicationPause(bool paused) {
    if (paused) Store().Save();
}

void Auth::OnDestroy() {
    subscriptions.clear();
    if (loginAttempt && !loginAttempt->outcome) loginAttempt->outcome = false;
    Store().Save();
}

// --- stored values ---

ZuzezNet::PlayerInfoData Auth::PlayerInfo() const {
    const auto& r = _playerInfoData;
    return ZuzezNet::PlayerInfoData(Store().GetInt(KeyId, 0), Store().GetString(KeyUser, DefaultName),
                                    r ? r->Level().Int() : 0, r ? r->Balance().Int() : 0, r ? r->WinCount().Int() : 0,
                                    r ? r->PlayedCount().Int() : 0);
}

std::string Auth::ActiveTokenOrEmpty() const { return Store().GetProtectedString(KeyToken).value_or(std::string()); }

std::string Auth::StoredPassword() { return Store().GetProtectedString(KeyPassword).value_or(std::string()); }

std::string Auth::EmailOrEmpty() const { return Store().GetString(KeyEmail, std::string()); }

void Auth::RenameLocal(const std::string& newName) { Store().SetString(KeyUser, newName); }

// --- the login steps ---

void Auth::OnConnection() {
    // Answers to requests of an earlier connection never arrive on this one.
    pendingTokenRequests.clear();
    lastAuthToken.reset();
    // Raised from the connection's state change: a failure here (a failing secure source) stops this login
    // with its error in the log instead of unwinding into the transport.
    try {
        const std::string token = ActiveTokenOrEmpty();
        // Without a readable token: a new guest, or the stored account again when its token cannot be read.
        if (token.empty())
            Relogin();
        else
            SendAuthByJwt(token);
    } catch (...) {
        Platform::Debug::LogError("Auth: no login on this connection: " + System::ToStringOf(std::current_exception()));
    }
}

void Auth::RequestGuestToken() {
    // Drawn before anything is stored or sent: a failing secure source stops the flow here.
    const std::string password = Util::RandomString(GuestPasswordLength);
    if (!Store().SetProtectedString(KeyPassword, password)) {
        Platform::Debug::LogError("Auth: no guest account is made: its password cannot be kept this session");
        return;
    }
    pendingTokenRequests.push_back(TokenRequest::Guest);
    Ctx().NetApi->RequestJWTAsGuest(password);
}

void Auth::Relogin() {
    if (ActiveTokenOrEmpty().empty()) {
        if (!Store().IsUnreadableSecret(KeyToken)) {
            RequestGuestToken();
            return;
        }
        // A stored token that cannot be read (damaged, made under another key, or its key file unreadable)
        // still names an account: with a readable password it signs in again by id; without one nothing is
        // asked for, so no new guest replaces what a later start might still read.
        if (StoredPassword().empty() || Store().GetInt(KeyId, 0) == 0) {
            Platform::Debug::LogError(
                "Auth: the stored account cannot be read; it is kept as it is and no new guest account is made");
            return;
        }
        Platform::Debug::LogWarning("Auth: the stored token cannot be read; signing in again with the stored account");
    }
    pendingTokenRequests.push_back(TokenRequest::Logined);
    Ctx().NetApi->RequestJWTAsLogined(Store().GetInt(KeyId, 0), StoredPassword());
}

void Auth::SendAuthByJwt(const std::string& token) {
    lastAuthToken = token;
    Ctx().NetApi->AuthByJwt(token);
}

std::optional<Auth::TokenRequest> Auth::TakeAnsweredRequest() {
    if (pendingTokenRequests.empty()) return std::nullopt;
    auto answered = pendingTokenRequests.front();
    pendingTokenRequests.pop_front();
    return answered;
}

bool Auth::GrantedTokenIsLoggingIn() const {
    return loginAttempt && loginAttempt->granted && !loginAttempt->outcome &&
           lastAuthToken == loginAttempt->grantedToken;
}

void Auth::OnTokenGranted(const ZuzezNet::GrantedJWTSuccessData& data) {
    const auto answered = TakeAnsweredRequest();
    // A grant nobody asked for on this connection (stray or forged) must not replace the stored account.
    if (!answered) {
        Platform::Debug::LogWarning(
            fmt::format("Auth: a token grant for id {0} answers no request, ignored", data.Id().Int()));
        return;
    }
    Platform::Debug::Log(fmt::format("Auth: token granted for id {0}", data.Id().Int()));
    Store().SetProtectedString(KeyToken, data.Token().String());
    Store().SetInt(KeyId, data.Id().Int());
    if (answered == TokenRequest::Email && loginAttempt && !loginAttempt->granted && !loginAttempt->outcome) {
        loginAttempt->granted = true;
        loginAttempt->grantedToken = data.Token().String();
    }
    TokenLogin(Platform::RefOf(this), ActiveTokenOrEmpty(), loginAmount >= 1, DestroyCancellationToken()).Detach();
}

Platform::Tasks::Task<void> Auth::TokenLogin(Platform::Ref<Auth> self, std::string token, bool reconnect,
                                             Platform::Tasks::CancellationToken lifetime) {
    if (reconnect) {
        // Over the auto-reconnecting socket this ends only when the connection it opened has ended; that
        // connection's opening already logs in through the connection handler.
        co_await ::Net::Sockets::WebSocketExtensions::Reconnect(EnsureNotNull(self->Ctx().NetApi->WebSocket()),
                                                                self->GameServerUrl());
        if (!self) co_return;
    }
    auto connected = [self] { return !self || self->Ctx().NetApi->Connected(); };
    co_await Platform::Tasks::WaitUntil(connected, lifetime);
    if (!self) co_return;
    // A log-out (or another grant) meanwhile: logging in with the old token would bring the old account back.
    if (self->ActiveTokenOrEmpty() != token) {
        Platform::Debug::Log("Auth: the stored token has changed, the earlier token is not sent");
        co_return;
    }
    self->SendAuthByJwt(token);
}

void Auth::OnTokenRefused(ZuzezNet::LoginResult result) {
    const auto answered = TakeAnsweredRequest();
    Platform::Debug::Log("Token exception " + System::ToString(result));
    lastResult = result;
    if (answered == TokenRequest::Email && loginAttempt && !loginAttempt->granted && !loginAttempt->outcome)
        loginAttempt->outcome = false;
}

void Auth::OnLoginSuccess(const ZuzezNet::PlayerInfoData& record) {
    const bool signedIn = GrantedTokenIsLoggingIn();
    OnAccountRecord(record);
    if (signedIn) loginAttempt->outcome = true;
}

void Auth::OnLoginFailed() {
    if (GrantedTokenIsLoggingIn()) loginAttempt->outcome = false;
    Relogin();
}

void Auth::OnAccountRecord(const ZuzezNet::PlayerInfoData& record) {
    ++loginAmount;
    lastResult = ZuzezNet::LoginResult::Success;
    Store().SetString(KeyUser, record.Name().String());
    _playerInfoData = record;
    onAccountUpdated.Raise();
}

void Auth::RetrieveData() { Ctx().NetApi->RequestUserData(); }

// --- account changes ---

Platform::Tasks::Task<bool> Auth::Login(const std::string& email, const std::string& password,
                                        Platform::Tasks::CancellationToken token) {
    lastResult.reset();
    if (loginAttempt && !loginAttempt->outcome) loginAttempt->outcome = false; // a newer sign-in replaces it
    loginAttempt = std::make_shared<LoginAttempt>();
    pendingTokenRequests.push_back(TokenRequest::Email);
    NetApiExtensions::RequestAndForget(*Ctx().NetApi, ZuzezNet::ClientMessageCode::RequestJWTAsEmail,
                                       std::make_shared<const ZuzezNet::UserLoginByEmailData>(email, password));
    return AwaitLogin(Platform::RefOf(this), loginAttempt, email, std::move(token));
}

Platform::Tasks::Task<bool> Auth::AwaitLogin(Platform::Ref<Auth> self, std::shared_ptr<LoginAttempt> attempt,
                                             std::string email, Platform::Tasks::CancellationToken token) {
    auto answered = [attempt] { return attempt->outcome.has_value(); };
    co_await Platform::Tasks::WaitUntil(answered, std::move(token));
    const bool success = *attempt->outcome && self;
    if (success) Store().SetString(KeyEmail, email);
    co_return success;
}

Platform::Tasks::Task<ZuzezNet::SetNewEmailResult> Auth::ChangeEmail(const std::string& newEmail,
                                                                     const std::string& newPassword,
                                                                     Platform::Tasks::CancellationToken token) {
    return AwaitChangeEmail(Platform::RefOf(this), EnsureNotNull(Ctx().NetApi->SetNewEmail()), newEmail, newPassword,
                            std::move(token));
}

Platform::Tasks::Task<ZuzezNet::SetNewEmailResult>
Auth::AwaitChangeEmail(Platform::Ref<Auth> self, std::shared_ptr<INetApi::SetNewEmailMethod> method, std::string email,
                       std::string password, Platform::Tasks::CancellationToken token) {
    const auto result = co_await method->ExecuteAsync(ZuzezNet::ChangeEmailData(email, password), std::move(token));
    if (result == ZuzezNet::SetNewEmailResult::Success) {
        // The server has bound them: keep them even when the account service is gone meanwhile.
        Store().SetString(KeyEmail, email);
        Store().SetProtectedString(KeyPassword, password);
        if (self) self->onAccountUpdated.Raise();
    }
    co_return result;
}

void Auth::LogoutAndEnterAsGuest() {
    Store().SetProtectedString(KeyToken, std::string());
    Store().SetString(KeyEmail, std::string());
    loginAmount = 0;
    ReconnectSocket();
}

void Auth::ReconnectSocket() const {
    ::Net::Sockets::WebSocketExtensions::Reconnect(EnsureNotNull(Ctx().NetApi->WebSocket()), GameServerUrl()).Detach();
}

std::string Auth::GameServerUrl() const {
    auto url = EnsureNotNull(Ctx().NetConfig)->GameServerIp();
    return *EnsureNotNull(std::move(url), "The game server address is not set");
}

} // namespace Services::Net::Auths
