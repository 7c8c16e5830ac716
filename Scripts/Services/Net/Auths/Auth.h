#pragma once
// The player's account: logs the app in to the game server on every connection (the stored token, or a new
// guest account), keeps the last account record and passes the server's bets on. The token and the
// password are kept in protected form and never written to the log. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Common/System/TypeName.h"
#include "Framework/Context/AbstractContext.h"
#include "Framework/Nodes/NodeBehaviour.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Ref.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/Config/INetConfig.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Services::Net::Auths {

using AvailableBetsProperty = Platform::Reactive::ReactiveProperty<std::vector<std::int32_t>>;

// The account service's dependencies. The server client is held by a weak handle: once it is destroyed, a use
// of it is a null-reference error, never a reach into freed memory.
struct AuthContext final : Tolvix::Framework::Context::Record<AuthContext> {
    Platform::Ref<INetApi> NetApi;
    std::shared_ptr<Config::INetConfig> NetConfig;
    std::shared_ptr<AvailableBetsProperty> AvailableBets;

    AuthContext(Platform::Ref<INetApi> netApi, std::shared_ptr<Config::INetConfig> netConfig,
                std::shared_ptr<AvailableBetsProperty> availableBets)
        : NetApi(std::move(netApi)), NetConfig(std::move(netConfig)), AvailableBets(std::move(availableBets)) {}
    ZUZEZ_RECORD("Context", NetApi, NetConfig, AvailableBets)
};

class Auth final : public Tolvix::Framework::Nodes::NodeBehaviour<AuthContext>, public IAuth {
public:
    using Context = AuthContext;

    static constexpr const char* KeyId = "id";
    static constexpr const char* KeyUser = "user";
    static constexpr const char* KeyPassword = "password";
    static constexpr const char* KeyToken = "token";

    ZUZEZ_CONTEXTFUL_NAME("Services.Net.Auths.Auth")

    System::Event<void()>& OnAccountUpdated() override { return onAccountUpdated; }
    std::optional<ZuzezNet::LoginResult> LastResult() const override { return lastResult; }
    ZuzezNet::PlayerInfoData PlayerInfo() const override;
    std::string ActiveTokenOrEmpty() const override;
    std::string EmailOrEmpty() const override;
    void Relogin() override;
    void LogoutAndEnterAsGuest() override;
    void RenameLocal(const std::string& newName) override;
    // Completes with the server's answer to the e-mail binding; only a success changes stored values.
    Platform::Tasks::Task<ZuzezNet::SetNewEmailResult> ChangeEmail(const std::string& newEmail,
                                                                   const std::string& newPassword,
                                                                   Platform::Tasks::CancellationToken token) override;
    // Signs in by e-mail. True only once the token granted for this very request has logged in; false when
    // that request is refused or its token is not accepted. Waits without a limit of its own.
    Platform::Tasks::Task<bool> Login(const std::string& email, const std::string& password,
                                      Platform::Tasks::CancellationToken token) override;

    // Asks the server client for the user data; the answer arrives as an account record.
    void RetrieveData();

    // Account records received since start or since the last log-out.
    std::int32_t LoginAmount() const noexcept { return loginAmount; }

protected:
    void ApplyContext(const std::shared_ptr<const AuthContext>& context) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // What a token request sent on the current connection asked for; the server answers them in order.
    enum class TokenRequest { Guest, Logined, Email };
    // One e-mail sign-in: its request, then the token granted for it, then that token's login.
    struct LoginAttempt {
        bool granted = false;
        std::string grantedToken;
        std::optional<bool> outcome;
    };

    void OnConnection();
    void OnTokenGranted(const ZuzezNet::GrantedJWTSuccessData& data);
    void OnTokenRefused(ZuzezNet::LoginResult result);
    void OnLoginSuccess(const ZuzezNet::PlayerInfoData& record);
    void OnLoginFailed();
    void OnAccountRecord(const ZuzezNet::PlayerInfoData& record);
    void RequestGuestToken();
    void SendAuthByJwt(const std::string& token);
    std::optional<TokenRequest> TakeAnsweredRequest();
    bool GrantedTokenIsLoggingIn() const;
    void ReconnectSocket() const;
    std::string GameServerUrl() const;
    static std::string StoredPassword();

    static Platform::Tasks::Task<void> TokenLogin(Platform::Ref<Auth> self, std::string token, bool reconnect,
                                                  Platform::Tasks::CancellationToken lifetime);
    static Platform::Tasks::Task<bool> AwaitLogin(Platform::Ref<Auth> self, std::shared_ptr<LoginAttempt> attempt,
                                                  std::string email, Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<ZuzezNet::SetNewEmailResult>
    AwaitChangeEmail(Platform::Ref<Auth> self, std::shared_ptr<INetApi::SetNewEmailMethod> method, std::string email,
                     std::string password, Platform::Tasks::CancellationToken token);

    std::int32_t loginAmount = 0;
    std::optional<ZuzezNet::PlayerInfoData> _playerInfoData;
    std::optional<ZuzezNet::LoginResult> lastResult;
    System::Event<void()> onAccountUpdated;
    std::vector<System::Subscription> subscriptions;

    std::deque<TokenRequest> pendingTokenRequests;
    std::optional<std::string> lastAuthToken; // of the last AuthByJwt on the current connection
    std::shared_ptr<LoginAttempt> loginAttempt;
};

} // namespace Services::Net::Auths

ZUZEZ_TYPE_NAME(Services::Net::Auths::AvailableBetsProperty, "ReactiveProperty<IReadOnlyList<int>>");
ZUZEZ_TYPE_NAME(Services::Net::Auths::Auth, "Services.Net.Auths.Auth");
