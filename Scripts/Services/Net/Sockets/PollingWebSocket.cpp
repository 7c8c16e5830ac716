/*
 * Runs a platform client by checking its state once per frame, with timeouts and typed exceptions
 * for wrong-state calls. All state lives in a shared Core, which each coroutine copies before its
 * first wait, so a pending operation survives the socket and notices the disposal on its next
 * frame. Connect installs the message and close hooks once the client is open, and a drain poll
 * delivers the client's queued events. Dropping the client ends that poll, and the next Connect
 * starts it again if needed.
 */
#include "Scripts/Services/Net/Sockets/PollingWebSocket.h"

#include "Platform/Core/Engine.h"
#include "Platform/Net/WebSocketClient.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Services/Net/Sockets/Exceptions/WebSocketAlreadyConnectedException.h"
#include "Scripts/Services/Net/Sockets/Exceptions/WebSocketAlreadyTryingConnectException.h"
#include "Scripts/Services/Net/Sockets/Exceptions/WebSocketNotConnectedException.h"

namespace Net::Sockets {

using Platform::Net::WebSocketClient;
using Platform::Net::WebSocketClientState;
namespace Tasks = Platform::Tasks;

// Shared with the coroutines, which look at it once per frame whether or not the socket still exists.
struct PollingWebSocket::Core {
    Params params;
    std::shared_ptr<WebSocketClient> client;
    std::vector<System::Subscription> hooks;
    Platform::Reactive::ReactiveProperty<WebSocketState> state{WebSocketState::Await};
    System::Event<void(const Bytes&)> received;
    bool disposed = false;
    // True while a poll is registered, which keeps a second one from draining the same queue.
    bool draining = false;

    bool IsOpen() const { return client && client->State() == WebSocketClientState::Open; }
    // Called after each frame wait in Connect and Send, because Dispose may have run in between.
    void ThrowIfDisposed() const {
        if (disposed) throw System::ObjectDisposedException("PollingWebSocket");
    }
    void Drop() {
        hooks.clear();
        client.reset();
    }
    // The client's events reach the main thread through its queue, handed over once per frame.
    static void BeginDrain(const std::shared_ptr<Core>& core) {
        if (core->draining) return;
        core->draining = true;
        // Held weakly, so the poll does not keep the core alive once the socket and its coroutines
        // are done.
        std::weak_ptr<Core> weak = core;
        Platform::Engine::Current().AddPoll([weak] {
            auto c = weak.lock();
            if (!c || !c->client) {
                // Clearing the flag lets the next Connect register a new poll. If a new client
                // arrives before this check runs, the old poll simply carries on with it.
                if (c) c->draining = false;
                return true;
            }
            // The close handler calls Drop, which releases the member in the middle of the
            // dispatch; this copy keeps the client alive until it returns.
            auto current = c->client;
            current->DispatchMessageQueue();
            return false;
        });
    }
};

PollingWebSocket::PollingWebSocket() : PollingWebSocket(Params{}) {}
PollingWebSocket::PollingWebSocket(Params params) : core(std::make_shared<Core>()) { core->params = params; }

System::Event<void(const IWebSocket::Bytes&)>& PollingWebSocket::Received() { return core->received; }
IWebSocket::StateProperty& PollingWebSocket::CurrentWebSocketState() { return core->state; }
bool PollingWebSocket::IsConnected() const { return core->IsOpen(); }

Tasks::Task<void> PollingWebSocket::Connect(std::string url) {
    auto c = core;
    if (c->IsOpen()) throw Exceptions::WebSocketAlreadyConnectedException();
    if (c->state.Value() == WebSocketState::Connecting) throw Exceptions::WebSocketAlreadyTryingConnectException();
    // Clears what a previously closed connection may have left before the new client is stored.
    c->Drop();
    c->client = std::make_shared<WebSocketClient>(url);
    auto client = c->client;
    // Not awaited: the loop below learns of success from the client's state instead.
    client->Connect().Detach();
    // Set before the first wait, so a second Connect in the same frame already meets the guard
    // above.
    c->state.SetValue(WebSocketState::Connecting);
    Core::BeginDrain(c);
    double started = Platform::Engine::Current().RealTime();
    for (;;) {
        co_await Tasks::NextFrame();
        c->ThrowIfDisposed();
        // Tested before the timeout, so a connection that opens on the very frame of the deadline
        // still succeeds.
        if (c->client == client && client->State() == WebSocketClientState::Open) {
            // The hooks are stored in the core, so a strong capture would form a cycle that keeps
            // the core alive.
            std::weak_ptr<Core> weak = c;
            c->hooks.push_back(client->OnMessage().Subscribe([weak](const Bytes& data) {
                if (auto k = weak.lock()) k->received.Raise(data);
            }));
            c->hooks.push_back(client->OnClose().Subscribe([weak](int) {
                if (auto k = weak.lock()) {
                    // Dropped before the state changes: a listener that reacts to Closed by
                    // connecting again would otherwise have its new client dropped here.
                    k->Drop();
                    k->state.SetValue(WebSocketState::Closed);
                }
            }));
            c->state.SetValue(WebSocketState::Connected);
            co_return;
        }
        // With the default of 5 seconds, an attempt started at 100.0 fails on the first frame at
        // or after 105.0. A refused connection also ends here, since only Open is looked for.
        if (Platform::Engine::Current().RealTime() - started >= c->params._attemptConnectSeconds) {
            if (c->client == client) c->Drop();
            // Leaving Connecting is what allows another attempt to pass the guard at the top.
            c->state.SetValue(WebSocketState::Await);
            throw System::TimeoutException();
        }
    }
}

Tasks::Task<void> PollingWebSocket::Send(Bytes data) {
    auto c = core;
    if (!c->IsOpen()) throw Exceptions::WebSocketNotConnectedException();
    auto sending = c->client->Send(std::move(data));
    // Completion is polled per frame, so a send that has already finished returns without waiting
    // a frame.
    while (!sending.IsCompleted()) {
        co_await Tasks::NextFrame();
        c->ThrowIfDisposed();
    }
    if (sending.IsFaulted()) throw System::Exception("The message could not be sent.");
}

Tasks::Task<void> PollingWebSocket::Disconnect() {
    return Tasks::Task<void>::FromException(std::make_exception_ptr(System::NotImplementedException()));
}

Tasks::Task<void> PollingWebSocket::Close(std::shared_ptr<Core> c) {
    if (!c->IsOpen()) throw Exceptions::WebSocketNotConnectedException();
    // A reference of its own, because Dispose drops the core's client while this coroutine is
    // still waiting for the close.
    auto client = c->client;
    client->Close();
    c->state.SetValue(WebSocketState::Closing);
    for (;;) {
        // The drain poll stops once the core has no client, so the closing client's queue has to
        // be pumped from here.
        client->DispatchMessageQueue(); // also after Dispose has let go of the client
        if (client->State() == WebSocketClientState::Closed) co_return;
        co_await Tasks::NextFrame();
    }
}

void PollingWebSocket::Dispose() {
    // Only an open socket has a close to start; anything else would just fail.
    if (core->IsOpen()) Close(core).Detach();
    // Has to come after Close, which takes the client from the core and sets the Closing state on
    // a property that is still usable.
    core->Drop();
    core->state.Dispose();
    // Makes a Connect or Send that is still waiting throw ObjectDisposedException on its next
    // frame.
    core->disposed = true;
}

} // namespace Net::Sockets
