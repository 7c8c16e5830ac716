/*
 * Drives one platform client at a time and translates its callbacks into the received event and
 * the state property. Connect replaces the client, hooks its events and makes sure the per-frame
 * drain runs, since the callbacks fire from that drain. The drain does not own the adapter: it
 * goes through the shared `self` cell, which the destructor empties.
 */
#include "Scripts/Services/Net/Sockets/PlatformWebSocket.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Net/WebSocketClient.h"

namespace Net::Sockets {

using Platform::Net::WebSocketClient;
using Platform::Net::WebSocketClientState;

PlatformWebSocket::PlatformWebSocket(Platform::Component& owner, CloseMode closeMode)
    : owner(Platform::RefOf(&owner)), closeMode(closeMode) {}

PlatformWebSocket::~PlatformWebSocket() {
    *self = nullptr;
    // Members are destroyed in reverse order, so `state` and `received` would die before the hooks
    // whose callbacks use them. Clearing the hooks first prevents that.
    hooks.clear();
}

bool PlatformWebSocket::IsConnected() const {
    if (!client) return false;
    auto s = client->State();
    // A handshake in progress counts too, so the reconnection loop does not start a second connect
    // on top of it.
    return s == WebSocketClientState::Connecting || s == WebSocketClientState::Open;
}

Platform::Tasks::Task<void> PlatformWebSocket::Connect(std::string url) {
    // Unhooks the old client before closing it, so its late close event cannot set Closed over the
    // new connection's state.
    if (client) DisconnectAtOnce();
    client = std::make_shared<WebSocketClient>(url);
    state.SetValue(WebSocketState::Connecting);
    hooks.clear();
    hooks.push_back(client->OnOpen().Subscribe([this] { state.SetValue(WebSocketState::Connected); }));
    hooks.push_back(client->OnMessage().Subscribe([this](const Bytes& data) { received.Raise(data); }));
    hooks.push_back(client->OnError().Subscribe([this](const std::string& error) {
        Platform::Debug::LogError(error);
        state.SetValue(WebSocketState::Closed);
    }));
    hooks.push_back(client->OnClose().Subscribe([this](int) { state.SetValue(WebSocketState::Closed); }));
    BeginDrain();
    auto connection = client->Connect();
    // Nothing of this adapter is touched after the wait: it may be gone by then.
    co_await connection;
}

void PlatformWebSocket::BeginDrain() {
    // One poll serves every later client as well, because it reads the `client` member afresh each
    // frame; the flag is therefore never reset.
    if (draining) return;
    draining = true;
    Platform::Engine::Current().AddPoll([self = self, owner = owner] {
        PlatformWebSocket* adapter = *self;
        if (!adapter || owner.IsDestroyed()) return true;
        // The local copy keeps the client alive while its handlers run, as one of them may call
        // Connect and replace the member. The adapter is not touched afterwards, since a handler
        // may also have destroyed it.
        if (auto current = adapter->client) current->DispatchMessageQueue();
        return false;
    });
}

Platform::Tasks::Task<void> PlatformWebSocket::Send(Bytes data) {
    // The coroutine holds its own reference, so a reconnect during the send does not destroy the
    // client under it.
    auto current = DataDrivenDevelopment::Framework::Data::EnsureNotNull(client);
    co_await current->Send(std::move(data));
}

Platform::Tasks::Task<void> PlatformWebSocket::Disconnect() {
    // Set by hand because the next call removes the hook that would have reported the close. The
    // returned task does not wait for the closing to finish.
    state.SetValue(WebSocketState::Closed);
    DisconnectAtOnce();
    return Platform::Tasks::Task<void>::CompletedTask();
}

void PlatformWebSocket::DisconnectAtOnce() {
    if (!client) return;
    hooks.clear();
    client->Close();
}

void PlatformWebSocket::Dispose() {
    // In this mode the connection is aborted first, ahead of the ordinary close that follows.
    if (closeMode == CloseMode::NoCloseHandshake && client) client->Abort();
    DisconnectAtOnce();
}

} // namespace Net::Sockets
