/*
 * Runs a WebSocket client across two threads: the main thread keeps what the caller sees in
 * MainSide, while a Session resolves, connects, reads and writes on the network thread. Calls
 * travel out as functions posted to the Session; news returns through the shared Channel, a locked
 * queue that DispatchMessageQueue drains to raise the events. A connection goes from Resolve
 * through OnConnect and OnHandshake into a read loop, until Finish queues the close. Connect works
 * once per client and its wait also drives the keep-alive; the state turns to Open, which Send
 * requires, when the open event is dispatched.
 */
#include "Platform/Net/WebSocketClient.h"

#include "Platform/Core/Engine.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>

#include "Common/System/Exception.h"
#include "Platform/Log/Debug.h"
#include "Platform/Net/IoThread.h"
#include "Platform/Net/NetOptions.h"
#include "Platform/Net/WebSocketUrl.h"
#include "Platform/Tasks/Awaitables.h"

namespace Platform::Net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

namespace {

// Set once after the name is resolved, and covers the TCP connect and, for a secure URL, the TLS
// handshake too. With HandshakeTimeout for the upgrade, a secure connection may take 30 + 15 = 45
// seconds after resolving.
constexpr auto ConnectTimeout = std::chrono::seconds(30);
// Counts sessions from construction to Finish, so attempts still connecting are included.
std::atomic<int> activeConnections{0};
constexpr auto HandshakeTimeout = std::chrono::seconds(15);

// One tagged record for the four kinds: Message fills `data`, Error fills `text`, Close fills
// `code`, and Open uses none of them.
struct QueuedEvent {
    enum class Kind : std::uint8_t { Open, Message, Error, Close } kind;
    std::vector<std::uint8_t> data;
    std::string text;
    int code = 0;
};

// What the network thread hands to the main thread.
struct Channel {
    std::mutex lock;
    std::vector<QueuedEvent> queue;
    // Set when the client is destroyed; later events are then discarded instead of piling up in a
    // queue that nobody drains.
    bool dropped = false;
    std::atomic<bool> finished{false};   // the socket is done; the close event is queued
    std::atomic<std::uint64_t> heard{0}; // messages and control frames received, for the keep-alive

    // Each ends the main loop's idle wait, so its poll takes the news at once.
    void Push(QueuedEvent event) {
        {
            std::lock_guard guard(lock);
            if (!dropped) queue.push_back(std::move(event));
        }
        // Called after the lock is released, so a woken main thread does not run straight into a
        // held mutex.
        Engine::WakeUp();
    }
    // The error and the close that follows it reach the main thread in the same drain.
    void PushEnd(std::optional<QueuedEvent> error, QueuedEvent close) {
        {
            std::lock_guard guard(lock);
            if (!dropped) {
                if (error) queue.push_back(std::move(*error));
                queue.push_back(std::move(close));
            }
        }
        // Stored after the close is queued: a main thread that reads true with acquire order also
        // finds the close in the queue. It is set even after Drop, because Connect's wait may
        // still depend on it.
        finished.store(true, std::memory_order_release);
        Engine::WakeUp();
    }
    void Drop() {
        std::lock_guard guard(lock);
        dropped = true;
        queue.clear();
    }
};

// Outcome of one send, shared by the session that completes it and the coroutine that polls
// `done`. An empty `error` means success.
struct SendState {
    std::atomic<bool> done{false};
    std::string error; // written before `done`
    void Complete(std::string failure) {
        error = std::move(failure);
        // The release store publishes `error`; the reader must load `done` with acquire order
        // before touching the string.
        done.store(true, std::memory_order_release);
    }
};

// Hides the Tls template parameter, so the main thread handles plain and secure sessions through
// one type. The implementations post their work to the network thread and return without waiting
// for it.
class SessionBase {
public:
    virtual ~SessionBase() = default;
    virtual void Start() = 0;
    virtual void Send(std::vector<std::uint8_t> data, std::shared_ptr<SendState> state) = 0;
    virtual void Close() = 0;
    virtual void Abort() = 0;
    // One ping, unless one is still on its way out.
    virtual void Ping() = 0;
    // The server has fallen silent: the connection ends with `error`, as a cut one does.
    virtual void Lost(std::string error) = 0;
};

bool IsIpAddress(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// Everything here runs on the network thread.
template <bool Tls>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<Tls>> {
    using Inner = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

public:
    // Work that needs shared_from_this waits for Start, since no shared_ptr owns the object during
    // construction.
    Session(WebSocketUrl url, std::shared_ptr<Channel> channel)
        : url(std::move(url)), channel(std::move(channel)), resolver(detail::IoThread::Instance().Context()) {
        ++activeConnections;
        auto& context = detail::IoThread::Instance().Context();
        if constexpr (Tls) {
            tls.emplace(ssl::context::tls_client);
            tls->set_default_verify_paths();
            tls->set_verify_mode(ssl::verify_peer);
            const std::string caFile = NetOptions::ExtraCaFile();
            // An unreadable extra file is logged and the attempt goes on with the system's trust
            // store alone.
            if (!detail::AddExtraTrust(tls->native_handle(), caFile))
                Debug::LogWarning("Could not read the extra CA file " + caFile);
            // Created after the context is configured, because an OpenSSL connection takes its
            // verify mode from the context at creation.
            ws.emplace(context, *tls);
        } else {
            ws.emplace(context);
        }
    }

    void Start() override {
        Post([](Session& s) { s.Resolve(); });
    }
    void Send(std::vector<std::uint8_t> data, std::shared_ptr<SendState> state) override {
        Post([data = std::move(data), state = std::move(state)](Session& s) mutable {
            // Checked again here although the client checked its own state: the connection may
            // have ended between the call and this handler. The flags are touched on the network
            // thread alone, so they need no lock.
            if (!s.open || s.closing || s.finished) {
                state->Complete("The WebSocket is not open.");
                return;
            }
            s.writes.emplace_back(std::move(data), std::move(state));
            // A size of 1 means nothing was in flight before this message. Otherwise the running
            // write's handler picks it up; Beast allows one write at a time.
            if (s.writes.size() == 1) s.WriteNext();
        });
    }
    void Close() override {
        Post([](Session& s) {
            s.closeWanted = true;
            if (s.finished || s.closing) return;
            // Before the upgrade there is no peer to say goodbye to. Closing the socket makes the
            // pending step fail, and its handler reaches Finish through Fail.
            if (!s.open) return s.Teardown();
            s.closing = true;
            s.ws->async_close(websocket::close_code::normal, [self = s.shared_from_this()](beast::error_code ec) {
                // error::closed counts as a finished closing handshake; another error means that
                // the connection broke on the way.
                if (ec && ec != websocket::error::closed) return self->Finish(WebSocketClient::AbnormalClosure);
                int code = self->ws->reason().code;
                // The server's own code wins: an answer with 1001 is reported as 1001, one without
                // a code as NormalClosure.
                self->Finish(code == 0 ? WebSocketClient::NormalClosure : code);
            });
        });
    }
    void Abort() override {
        Post([](Session& s) {
            s.closeWanted = true;
            // Finish is not called here: the operations that the teardown aborts report the end
            // from their handlers.
            if (!s.finished) s.Teardown();
        });
    }
    void Ping() override {
        Post([](Session& s) {
            // Beast allows one outstanding ping, so a second request is dropped until the handler
            // clears `pinging`.
            if (!s.open || s.closing || s.finished || s.pinging) return;
            s.pinging = true;
            s.ws->async_ping({}, [self = s.shared_from_this()](beast::error_code) { self->pinging = false; });
        });
    }
    void Lost(std::string error) override {
        Post([error = std::move(error)](Session& s) {
            // Once a closing handshake has begun, its handler decides the close code, so the
            // silence is not reported as an error.
            if (!s.closing) s.Finish(WebSocketClient::AbnormalClosure, error);
        });
    }

private:
    // Queues `f` for the network thread, never running it inline, and holds a shared_ptr so that
    // the session outlives the wait. The lambda is mutable so that Send can move its data out.
    template <class F>
    void Post(F f) {
        asio::post(detail::IoThread::Instance().Context(),
                   [self = this->shared_from_this(), f = std::move(f)]() mutable { f(*self); });
    }

    void Resolve() {
        if (closeWanted) return Finish(WebSocketClient::AbnormalClosure);
        resolver.async_resolve(url.host, std::to_string(url.port),
                               [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                                   self->OnResolve(ec, r);
                               });
    }
    void OnResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (ec) return Fail(ec);
        // Cancelling the resolver cannot recall a result whose handler is already queued. Without
        // this check a closed session would go on to open a socket.
        if (closeWanted) return Finish(WebSocketClient::AbnormalClosure);
        auto& lowest = beast::get_lowest_layer(*ws);
        // The deadline stays in force after the connect, until Handshake lifts it.
        lowest.expires_after(ConnectTimeout);
        lowest.async_connect(
            results, [self = this->shared_from_this()](beast::error_code e, tcp::endpoint) { self->OnConnect(e); });
    }
    void OnConnect(beast::error_code ec) {
        if (ec) return Fail(ec);
        if constexpr (Tls) {
            SSL* handle = ws->next_layer().native_handle();
            // SNI carries names only; the certificate is checked against the name or the address.
            if (IsIpAddress(url.host)) {
                // Makes verification demand this address in the certificate, as SSL_set1_host does
                // for a name. Without such a check, a valid certificate issued for another host
                // would be accepted.
                X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(handle), url.host.c_str());
            } else {
                SSL_set_tlsext_host_name(handle, url.host.c_str());
                SSL_set1_host(handle, url.host.c_str());
            }
            ws->next_layer().async_handshake(ssl::stream_base::client,
                                             [self = this->shared_from_this()](beast::error_code e) {
                                                 if (e) return self->FailTls(e);
                                                 self->Handshake();
                                             });
        } else {
            Handshake();
        }
    }
    void Handshake() {
        // The stream's own deadline must be lifted before the websocket layer's timeouts take
        // over, or it would cut the open connection.
        beast::get_lowest_layer(*ws).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = HandshakeTimeout;
        // Beast's idle time-out and pings are off because MainSide::KeepAlive watches for silence
        // on its own clock.
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        ws->set_option(timeout);
        ws->read_message_max(WebSocketClient::MaxMessageBytes);
        // Outgoing messages are sent as binary frames. Incoming text frames are not told apart:
        // OnRead passes their bytes on in the same way.
        ws->binary(true);
        ws->async_handshake(url.HostHeader(), url.target,
                            [self = this->shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }
    void OnHandshake(beast::error_code ec) {
        if (ec) return Fail(ec);
        open = true;
        // Pongs (and the server's pings and close) are heard too: a quiet server that answers is alive.
        ws->control_callback([channel = channel](websocket::frame_type, beast::string_view) {
            // The callback captures the channel and not the session: the session owns the stream
            // that stores this callback, so a shared_ptr to it would be a cycle that keeps it
            // alive.
            channel->heard.fetch_add(1, std::memory_order_relaxed);
        });
        // Pushed before the first read starts, so the open event comes ahead of the first message.
        channel->Push({QueuedEvent::Kind::Open, {}, {}, 0});
        // The read loop is needed even if no messages are expected, since Beast processes pings,
        // pongs and close frames as part of a read.
        Read();
        if (closeWanted) {
            closeWanted = false; // let Close run its normal path
            Close();
        }
    }
    void Read() {
        ws->async_read(buffer,
                       [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }
    void OnRead(beast::error_code ec) {
        if (ec && closing) return; // our closing handshake ends the connection
        if (ec == websocket::error::closed) {
            int code = ws->reason().code;
            // Code 0 means the close frame carried none; 1005 is the protocol's number for "no
            // status received".
            return Finish(code == 0 ? 1005 : code);
        }
        if (ec == websocket::error::message_too_big)
            return Finish(1009, "A received message is larger than " +
                                    std::to_string(WebSocketClient::MaxMessageBytes) + " bytes.");
        if (ec) return Fail(ec);
        channel->heard.fetch_add(1, std::memory_order_relaxed);
        auto bytes = buffer.data();
        // flat_buffer keeps a message in one contiguous block, so a pointer and a size cover all
        // of it.
        auto* begin = static_cast<const std::uint8_t*>(bytes.data());
        channel->Push({QueuedEvent::Kind::Message, std::vector<std::uint8_t>(begin, begin + bytes.size()), {}, 0});
        // Without this the next message would be appended to the bytes of this one.
        buffer.consume(buffer.size());
        Read();
    }
    // Sends the front of `writes`, which stays in the deque until the handler runs because
    // async_write does not copy the bytes. Messages added at the back leave the front in place.
    void WriteNext() {
        ws->async_write(asio::buffer(writes.front().first),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            auto state = std::move(self->writes.front().second);
                            self->writes.pop_front();
                            state->Complete(ec ? ec.message() : std::string());
                            // Each finished write starts the next, which keeps messages in the
                            // order they were sent.
                            if (!self->writes.empty() && !self->finished) self->WriteNext();
                        });
    }

    // A refused certificate names its reason (self-signed, wrong host name, expired, not yet valid), as the
    // https client does.
    void FailTls(beast::error_code ec) {
        if constexpr (Tls) {
            // Stays X509_V_OK when the handshake failed for a reason other than the certificate;
            // the plain error is then reported below.
            const long verify = SSL_get_verify_result(ws->next_layer().native_handle());
            if (verify != X509_V_OK && !closeWanted && ec != asio::error::operation_aborted)
                return Finish(WebSocketClient::AbnormalClosure,
                              ec.message() + ": " + X509_verify_cert_error_string(verify));
        }
        Fail(ec);
    }
    // A failure of the attempt or of the open connection; our own abort is no error.
    void Fail(beast::error_code ec) {
        // closeWanted is tested as well as operation_aborted, because a step begun on a socket we
        // have just closed fails with a different error.
        if (!closeWanted && ec != asio::error::operation_aborted)
            Finish(WebSocketClient::AbnormalClosure, ec.message());
        else
            Finish(WebSocketClient::AbnormalClosure);
    }
    // Makes pending operations complete with an error. Their handlers hold the session, which is
    // freed after the last of them has run.
    void Teardown() {
        beast::error_code ignored;
        resolver.cancel();
        beast::get_lowest_layer(*ws).socket().close(ignored);
    }
    // The single end of a session. The `finished` flag lets the first caller set the code and
    // error; later calls, such as those from handlers that Teardown aborts, return at once.
    void Finish(int code, std::optional<std::string> error = std::nullopt) {
        if (finished) return;
        finished = true;
        open = false;
        Teardown();
        // The write in flight (the front) completes through its own handler.
        for (std::size_t i = 1; i < writes.size(); ++i)
            writes[i].second->Complete("The connection has closed.");
        // The front must stay, as the pending write still reads its bytes. With three messages
        // queued, the second and third fail here and the first is completed and removed in
        // WriteNext's handler.
        if (!writes.empty()) writes.erase(writes.begin() + 1, writes.end());
        std::optional<QueuedEvent> errorEvent;
        if (error) errorEvent = QueuedEvent{QueuedEvent::Kind::Error, {}, "WebSocket " + url.text + ": " + *error, 0};
        channel->PushEnd(std::move(errorEvent), {QueuedEvent::Kind::Close, {}, {}, code});
        --activeConnections;
    }

    WebSocketUrl url;
    std::shared_ptr<Channel> channel;
    tcp::resolver resolver;
    std::optional<ssl::context> tls;
    // Optional because the TLS variant needs the configured context first; the constructor fills
    // it.
    std::optional<websocket::stream<Inner>> ws;
    beast::flat_buffer buffer;
    // The front is the write in flight; the rest wait their turn.
    std::deque<std::pair<std::vector<std::uint8_t>, std::shared_ptr<SendState>>> writes;
    // `closing` means our closing handshake is under way, while `closeWanted` records that our
    // side asked for the end, which silences the resulting errors.
    bool open = false, closing = false, finished = false, closeWanted = false, pinging = false;
};

// The keep-alive's clock of the running engine; the steady clock when none is installed.
struct KeepAliveClock {
    std::function<double()> now;
};

// Seconds from an arbitrary origin; callers use only the difference between two readings.
double KeepAliveNow() {
    if (Engine* engine = Engine::TryCurrent())
        if (const auto& now = engine->Service<KeepAliveClock>().now) return now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The main thread's half of a client. Running coroutines and DispatchMessageQueue hold their own
// shared_ptr to it, so it can outlive the WebSocketClient.
struct WebSocketClient::MainSide {
    WebSocketUrl url;
    System::Event<void()> onOpen;
    System::Event<void(const std::vector<std::uint8_t>&)> onMessage;
    System::Event<void(const std::string&)> onError;
    System::Event<void(int)> onClose;
    std::shared_ptr<Channel> channel = std::make_shared<Channel>();
    // Weak, because the session is kept alive by its own pending handlers and goes away when the
    // network work is done.
    std::weak_ptr<SessionBase> session;
    WebSocketClientState state = WebSocketClientState::Closed;
    // Never reset, so a client cannot be connected a second time.
    bool connectCalled = false;
    bool closeRequested = false;
    bool closeDispatched = false;
    bool destroyed = false;
    // An emptied buffer kept between drains, so that its capacity is reused.
    std::vector<QueuedEvent> spare;
    // The keep-alive, on its clock: when the server was last heard from (and the count then), and when the
    // ping asking it to answer went out.
    std::optional<double> heardAt;
    std::uint64_t heardCount = 0;
    std::optional<double> pingAt;

    // Normally the end counts once OnClose has been raised, which takes a DispatchMessageQueue
    // call. After our own close request the finished socket is enough, so a caller who has stopped
    // dispatching is not left waiting.
    bool Ended() const {
        return closeDispatched || (closeRequested && channel->finished.load(std::memory_order_acquire));
    }
    template <class F>
    void WithSession(F f) {
        if (auto s = session.lock()) f(*s);
    }
    bool HeardSinceLastLook() const { return channel->heard.load(std::memory_order_relaxed) != heardCount; }
    // Once a frame while the connection waits to end.
    void KeepAlive() {
        if (state != WebSocketClientState::Open || closeRequested) return;
        const double now = KeepAliveNow();
        // The first look after opening, or a changed count, restarts the silence. A pong changes
        // the count too, so an answered ping clears pingAt here.
        if (!heardAt || HeardSinceLastLook()) {
            heardCount = channel->heard.load(std::memory_order_relaxed);
            heardAt = now;
            pingAt.reset();
            return;
        }
        if (!pingAt) {
            if (now - *heardAt < WebSocketClient::PingAfterSilenceSeconds) return;
            // Marks the question as asked, so later frames measure the wait for an answer instead
            // of pinging again.
            pingAt = now;
            WithSession([](SessionBase& s) { s.Ping(); });
            return;
        }
        if (now - *pingAt < WebSocketClient::AnswerTimeoutSeconds) return;
        // Leaving Open stops further keep-alive looks and makes Send refuse, while the close event
        // is still on its way.
        state = WebSocketClientState::Closing;
        WithSession([](SessionBase& s) {
            s.Lost(fmt::format("no answer from the server for {0} seconds",
                               WebSocketClient::PingAfterSilenceSeconds + WebSocketClient::AnswerTimeoutSeconds));
        });
    }
    // Before Connect the request is merely remembered, and Connect acts on it. A repeated Close is
    // ignored, but an Abort after a Close still goes through, cutting short a closing handshake
    // that hangs.
    void RequestClose(bool polite) {
        bool first = !closeRequested;
        closeRequested = true;
        if (!connectCalled || (polite && !first)) return;
        if (state != WebSocketClientState::Closed) state = WebSocketClientState::Closing;
        WithSession([polite](SessionBase& s) { polite ? s.Close() : s.Abort(); });
    }
};

WebSocketClient::WebSocketClient(const std::string& url) : main(std::make_shared<MainSide>()) {
    main->url = WebSocketUrl::Parse(url);
}

WebSocketClient::~WebSocketClient() {
    // Tells a DispatchMessageQueue that is further up the stack to stop raising events.
    main->destroyed = true;
    main->channel->Drop();
    // A closing handshake already asked for runs to its end on the network thread.
    if (!main->closeRequested) main->RequestClose(false);
    // MainSide may live on in a suspended Connect, so the handlers, and whatever they capture, are
    // released here.
    main->onOpen.Clear();
    main->onMessage.Clear();
    main->onError.Clear();
    main->onClose.Clear();
}

System::Event<void()>& WebSocketClient::OnOpen() { return main->onOpen; }
System::Event<void(const std::vector<std::uint8_t>&)>& WebSocketClient::OnMessage() { return main->onMessage; }
System::Event<void(const std::string&)>& WebSocketClient::OnError() { return main->onError; }
System::Event<void(int)>& WebSocketClient::OnClose() { return main->onClose; }

WebSocketClientState WebSocketClient::State() const noexcept { return main->state; }
const std::string& WebSocketClient::Url() const noexcept { return main->url.text; }

// An empty function brings back the steady clock, as KeepAliveNow tests for it.
void WebSocketClient::SetKeepAliveClock(std::function<double()> clock) {
    Engine::Current().Service<KeepAliveClock>().now = std::move(clock);
}

// Counts from the frame in which the keep-alive noticed the traffic, not from its arrival. Gives 0
// while not open and before the first look.
double WebSocketClient::SecondsSinceHeard() const {
    if (main->state != WebSocketClientState::Open || !main->heardAt) return 0;
    return KeepAliveNow() - *main->heardAt;
}

// Completes when the connection has ended, not when it opens. A failed attempt does not throw
// here; it is reported through OnError and OnClose.
Tasks::Task<void> WebSocketClient::Connect() {
    // The coroutine uses this copy from here on, so the client may be destroyed while it waits.
    auto side = main;
    if (side->connectCalled) throw System::InvalidOperationException("The WebSocket has already been connected.");
    side->connectCalled = true;
    side->state = WebSocketClientState::Connecting;
    std::shared_ptr<SessionBase> session;
    if (side->url.secure)
        session = std::make_shared<Session<true>>(side->url, side->channel);
    else
        session = std::make_shared<Session<false>>(side->url, side->channel);
    side->session = session;
    session->Start();
    // Applies a Close or Abort made before Connect, when there was no session to receive it.
    if (side->closeRequested) session->Abort();
    // Lets go of the session before the long wait, so the suspended coroutine does not keep it
    // alive.
    session.reset();
    auto ended = [side] {
        side->KeepAlive();
        return side->Ended();
    };
    co_await Tasks::WaitUntil(ended);
}

// Completes when the message has been written to the connection, which does not mean that the
// server has read it. A client that is not open throws InvalidOperationException; a failure found
// later on the network thread throws IOException.
Tasks::Task<void> WebSocketClient::Send(std::vector<std::uint8_t> data) {
    auto side = main;
    auto session = side->session.lock();
    if (side->state != WebSocketClientState::Open || !session)
        throw System::InvalidOperationException("The WebSocket is not open.");
    auto state = std::make_shared<SendState>();
    session->Send(std::move(data), state);
    session.reset();
    auto written = [state] { return state->done.load(std::memory_order_acquire); };
    co_await Tasks::WaitUntil(written);
    if (!state->error.empty()) throw System::IOException(state->error);
}

void WebSocketClient::Close() { main->RequestClose(true); }
void WebSocketClient::Abort() { main->RequestClose(false); }

int WebSocketClient::ActiveConnections() noexcept { return activeConnections.load(); }

// Events waiting for the next DispatchMessageQueue; a batch already being dispatched is not
// counted.
std::size_t WebSocketClient::QueuedEvents() const {
    std::lock_guard guard(main->channel->lock);
    return main->channel->queue.size();
}

// Takes the whole queue under the lock and raises the events after releasing it, so handlers may
// call back into the client and the network thread is not held up. Events that arrive meanwhile
// wait for the next call.
void WebSocketClient::DispatchMessageQueue() {
    auto side = main; // a handler may destroy this client
    std::vector<QueuedEvent> batch;
    batch.swap(side->spare);
    {
        std::lock_guard guard(side->channel->lock);
        if (side->channel->queue.empty()) {
            // Nothing to raise: the spare buffer goes back with its capacity intact.
            batch.swap(side->spare);
            return;
        }
        batch.swap(side->channel->queue);
    }
    for (auto& event : batch) {
        // A handler has destroyed the client, so the rest of the batch is dropped.
        if (side->destroyed) break;
        try {
            switch (event.kind) {
            case QueuedEvent::Kind::Open:
                // A close requested while connecting has already set Closing, which a late open
                // event must not undo.
                if (side->state == WebSocketClientState::Connecting) side->state = WebSocketClientState::Open;
                side->onOpen.Raise();
                break;
            case QueuedEvent::Kind::Message:
                side->onMessage.Raise(event.data);
                break;
            case QueuedEvent::Kind::Error:
                side->onError.Raise(event.text);
                break;
            case QueuedEvent::Kind::Close:
                side->state = WebSocketClientState::Closed;
                // Set before the handlers run, so they see the closed state and an exception from
                // one cannot keep Connect waiting.
                side->closeDispatched = true;
                side->onClose.Raise(event.code);
                break;
            }
        } catch (...) { Debug::LogException(std::current_exception()); }
    }
    batch.clear();
    // The larger buffer is kept; a handler that dispatched in turn may have stored one already.
    if (side->spare.capacity() < batch.capacity()) side->spare.swap(batch);
}

} // namespace Platform::Net
