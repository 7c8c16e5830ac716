/*
 * Runs a WebSocket server on one io_context and one thread: an accept loop starts a session for
 * each connection, and each session reads messages, records them and queues answers. Calls that
 * touch sessions, the acceptor or the responder are posted to that thread through Run, which waits
 * for them, so this state needs no lock. What other threads read directly is either atomic or,
 * like the received messages, behind a mutex. Sessions are owned by their own pending operations
 * and the server lists them weakly, so a connection disappears once nothing is outstanding on it.
 * Freeze parks the thread inside a handler, and Thaw must come before any further posted call.
 */
#include "TestSupport/Net/LoopbackWebSocketServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace TestSupport::Net {

using Bytes = LoopbackWebSocketServer::Bytes;
using tcp = boost::asio::ip::tcp;

struct LoopbackWebSocketServer::Impl {
    // Hides whether a session is plain or TLS, so one list can hold both kinds.
    struct SessionBase {
        virtual ~SessionBase() = default;
        virtual void Send(const Bytes& message) = 0;
        virtual void Close(int code) = 0;
        virtual void Drop() = 0;
    };

    // Each asynchronous operation captures a shared_ptr to the session, which keeps it alive until
    // the last handler has run. It must therefore be created with make_shared before Start is
    // called.
    template <bool Tls>
    struct Session final : SessionBase, std::enable_shared_from_this<Session<Tls>> {
        using Inner =
            std::conditional_t<Tls, boost::beast::ssl_stream<boost::beast::tcp_stream>, boost::beast::tcp_stream>;
        Impl& server;
        boost::beast::websocket::stream<Inner> ws;
        boost::beast::flat_buffer buffer;
        // The front element is the message being written and must stay in place until its write
        // completes. Appending to a deque doesn't move the existing elements, so Send may queue
        // more meanwhile.
        std::deque<Bytes> writes;
        // The code of a close that was asked for while the handshake or queued writes were still
        // unfinished.
        std::optional<int> closeAfter;
        // Open (and counted) from the moment the handshake's answer is made, since the client may see it
        // before the answer's write completes here; sends and closes made meanwhile wait for that write.
        bool open = false;
        bool handshaken = false;

        // The pack is empty for a plain session and holds the ssl context for a TLS one.
        template <class... A>
        Session(Impl& server, tcp::socket socket, A&... tls) : server(server), ws(std::move(socket), tls...) {}

        // A failed TLS handshake just lets the session go: it was not yet counted, so there is
        // nothing to undo.
        void Start() {
            auto self = this->shared_from_this();
            if constexpr (Tls) {
                ws.next_layer().async_handshake(boost::asio::ssl::stream_base::server,
                                                [self](boost::beast::error_code ec) {
                                                    if (!ec) self->Accept();
                                                });
            } else {
                Accept();
            }
        }
        void Accept() {
            // The limit is 64 * 1,048,576 = 67,108,864 bytes; a longer message fails the read and
            // so ends the session.
            ws.read_message_max(64u << 20);
            // Beast sends the pong itself while a read is in progress; this only counts. The
            // callback is stored inside ws, so it captures plain `this`: a shared_ptr here would
            // make the session own itself and never be freed.
            ws.control_callback([this](boost::beast::websocket::frame_type kind, boost::beast::string_view) {
                if (kind == boost::beast::websocket::frame_type::ping) ++server.pings;
            });
            ws.set_option(boost::beast::websocket::stream_base::decorator(
                [this](boost::beast::websocket::response_type&) { Opened(); }));
            ws.async_accept([self = this->shared_from_this()](boost::beast::error_code ec) {
                // Opened may already have counted the connection when writing the answer fails;
                // Ended takes it back out of the open count.
                if (ec) return self->Ended();
                self->handshaken = true;
                // Starts what Send and Close left waiting during the handshake. If both are
                // waiting, the writes go first and the last of them triggers the close.
                if (!self->writes.empty())
                    self->Write();
                else if (self->closeAfter)
                    self->DoClose(*self->closeAfter);
                self->Read();
            });
        }
        void Opened() {
            if (open) return;
            open = true;
            ++server.accepted;
            ++server.openCount;
        }
        // Keeps one read outstanding by starting the next from the handler of the last. The loop
        // stops at the first error, which is also how a closed connection is noticed.
        void Read() {
            ws.async_read(buffer, [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                if (ec) return self->Ended();
                auto data = self->buffer.data();
                auto* p = static_cast<const std::uint8_t*>(data.data());
                Bytes message(p, p + data.size());
                // Empties the buffer, since the next read appends to it and would otherwise
                // deliver this message again in front of the new one.
                self->buffer.consume(self->buffer.size());
                {
                    // Received and ReceivedCount read this list from other threads.
                    std::lock_guard guard(self->server.lock);
                    self->server.received.push_back(message);
                }
                // The echo is queued before the responder's answers, so with both set the client
                // gets its own message first.
                if (self->server.echo) self->Send(message);
                if (self->server.responder)
                    for (auto& answer : self->server.responder(message))
                        self->Send(answer);
                self->Read();
            });
        }
        // May be reached twice for one connection, from Drop and then from the read that Drop
        // aborts; the flag makes the count fall only once.
        void Ended() {
            if (!open) return;
            open = false;
            --server.openCount;
        }
        void Send(const Bytes& message) override {
            if (!open) return;
            writes.push_back(message);
            // A stream allows one write at a time. With three sends in a row, the first makes the
            // size 1 and starts writing, the other two only queue, and each completed write starts
            // the next.
            if (handshaken && writes.size() == 1) Write();
        }
        void Write() {
            ws.binary(true);
            ws.async_write(boost::asio::buffer(writes.front()),
                           [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                               self->writes.pop_front();
                               if (ec) return;
                               if (!self->writes.empty())
                                   self->Write();
                               else if (self->closeAfter)
                                   self->DoClose(*self->closeAfter);
                           });
        }
        // After what is already queued.
        void Close(int code) override {
            if (!open) return;
            if (!handshaken || !writes.empty()) {
                closeAfter = code;
                return;
            }
            DoClose(code);
        }
        // Doesn't lower the open count: that happens when the read loop fails because of the close
        // and calls Ended.
        void DoClose(int code) {
            closeAfter.reset();
            ws.async_close(boost::beast::websocket::close_reason(static_cast<std::uint16_t>(code)),
                           [self = this->shared_from_this()](boost::beast::error_code) {});
        }
        // Closing the socket makes the pending operations finish with errors and release the
        // session. Ended is called directly so that the count is already right when the posted
        // call returns.
        void Drop() override {
            boost::beast::error_code ignored;
            boost::beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            boost::beast::get_lowest_layer(ws).socket().close(ignored);
            Ended();
        }
    };

    explicit Impl(const TestCertificates* certs) : acceptor(context) {
        if (certs) {
            tls.emplace(boost::asio::ssl::context::tls_server);
            tls->use_certificate_chain_file(certs->certFile);
            tls->use_private_key_file(certs->keyFile, boost::asio::ssl::context::pem);
        }
        // Listening starts before the thread does, so the port is known as soon as the constructor
        // returns.
        Listen(0);
        thread = std::thread([this] { context.run(); });
    }
    ~Impl() {
        // A frozen server would make Run throw inside this destructor and would leave join waiting
        // forever, so the thread is released first.
        Thaw();
        Run([this] {
            CloseAcceptor();
            ForEach([](SessionBase& s) { s.Drop(); });
        });
        guard.reset();
        context.stop();
        thread.join();
    }

    // Runs `f` on the server's thread and waits for it (the server's own work, not the client's).
    template <class F>
    void Run(F f) {
        {
            // Work posted to a parked thread would not run until Thaw, so the caller gets an
            // exception instead of a hang.
            std::lock_guard held(freezeLock);
            if (frozen) throw std::logic_error("The loopback server is frozen.");
        }
        // The handler uses `f` and `done` by reference, which holds because this call doesn't
        // return before they are used. Never call Run from the server's thread, for example from a
        // responder: it would wait for a handler that only the waiting thread can run.
        std::promise<void> done;
        boost::asio::post(context, [&] {
            f();
            done.set_value();
        });
        done.get_future().wait();
    }
    void Freeze() {
        {
            std::lock_guard held(freezeLock);
            if (frozen) return;
            frozen = true;
        }
        // Waits until the thread is really parked, so that handlers queued earlier are finished
        // and nothing moves after Freeze returns.
        std::promise<void> stopped;
        boost::asio::post(context, [this, &stopped] {
            // The lock is held from before the signal until wait releases it, so a Thaw right
            // after Freeze can't slip in between and be missed.
            std::unique_lock held(freezeLock);
            stopped.set_value();
            thawed.wait(held, [this] { return !frozen; });
        });
        stopped.get_future().wait();
    }
    void Thaw() {
        {
            std::lock_guard held(freezeLock);
            frozen = false;
        }
        thawed.notify_all();
    }
    template <class F>
    void ForEach(F f) {
        // Forgets sessions that are gone; lock() then keeps each remaining one alive while `f`
        // works on it.
        std::erase_if(sessions, [](auto& w) { return w.expired(); });
        for (auto& w : sessions)
            if (auto s = w.lock()) f(*s);
    }

    void Listen(std::uint16_t wanted) {
        tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), wanted);
        acceptor.open(endpoint.protocol());
        // Lets Resume bind the same port while old connections on it are still winding down in the
        // system.
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        // With `wanted` 0 the system picks a free port; it is read back here, and Resume passes it
        // in again.
        port = acceptor.local_endpoint().port();
        AcceptNext();
    }
    void CloseAcceptor() {
        boost::beast::error_code ignored;
        acceptor.close(ignored);
    }
    void AcceptNext() {
        acceptor.async_accept([this](boost::beast::error_code ec, tcp::socket socket) {
            // Closing the acceptor completes the pending accept with an error, which ends the loop
            // until Listen starts a new one.
            if (ec) return;
            std::shared_ptr<SessionBase> session;
            if (tls) {
                auto s = std::make_shared<Session<true>>(*this, std::move(socket), *tls);
                s->Start();
                session = s;
            } else {
                auto s = std::make_shared<Session<false>>(*this, std::move(socket));
                s->Start();
                session = s;
            }
            sessions.push_back(session);
            AcceptNext();
        });
    }

    boost::asio::io_context context;
    // Keeps run() from returning when no operation is pending, as after Stop; otherwise the thread
    // would end and the next Run would wait forever.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{
        boost::asio::make_work_guard(context)};
    std::optional<boost::asio::ssl::context> tls;
    tcp::acceptor acceptor;
    std::uint16_t port = 0;
    std::thread thread;
    std::vector<std::weak_ptr<SessionBase>> sessions; // server thread only
    mutable std::mutex lock;
    std::vector<Bytes> received;
    std::atomic<bool> echo{false};
    Responder responder; // server thread only
    std::atomic<int> accepted{0}, openCount{0}, pings{0};
    std::mutex freezeLock;
    std::condition_variable thawed;
    bool frozen = false;
};

LoopbackWebSocketServer::LoopbackWebSocketServer(const TestCertificates* certs) : impl(std::make_unique<Impl>(certs)) {}

LoopbackWebSocketServer::~LoopbackWebSocketServer() = default;

std::uint16_t LoopbackWebSocketServer::Port() const { return impl->port; }

std::string LoopbackWebSocketServer::Url(const std::string& host, const std::string& path) const {
    return std::string(impl->tls ? "wss://" : "ws://") + host + ":" + std::to_string(impl->port) + path;
}

void LoopbackWebSocketServer::SetEcho(bool value) { impl->echo = value; }

void LoopbackWebSocketServer::SetResponder(Responder respond) {
    // Swapped on the server's thread, so a change can't overlap a call of the old responder.
    impl->Run([this, &respond] { impl->responder = std::move(respond); });
}

int LoopbackWebSocketServer::Accepted() const { return impl->accepted; }

int LoopbackWebSocketServer::OpenConnections() const { return impl->openCount; }

int LoopbackWebSocketServer::PingsReceived() const { return impl->pings; }

std::vector<Bytes> LoopbackWebSocketServer::Received() const {
    std::lock_guard guard(impl->lock);
    return impl->received;
}

std::size_t LoopbackWebSocketServer::ReceivedCount() const {
    std::lock_guard guard(impl->lock);
    return impl->received.size();
}

void LoopbackWebSocketServer::Send(Bytes message) {
    // Returns once the message is queued on the open sessions, not once it has been written.
    impl->Run([this, message = std::move(message)] { impl->ForEach([&](Impl::SessionBase& s) { s.Send(message); }); });
}

void LoopbackWebSocketServer::SendNumbers(std::uint32_t first, std::uint32_t count) {
    // One posted call queues the whole series, so no other message gets between its numbers. For
    // first 258 and count 2 the payloads are 2,1,0,0 and 3,1,0,0.
    impl->Run([this, first, count] {
        impl->ForEach([&](Impl::SessionBase& s) {
            for (std::uint32_t i = 0; i < count; ++i)
                s.Send(Number(first + i));
        });
    });
}

void LoopbackWebSocketServer::CloseAll(int code) {
    impl->Run([this, code] { impl->ForEach([code](Impl::SessionBase& s) { s.Close(code); }); });
}

void LoopbackWebSocketServer::DropAll() {
    impl->Run([this] { impl->ForEach([](Impl::SessionBase& s) { s.Drop(); }); });
}

void LoopbackWebSocketServer::Stop() {
    // Both steps run in one handler, so no new connection can be accepted between them.
    impl->Run([this] {
        impl->CloseAcceptor();
        impl->ForEach([](Impl::SessionBase& s) { s.Drop(); });
    });
}

void LoopbackWebSocketServer::Resume() {
    // Needs a preceding Stop, since the acceptor can't be opened while it is still open.
    impl->Run([this] { impl->Listen(impl->port); });
}

void LoopbackWebSocketServer::Freeze() { impl->Freeze(); }
void LoopbackWebSocketServer::Thaw() { impl->Thaw(); }

} // namespace TestSupport::Net
