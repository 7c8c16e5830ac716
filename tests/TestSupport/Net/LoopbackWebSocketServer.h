#pragma once
// A WebSocket server on 127.0.0.1 for tests, plain or TLS, on a thread of its own. It records what clients
// send, echoes it back or answers it when asked to, and can send, close politely, drop connections or stop
// listening.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport/Net/TestCertificates.h"

namespace TestSupport::Net {

class LoopbackWebSocketServer {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Plain ws; with `certs`, wss with the server certificate they hold.
    explicit LoopbackWebSocketServer(const TestCertificates* certs = nullptr) : acceptor(context) {
        if (certs) {
            tls.emplace(boost::asio::ssl::context::tls_server);
            tls->use_certificate_chain_file(certs->certFile);
            tls->use_private_key_file(certs->keyFile, boost::asio::ssl::context::pem);
        }
        Listen(0);
        thread = std::thread([this] { context.run(); });
    }
    ~LoopbackWebSocketServer() {
        Run([this] {
            CloseAcceptor();
            ForEach([](SessionBase& s) { s.Drop(); });
        });
        guard.reset();
        context.stop();
        thread.join();
    }
    LoopbackWebSocketServer(const LoopbackWebSocketServer&) = delete;
    LoopbackWebSocketServer& operator=(const LoopbackWebSocketServer&) = delete;

    std::uint16_t Port() const { return port; }
    std::string Url(const std::string& host = "127.0.0.1", const std::string& path = "/") const {
        return std::string(tls ? "wss://" : "ws://") + host + ":" + std::to_string(port) + path;
    }

    void SetEcho(bool value) { echo = value; }
    // Each received message is answered, on the server's thread, with the messages `respond` returns.
    using Responder = std::function<std::vector<Bytes>(const Bytes&)>;
    void SetResponder(Responder respond) {
        Run([this, &respond] { responder = std::move(respond); });
    }
    // Connections that completed the WebSocket handshake, ever / now.
    int Accepted() const { return accepted; }
    int OpenConnections() const { return openCount; }
    std::vector<Bytes> Received() const {
        std::lock_guard guard(lock);
        return received;
    }
    std::size_t ReceivedCount() const {
        std::lock_guard guard(lock);
        return received.size();
    }

    // To every open connection, in call order.
    void Send(Bytes message) {
        Run([this, message = std::move(message)] { ForEach([&](SessionBase& s) { s.Send(message); }); });
    }
    // `count` messages of 4 bytes: the numbers first, first + 1, ... (little-endian).
    void SendNumbers(std::uint32_t first, std::uint32_t count) {
        Run([this, first, count] {
            ForEach([&](SessionBase& s) {
                for (std::uint32_t i = 0; i < count; ++i)
                    s.Send(Number(first + i));
            });
        });
    }
    static Bytes Number(std::uint32_t n) {
        return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
                static_cast<std::uint8_t>(n >> 24)};
    }
    static std::uint32_t NumberOf(const Bytes& b) {
        return b.size() != 4 ? 0xffffffffu : b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    // The closing handshake with `code` on every open connection.
    void CloseAll(int code = 1000) {
        Run([this, code] { ForEach([code](SessionBase& s) { s.Close(code); }); });
    }
    // Closes every connection's socket without a handshake.
    void DropAll() {
        Run([this] { ForEach([](SessionBase& s) { s.Drop(); }); });
    }
    // Stops accepting (connection attempts are refused) and drops every connection; Resume listens again on
    // the same port.
    void Stop() {
        Run([this] {
            CloseAcceptor();
            ForEach([](SessionBase& s) { s.Drop(); });
        });
    }
    void Resume() {
        Run([this] { Listen(port); });
    }

private:
    using tcp = boost::asio::ip::tcp;

    struct SessionBase {
        virtual ~SessionBase() = default;
        virtual void Send(const Bytes& message) = 0;
        virtual void Close(int code) = 0;
        virtual void Drop() = 0;
    };

    template <bool Tls>
    struct Session final : SessionBase, std::enable_shared_from_this<Session<Tls>> {
        using Inner =
            std::conditional_t<Tls, boost::beast::ssl_stream<boost::beast::tcp_stream>, boost::beast::tcp_stream>;
        LoopbackWebSocketServer& server;
        boost::beast::websocket::stream<Inner> ws;
        boost::beast::flat_buffer buffer;
        std::deque<Bytes> writes;
        std::optional<int> closeAfter;
        // Open (and counted) from the moment the handshake's answer is made, since the client may see it
        // before the answer's write completes here; sends and closes made meanwhile wait for that write.
        bool open = false;
        bool handshaken = false;

        template <class... A>
        Session(LoopbackWebSocketServer& server, tcp::socket socket, A&... tls)
            : server(server), ws(std::move(socket), tls...) {}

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
            ws.read_message_max(64u << 20);
            ws.set_option(boost::beast::websocket::stream_base::decorator(
                [this](boost::beast::websocket::response_type&) { Opened(); }));
            ws.async_accept([self = this->shared_from_this()](boost::beast::error_code ec) {
                if (ec) return self->Ended();
                self->handshaken = true;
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
        void Read() {
            ws.async_read(buffer, [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                if (ec) return self->Ended();
                auto data = self->buffer.data();
                auto* p = static_cast<const std::uint8_t*>(data.data());
                Bytes message(p, p + data.size());
                self->buffer.consume(self->buffer.size());
                {
                    std::lock_guard guard(self->server.lock);
                    self->server.received.push_back(message);
                }
                if (self->server.echo) self->Send(message);
                if (self->server.responder)
                    for (auto& answer : self->server.responder(message))
                        self->Send(answer);
                self->Read();
            });
        }
        void Ended() {
            if (!open) return;
            open = false;
            --server.openCount;
        }
        void Send(const Bytes& message) override {
            if (!open) return;
            writes.push_back(message);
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
        void DoClose(int code) {
            closeAfter.reset();
            ws.async_close(boost::beast::websocket::close_reason(static_cast<std::uint16_t>(code)),
                           [self = this->shared_from_this()](boost::beast::error_code) {});
        }
        void Drop() override {
            boost::beast::error_code ignored;
            boost::beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            boost::beast::get_lowest_layer(ws).socket().close(ignored);
            Ended();
        }
    };

    // Runs `f` on the server's thread and waits for it (the server's own work, not the client's).
    template <class F>
    void Run(F f) {
        std::promise<void> done;
        boost::asio::post(context, [&] {
            f();
            done.set_value();
        });
        done.get_future().wait();
    }
    template <class F>
    void ForEach(F f) {
        std::erase_if(sessions, [](auto& w) { return w.expired(); });
        for (auto& w : sessions)
            if (auto s = w.lock()) f(*s);
    }

    void Listen(std::uint16_t wanted) {
        tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), wanted);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        AcceptNext();
    }
    void CloseAcceptor() {
        boost::beast::error_code ignored;
        acceptor.close(ignored);
    }
    void AcceptNext() {
        acceptor.async_accept([this](boost::beast::error_code ec, tcp::socket socket) {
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
    std::atomic<int> accepted{0}, openCount{0};
};

} // namespace TestSupport::Net
