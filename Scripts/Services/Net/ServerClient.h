/*
 * Presents the socket connection and the HTTP API as one INetApi object. Received bytes go to a
 * ServerMessageDispatch, which owns the events that the accessors return; the HTTP queries raise
 * events of the same set or complete a task. Outgoing messages pass through Request to the socket.
 * SetContext has to supply the configuration and the context no later than the frame after Start,
 * when the first connect uses them.
 */
#pragma once
// The app's one client of the game server and the HTTP API. A scene component: at its start it builds the
// connection (kept up by reconnecting), the HTTP client and the e-mail net method, connects one frame later
// and polls the online count. Every loop it runs holds its destruction token and a weak handle to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Services/Net/Auths/IAuth.h"
#include "Scripts/Services/Net/Config/INetConfig.h"
#include "Scripts/Services/Net/HttpClients/IHttpClient.h"
#include "Scripts/Services/Net/INetApi.h"
#include "Scripts/Services/Net/NetMethods/MessageNetMethod.h"
#include "Scripts/Services/Net/ServerClientJsonData.h"
#include "Scripts/Services/Net/ServerMessageDispatch.h"
#include "Scripts/Services/Net/Sockets/IWebSocket.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace Services::Net {

class ServerClient final : public Platform::Component, public INetApi {
public:
    using OnlinePlayersCountData = Services::Net::OnlinePlayersCountData;
    using AdRewardSizeData = Services::Net::AdRewardSizeData;
    using PlayerJsonData = Services::Net::PlayerJsonData;

    // What the start-up gives the server client.
    class IContext {
    public:
        // Only declared here: it derives from IContext, which is still incomplete at this point,
        // so its definition follows after ServerClient.
        class Const;

        virtual ~IContext() = default;
        // Null when absent or destroyed.
        virtual Auths::IAuth* Auth() const = 0;
        virtual UI::Popups::INotifyPopup* NotifyPopup() const = 0;
        // ShowNotice recognises a change by comparing texts, so this one and MessageConnected have
        // to differ for both notices to appear.
        virtual std::optional<std::string> MessageConnectionLost() const = 0;
        virtual std::optional<std::string> MessageConnected() const = 0;
        // Called by SetContext after the context is stored. Context checks its two references
        // here, while Const accepts anything.
        virtual void Validate() const = 0;
    };

    // The scene's context: the account and the toast notifier are required, the texts may be absent.
    struct Context final : IContext {
        // A Ref does not keep its target alive, so the popup can be gone later even though
        // Validate passed; ShowNotice fetches it again for each notice it shows.
        Platform::Ref<UI::Popups::INotifyPopup> notifyPopup;
        std::optional<std::string> messageConnectionLost;
        std::optional<std::string> messageConnected;
        Platform::Ref<Auths::IAuth> auth;

        Auths::IAuth* Auth() const override { return auth.Get(); }
        UI::Popups::INotifyPopup* NotifyPopup() const override { return notifyPopup.Get(); }
        std::optional<std::string> MessageConnectionLost() const override { return messageConnectionLost; }
        std::optional<std::string> MessageConnected() const override { return messageConnected; }
        void Validate() const override;
    };

    class ReconnectionWebSocket;

    // How the connection and the HTTP client are made; the scene leaves them empty for the real ones.
    struct Params {
        // A pause in game time between polls, not a frequency: with 5 the next query starts 5
        // after the last one was started, and a larger value polls less often.
        float updateOnlineCountRate = 5;
        // Called in Start while WebSocket() still returns null. It must not return null itself, as
        // the result is passed through EnsureNotNull. The socket it makes is wrapped for
        // reconnecting.
        std::function<std::shared_ptr<::Net::Sockets::IWebSocket>(ServerClient&)> webSocketFactory;
        // Called after the socket is in place, so the factory can already use WebSocket(). The
        // result is kept as it is.
        std::function<std::shared_ptr<IHttpClient>(ServerClient&)> httpClientFactory;
    };

    using SetNewEmailNetMethod = NetMethods::MessageNetMethod<ZuzezNet::SetNewEmailResult, ZuzezNet::ChangeEmailData>;

    // Same as passing a default Params: a poll pause of 5 and both factories empty, which selects
    // the real socket and HTTP client.
    ServerClient() : ServerClient(Params{}) {}
    explicit ServerClient(Params params);

    // Stores the configuration, then the context, then validates the context (its failure reaches the caller
    // with both stored).
    void SetContext(std::shared_ptr<IContext> newContext, std::shared_ptr<Config::INetConfig> newNetConfigObject);
    // Needs both Start, which makes the HTTP client, and SetContext, in either order. It tells
    // nothing of the connection; Connected does that.
    bool IsInitialized() const noexcept { return easyHttpClient && context; }
    const std::shared_ptr<Config::INetConfig>& NetConfigObject() const noexcept { return netConfigObject; }

    bool Connected() const override;
    // Null until Start, like HttpClient and WebSocket below.
    std::shared_ptr<SetNewEmailMethod> SetNewEmail() const override { return setNewEmail; }
    std::shared_ptr<IHttpClient> HttpClient() const override { return easyHttpClient; }
    // The reconnecting wrapper, not the socket the factory made.
    std::shared_ptr<::Net::Sockets::IWebSocket> WebSocket() const override { return webSocket; }

    // The event accessors return references into the dispatch, which exists from construction, so
    // listeners may subscribe before Start.
    Event<const ZuzezNet::PlayerInfoData&>& PlayerData() override { return events().PlayerData; }
    // The count query raises this with the HTTP answer; with no listener the body is not even
    // parsed.
    Event<std::int32_t>& OnlinePlayersCount() override { return events().OnlinePlayersCount; }
    Event<std::int32_t>& AverageAwaitTime() override { return events().AverageAwaitTime; }
    Event<std::int32_t>& AwaitTimeBeforeFakeGame() override { return events().AwaitTimeBeforeFakeGame; }
    Event<const ZuzezNet::IntData&>& PlayerAddedToLobby() override { return events().PlayerAddedToLobby; }
    Event<const ZuzezNet::IntData&>& PlayerRemovedFromLobby() override { return events().PlayerRemovedFromLobby; }
    Event<const ZuzezNet::GrantedJWTSuccessData&>& GrantedJWTSuccess() override { return events().GrantedJWTSuccess; }
    Event<ZuzezNet::LoginResult>& GrantedJWTException() override { return events().GrantedJWTException; }
    Event<const Snapshot&>& DrawGame() override { return events().DrawGame; }
    Event<const ZuzezNet::PlayerInfoData&>& LoginSuccess() override { return events().LoginSuccess; }
    Event<>& LoginFailed() override { return events().LoginFailed; }
    Event<>& ConnectionToServer() override { return events().ConnectionToServer; }
    // Raised at every Closed state that is reported, so repeated ones raise it again while the
    // notice appears once.
    Event<>& DisconnectedFromServer() override { return events().DisconnectedFromServer; }
    Event<const ZuzezNet::IntData&>& AdRewardSize() override { return events().AdRewardSize; }
    Event<const ZuzezNet::IntData&>& AdRewarded() override { return events().AdRewarded; }
    Event<const ZuzezNet::SayData&>& PlayerSay() override { return events().PlayerSay; }
    Event<const ZuzezNet::Data::WinPlayerData&>& PlayerWinInTable() override { return events().PlayerWinInTable; }
    Event<const ZuzezNet::Data::StartTimerForPlayerData&>& StartTimerForPlayer() override {
        return events().StartTimerForPlayer;
    }
    Event<const ZuzezNet::StopTimerForPlayerData&>& StopTimerForPlayer() override {
        return events().StopTimerForPlayer;
    }
    // Subscribe before calling RequestUserData, which sends nothing when this event has no
    // listeners.
    Event<const ZuzezNet::PlayerInfoData&>& MyUserData() override { return events().MyUserData; }
    Event<ZuzezNet::MultiplayerModes>& AvailableModes() override { return events().AvailableModes; }
    Event<const std::vector<std::int32_t>&>& AvailableBets() override { return events().AvailableBets; }

    void Exit() override;
    void AuthByJwt(const std::string& encodedToken) override;
    void RequestJWTAsGuest(const std::string& password) override;
    void RequestJWTAsLogined(std::int32_t id, const std::string& password) override;
    void RequestGame(const std::int32_t& playerCount, const bool& transferability, const bool& attackOne,
                     const std::int32_t& bet) override;
    // Reports a failed query by throwing to whoever awaits the task, unlike RequestUserData, whose
    // result arrives through MyUserData.
    Platform::Tasks::Task<ZuzezNet::PlayerInfoData> UserData(std::int32_t id) override;
    void RequestUserData() override;
    void Say(std::uint8_t code) override;
    // The task also completes without a new query when one is already under way; the count itself
    // comes through OnlinePlayersCount.
    Platform::Tasks::Task<void> RequestCountOfOnlinePlayers() override;
    void RequestAverageAwaitTime() override;
    void RequestFakeTime() override;
    void DefendByCard(const ZuzezNet::ThrowCardData& throwCardData) override;
    void AttackByCard(const ZuzezNet::CardData& cardData) override;
    void TranslateByCard(const ZuzezNet::CardData& cardData) override;
    void TryPassTurn() override;
    void LeaveRoom() override;
    void MakeReport(std::int32_t reportToId) override;
    void RequestAdReward() override;
    void RequestAdRewardSize() override;
    void RequestDrawGame() override;
    // Completes normally when the socket is not connected: the message is dropped with a warning,
    // not queued until the connection returns. A finished task is therefore no proof of delivery.
    Platform::Tasks::Task<void> Request(ZuzezNet::ClientMessageCode clientMessageCode,
                                        std::shared_ptr<const ZuzezNet::AbstractData> data) override;
    void SubscribeOn(ZuzezNet::ServerMessageCode serverMessageCode, MessageHandler handler) override;

    // The app versions the server still accepts.
    Platform::Tasks::Task<std::vector<std::string>> SupportedVersions(Platform::Tasks::CancellationToken token);

    // The handler of the connection's Received: queues the message's dispatch.
    void HandleMessage(const ZuzezNet::Bytes& data) { dispatch->HandleMessage(data); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    NetApiEvents& events() noexcept { return dispatch->events; }
    // The connect whose task nobody awaits: it completes only when the connection has ended.
    void Connect();
    void OnStateChanged(::Net::Sockets::WebSocketState state);
    void ShowNotice(const std::optional<std::string>& message, bool tell = true);
    // The HTTP API's address joined with the path parts.
    std::string ApiUrl(std::string_view path, std::string_view tail = {}) const;
    void Send(ZuzezNet::ClientMessageCode code, std::shared_ptr<const ZuzezNet::AbstractData> data);

    // Static with a handle in place of `this`: a member coroutine would keep a bare pointer across
    // its waits. Check `self` after each co_await before using it.
    static Platform::Tasks::Task<void> ConnectNextFrame(Platform::Ref<ServerClient> self,
                                                        Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> PollOnlineCount(Platform::Ref<ServerClient> self,
                                                       Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> SendRequest(Platform::Ref<ServerClient> self,
                                                   Platform::Tasks::CancellationToken token,
                                                   ZuzezNet::ClientMessageCode code,
                                                   std::shared_ptr<const ZuzezNet::AbstractData> data);
    static Platform::Tasks::Task<void> QueryOnlineCount(Platform::Ref<ServerClient> self,
                                                        Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<void> QueryAdRewardSize(Platform::Ref<ServerClient> self,
                                                         Platform::Tasks::CancellationToken token);
    static Platform::Tasks::Task<std::vector<std::string>> QueryVersions(Platform::Ref<ServerClient> self,
                                                                         Platform::Tasks::CancellationToken token);
    // Serves both UserData and QueryOwnUserData, so errors and the level adjustment are the same
    // for both.
    static Platform::Tasks::Task<ZuzezNet::PlayerInfoData>
    QueryUserData(Platform::Ref<ServerClient> self, Platform::Tasks::CancellationToken token, std::int32_t id);
    static Platform::Tasks::Task<void> QueryOwnUserData(Platform::Ref<ServerClient> self,
                                                        Platform::Tasks::CancellationToken token,
                                                        std::uint64_t listeners);

    float updateOnlineCountRate;
    // A count query is under way (from its wait for the HTTP client to its answer or its time limit).
    bool onlineCountInFlight = false;
    // Kept after construction because the factories are not called until Start.
    Params params;
    std::shared_ptr<Config::INetConfig> netConfigObject;
    std::shared_ptr<::Net::Sockets::IWebSocket> webSocket;
    std::shared_ptr<IHttpClient> easyHttpClient;
    std::shared_ptr<IContext> context;
    std::optional<std::string> previousMessage;
    // The socket is open now / a connection we had was lost and has not come back yet.
    bool connectedNow = false;
    bool lostAfterConnection = false;
    std::shared_ptr<SetNewEmailNetMethod> setNewEmail;
    // Shared so that the receive handler can hold it weakly: a message that arrives after the
    // dispatch is gone finds nothing to call.
    std::shared_ptr<ServerMessageDispatch> dispatch = std::make_shared<ServerMessageDispatch>();
    System::Subscription stateSubscription;
    System::Subscription receivedSubscription;
    // Set in OnDestroy so that the socket is disposed once even if that method runs again.
    bool disposed = false;
};

// A plain holder; checks nothing.
class ServerClient::IContext::Const final : public IContext {
public:
    // Owns the popup but holds the account only by Ref, so Auth can turn null while the popup
    // stays alive. Inside the initialisers each name in parentheses is the parameter, which hides
    // the member.
    Const(Platform::Ref<Auths::IAuth> auth, std::shared_ptr<UI::Popups::INotifyPopup> notifyPopup,
          std::optional<std::string> messageConnectionLost, std::optional<std::string> messageConnected)
        : auth(std::move(auth)), notifyPopup(std::move(notifyPopup)),
          messageConnectionLost(std::move(messageConnectionLost)), messageConnected(std::move(messageConnected)) {}

    Auths::IAuth* Auth() const override { return auth.Get(); }
    UI::Popups::INotifyPopup* NotifyPopup() const override { return notifyPopup.get(); }
    std::optional<std::string> MessageConnectionLost() const override { return messageConnectionLost; }
    std::optional<std::string> MessageConnected() const override { return messageConnected; }
    // A missing account or popup passes SetContext and shows up only where it is used: ShowNotice
    // for the popup, QueryOwnUserData for the account.
    void Validate() const override {}

private:
    Platform::Ref<Auths::IAuth> auth;
    std::shared_ptr<UI::Popups::INotifyPopup> notifyPopup;
    std::optional<std::string> messageConnectionLost;
    std::optional<std::string> messageConnected;
};

} // namespace Services::Net

ZUZEZ_TYPE_NAME(Services::Net::ServerClient, "Services.Net.ServerClient");
ZUZEZ_TYPE_NAME(Services::Net::ServerClient::IContext, "Services.Net.ServerClient+IContext");
