/*
 * Builds the connection when the component starts, keeps the online count fresh and turns socket
 * states into notices and events. Start wires everything up before the first connect, which waits
 * a frame, so the handlers are already subscribed when the connect begins. From then on
 * OnStateChanged follows the socket, received bytes go straight to the shared dispatch, and a loop
 * polls the count. OnDestroy undoes this in order: subscriptions first, the socket after them.
 */
#include "Scripts/Services/Net/ServerClient.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Services/Net/HttpClients/EngineHttpClient.h"
#include "Scripts/Services/Net/Sockets/AutoReconnectWebSocket.h"
#include "Scripts/Services/Net/Sockets/PlatformWebSocket.h"

namespace Services::Net {

using DataDrivenDevelopment::Framework::Data::DataExtensions;
using ::Net::Sockets::WebSocketState;
using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {
constexpr double ReconnectDelay = 1.0;
}

// The references are read afresh, so a target destroyed since it was assigned is treated like one
// that was never set.
void ServerClient::Context::Validate() const {
    Auths::IAuth* const account = auth.Get();
    UI::Popups::INotifyPopup* const toasts = notifyPopup.Get();
    DataExtensions::EnsureNotNull(account);
    DataExtensions::EnsureNotNull(toasts);
}

ServerClient::ServerClient(Params params)
    : updateOnlineCountRate(params.updateOnlineCountRate), params(std::move(params)) {}

void ServerClient::SetContext(std::shared_ptr<IContext> newContext,
                              std::shared_ptr<Config::INetConfig> newNetConfigObject) {
    netConfigObject = std::move(newNetConfigObject);
    context = std::move(newContext);
    DataExtensions::EnsureNotNull(context)->Validate();
}

bool ServerClient::Connected() const { return webSocket && webSocket->IsConnected(); }

// Works before Start too, as the dispatch is created with the object, not with the connection.
void ServerClient::SubscribeOn(ZuzezNet::ServerMessageCode serverMessageCode, MessageHandler handler) {
    dispatch->SubscribeOn(serverMessageCode, std::move(handler));
}

void ServerClient::Start() {
    // A holder of the e-mail method may outlive this component; its requests then go nowhere.
    setNewEmail = std::make_shared<SetNewEmailNetMethod>(
        ZuzezNet::ClientMessageCode::RequestNewEmail,
        [self = Platform::RefOf(this)](ZuzezNet::ClientMessageCode code,
                                       std::shared_ptr<const ZuzezNet::AbstractData> data) {
            if (auto* alive = self.Get()) alive->Request(code, std::move(data)).Detach();
        });
    dispatch->SetNewEmailTarget(setNewEmail);

    std::shared_ptr<::Net::Sockets::IWebSocket> origin =
        params.webSocketFactory ? params.webSocketFactory(*this)
                                : std::make_shared<::Net::Sockets::PlatformWebSocket>(
                                      *this, ::Net::Sockets::PlatformWebSocket::CloseMode::NoCloseHandshake);
    // Wraps whichever socket was chosen, so one from a factory gets reconnecting too.
    webSocket =
        std::make_shared<::Net::Sockets::AutoReconnectWebSocket>(DataExtensions::EnsureNotNull(origin), ReconnectDelay);
    easyHttpClient =
        params.httpClientFactory ? params.httpClientFactory(*this) : std::make_shared<EngineHttpClient>(*this);

    // This handler captures a bare `this`, so the subscription must not outlive the component;
    // OnDestroy ends it.
    stateSubscription =
        webSocket->CurrentWebSocketState().Subscribe([this](const WebSocketState& state) { OnStateChanged(state); });
    receivedSubscription = webSocket->Received().Subscribe(
        [weak = std::weak_ptr<ServerMessageDispatch>(dispatch)](const ::Net::Sockets::IWebSocket::Bytes& data) {
            if (auto alive = weak.lock()) alive->HandleMessage(data);
        });

    ConnectNextFrame(Platform::RefOf(this), DestroyCancellationToken()).Detach();
    PollOnlineCount(Platform::RefOf(this), DestroyCancellationToken()).Detach();
}

Task<void> ServerClient::ConnectNextFrame(Platform::Ref<ServerClient> self, CancellationToken token) {
    co_await Platform::Tasks::NextFrame(token);
    if (!self) co_return;
    // The context has to be set by now: OnStateChanged needs its texts as soon as the socket
    // reports Connected or Closed.
    DataExtensions::EnsureNotNull(self->context);
    self->Connect();
}

void ServerClient::Connect() {
    const auto address = DataExtensions::EnsureNotNull(netConfigObject)->GameServerIp();
    if (!address) throw System::NullReferenceException();
    DataExtensions::EnsureNotNull(webSocket)->Connect(*address).Detach();
}

Task<void> ServerClient::PollOnlineCount(Platform::Ref<ServerClient> self, CancellationToken token) {
    // Asks first and waits after, so the first count is requested at once. The handle is checked
    // again after each wait, and the rate is read anew each round.
    while (self) {
        self->RequestCountOfOnlinePlayers().Detach();
        co_await Platform::Tasks::Delay(self->updateOnlineCountRate, Platform::TimeBase::Game, token);
    }
}

void ServerClient::OnStateChanged(WebSocketState state) {
    Platform::Debug::Log(fmt::format("WebSocket state update: {0}", System::ToString(state)));
    switch (state) {
    case WebSocketState::Connected:
        RequestCountOfOnlinePlayers().Detach();
        // "Restored" only after a connection we had was lost; the first one (or one after failed attempts
        // only) is no news.
        ShowNotice(DataExtensions::EnsureNotNull(context)->MessageConnected(), lostAfterConnection);
        // ShowNotice has been given lostAfterConnection by now, so the flag can be reset below.
        // Take Connected, Closed, Closed, Connected: the flag turns true at the first Closed,
        // stays true at the second, and the return is told.
        connectedNow = true;
        lostAfterConnection = false;
        events().ConnectionToServer.Raise();
        break;
    case WebSocketState::Closed:
        Platform::Debug::Log("Closed!");
        if (connectedNow) lostAfterConnection = true;
        connectedNow = false;
        ShowNotice(DataExtensions::EnsureNotNull(context)->MessageConnectionLost());
        events().DisconnectedFromServer.Raise();
        break;
    default:
        break;
    }
}

// Each notice once per change between connected and lost; a change not worth telling still counts as one.
void ServerClient::ShowNotice(const std::optional<std::string>& message, bool tell) {
    // previousMessage starts out absent, so an absent text as the first notice is dropped here
    // too. Equal texts for connected and lost would silence each other.
    if (previousMessage == message) return;
    previousMessage = message;
    if (tell) DataExtensions::EnsureNotNull(context->NotifyPopup())->Notify(message.value_or(std::string()));
}

void ServerClient::OnDestroy() {
    // Ended before Dispose, so a state change caused by closing the socket does not reach
    // OnStateChanged during destruction.
    stateSubscription.Dispose();
    receivedSubscription.Dispose();
    if (webSocket && !disposed) {
        disposed = true;
        webSocket->Dispose();
    }
}

} // namespace Services::Net
