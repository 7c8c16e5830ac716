/*
 * Runs a small HTTP or HTTPS server on the loopback interface, with one thread of its own.
 * Accepted sockets become sessions that read a request, record it, choose an answer by its target
 * and then read again or close. Sessions stay alive through the pointers held by their pending
 * handlers, while the server keeps only weak ones. The test thread shares the records and answer
 * tables with the server thread under one mutex. Destruction first closes everything on the server
 * thread and then joins it.
 */
#include "TestSupport/Net/LoopbackHttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "TestSupport/Net/TestCertificates.h"

namespace TestSupport::Net {

namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

struct LoopbackHttpServer::Impl {
    // A common base without the template parameter, so that plain and TLS sessions fit in one list
    // and can be dropped alike.
    struct SessionBase {
        virtual ~SessionBase() = default;
        virtual void Drop() = 0;
    };

    // One connection. Each asynchronous handler holds a shared pointer to the session, so it lives
    // exactly as long as some operation is pending. A handler that starts nothing new ends it.
    template <bool Tls>
    struct Session final : SessionBase, std::enable_shared_from_this<Session<Tls>> {
        using Stream =
            std::conditional_t<Tls, boost::beast::ssl_stream<boost::beast::tcp_stream>, boost::beast::tcp_stream>;
        Impl& server;
        Stream stream;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
        // Uses the stream's executor, so its handlers run on the server thread like all the
        // others.
        boost::asio::steady_timer trickle{stream.get_executor()};
        std::string trickleOut;
        std::size_t trickleLeft = TrickleBytes;

        // The pack is empty for a plain stream and holds the TLS context for an encrypted one, so
        // one constructor serves both.
        template <class... A>
        Session(Impl& server, tcp::socket socket, A&... tls) : server(server), stream(std::move(socket), tls...) {
            // Paired with the destructor, so the count follows the life of session objects. It
            // falls when the last handler lets go, which can be slightly after the client has
            // closed.
            ++server.openConnections;
        }
        ~Session() override { --server.openConnections; }

        void Drop() override {
            boost::beast::error_code ignored;
            // Closes the socket under any TLS layer directly. Pending reads and writes then finish
            // with an error, and their handlers release the session.
            boost::beast::get_lowest_layer(stream).socket().close(ignored);
            // Closing the socket does not end a wait on the timer, so that is cancelled
            // separately.
            trickle.cancel();
        }
        void Start() {
            // Must be decided at compile time, because a plain stream has no async_handshake and
            // the branch would not compile for it.
            if constexpr (Tls) {
                stream.async_handshake(boost::asio::ssl::stream_base::server,
                                       [self = this->shared_from_this()](boost::beast::error_code ec) {
                                           if (!ec) self->Read();
                                       });
            } else {
                Read();
            }
        }
        void Read() {
            // Clears the fields and body of the previous request on a kept connection. The buffer
            // is not cleared, because it may already hold the first bytes of the next request.
            request = {};
            http::async_read(stream, buffer, request,
                             [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                                 // On an error, including the client closing, nothing new is
                                 // started and the session ends.
                                 if (!ec) self->Answer();
                             });
        }
        void Answer() {
            std::string target(request.target());
            {
                // The test thread may read these lists at any time. The lock has to end with this
                // block, because RedirectFor and BodyFor below take the same mutex, which is not
                // recursive.
                std::lock_guard guard(server.lock);
                server.targets.push_back(target);
                Request recorded{std::string(request.method_string()), target, {}, request.body()};
                for (const auto& field : request)
                    recorded.fields.emplace_back(std::string(field.name_string()), std::string(field.value()));
                server.requests.push_back(std::move(recorded));
            }
            // rfind with position 0 is a prefix test, so "/stall?x=1" matches as well. This and
            // "/trickle" are tested before the tables, so SetBody and SetRedirect have no effect
            // on such targets.
            if (target.rfind("/stall", 0) == 0) {
                // Keep the connection and say nothing; a read keeps this session alive until it closes.
                http::async_read(stream, buffer, request,
                                 [self = this->shared_from_this()](boost::beast::error_code, std::size_t) {});
                return;
            }
            if (target.rfind("/trickle", 0) == 0) {
                // The header is written by hand because the body follows byte by byte. The
                // promised length must equal the number of bytes Trickle sends, or the client
                // would wait for more.
                trickleOut = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(TrickleBytes) + "\r\n\r\n";
                return Trickle();
            }
            // A member and not a local, because async_write needs it until its handler runs.
            // Resetting it keeps the headers and body of the last answer out of this one.
            response = {};
            response.version(request.version());
            response.keep_alive(request.keep_alive());
            // A redirect wins over a body set for the same path, and both win over the built-in
            // pages below.
            if (auto redirect = server.RedirectFor(target)) {
                response.result(static_cast<http::status>(redirect->first));
                response.set(http::field::location, redirect->second);
            } else if (auto body = server.BodyFor(target)) {
                response.result(http::status::ok);
                response.set(http::field::content_type, "application/json");
                response.body() = std::move(*body);
            } else if (target.rfind("/missing", 0) == 0) {
                response.result(http::status::not_found);
                response.body() = "no such page";
            } else if (target == "/empty") {
                response.result(http::status::ok);
            } else if (target == "/big") {
                response.result(http::status::ok);
                response.body() = std::string(BigBytes, 'x');
            } else {
                response.result(http::status::ok);
                // Any other target is echoed with its query, so a client test can see exactly what
                // arrived.
                response.body() = target;
            }
            // Has to come after the body is set, since it derives Content-Length from it. Without
            // that length the client could not tell where the answer ends on a kept connection.
            response.prepare_payload();
            http::async_write(
                stream, response, [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                    if (ec) return;
                    // Follows what the request asked for. Otherwise the sending side is shut down,
                    // so the client sees the end of the stream.
                    if (self->response.keep_alive())
                        self->Read();
                    else
                        boost::beast::get_lowest_layer(self->stream).socket().shutdown(tcp::socket::shutdown_send, ec);
                });
        }
        // What is due now, then the next byte after a pause; the session ends when the client goes.
        void Trickle() {
            // The first pass sends the header and each later one a single space. With 3 bytes to
            // send, the handler after the header lowers the count to 2 and sends byte 1. After
            // byte 3 the count is 0 and the chain stops. The text is a member so that it outlives
            // the write.
            boost::asio::async_write(stream, boost::asio::buffer(trickleOut),
                                     [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                                         if (ec || self->trickleLeft == 0) return;
                                         --self->trickleLeft;
                                         self->trickleOut = " ";
                                         self->trickle.expires_after(std::chrono::milliseconds(20));
                                         self->trickle.async_wait([self](boost::beast::error_code e) {
                                             if (!e) self->Trickle();
                                         });
                                     });
        }
    };

    explicit Impl(const TestCertificates* certs) : acceptor(context) {
        // Whether `tls` holds a value decides the kind of every session and the scheme in Base. A
        // null pointer gives plain HTTP.
        if (certs) {
            tls.emplace(boost::asio::ssl::context::tls_server);
            tls->use_certificate_chain_file(certs->certFile);
            tls->use_private_key_file(certs->keyFile, boost::asio::ssl::context::pem);
        }
        // Port 0 lets the system choose a free one, so servers in parallel tests do not collide.
        // The chosen number is read back after binding.
        tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        // The first accept is queued before the thread starts, so nothing else touches the
        // acceptor yet. As listen has already been called, clients can connect as soon as the
        // constructor returns.
        AcceptNext();
        // Started last and in the body, because handlers use members declared after `thread`,
        // which must be constructed by then.
        thread = std::thread([this] { context.run(); });
    }
    ~Impl() {
        std::promise<void> done;
        // Runs on the server thread, because the acceptor and the session list are otherwise used
        // there without a lock.
        boost::asio::post(context, [&] {
            boost::beast::error_code ignored;
            acceptor.close(ignored);
            // Sessions that have already ended fail to lock and are skipped.
            for (auto& w : sessions)
                if (auto s = w.lock()) s->Drop();
            done.set_value();
        });
        // Waits until the closing has run. Stopping the context earlier could leave the posted
        // work undone, and the lambda refers to the local promise.
        done.get_future().wait();
        guard.reset();
        context.stop();
        // A joinable std::thread must be joined before it is destroyed, or the program terminates.
        thread.join();
    }

    std::optional<std::string> BodyFor(const std::string& target) const {
        std::lock_guard guard(lock);
        // The query is cut off, so "/a?x=1" looks up "/a". Without a '?' find gives npos and
        // substr keeps the whole target. The match is exact, not by prefix.
        auto it = bodies.find(target.substr(0, target.find('?')));
        if (it == bodies.end()) return std::nullopt;
        // Returns a copy, so the caller can use and move it after the lock is gone.
        return it->second;
    }

    std::optional<std::pair<int, std::string>> RedirectFor(const std::string& target) const {
        std::lock_guard guard(lock);
        auto it = redirects.find(target.substr(0, target.find('?')));
        if (it == redirects.end()) return std::nullopt;
        return it->second;
    }

    void AcceptNext() {
        acceptor.async_accept([this](boost::beast::error_code ec, tcp::socket socket) {
            // Closing the acceptor ends the pending accept with an error, and returning without
            // another accept stops the chain.
            if (ec) return;
            if (tls) {
                auto session = std::make_shared<Session<true>>(*this, std::move(socket), *tls);
                // Stored as a weak pointer so that the list does not keep finished sessions alive.
                sessions.push_back(session);
                // A separate call after make_shared, because shared_from_this does not work inside
                // the constructor.
                session->Start();
            } else {
                auto session = std::make_shared<Session<false>>(*this, std::move(socket));
                sessions.push_back(session);
                session->Start();
            }
            AcceptNext();
        });
    }

    boost::asio::io_context context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{
        boost::asio::make_work_guard(context)};
    std::optional<boost::asio::ssl::context> tls;
    tcp::acceptor acceptor;
    // Written once, before the thread starts, so it is read without the lock.
    std::uint16_t port = 0;
    std::thread thread;
    std::vector<std::weak_ptr<SessionBase>> sessions; // server thread only
    // Guards the two records and the two answer tables below. Mutable because the const lookups
    // lock it too.
    mutable std::mutex lock;
    std::vector<std::string> targets;
    std::vector<Request> requests;
    std::map<std::string, std::string> bodies;
    std::map<std::string, std::pair<int, std::string>> redirects;
    // Atomic because sessions change it on the server thread while tests read it without the
    // mutex.
    std::atomic<int> openConnections{0};
};

std::string LoopbackHttpServer::Request::Field(const std::string& name) const {
    // Field names are compared without regard to case, as HTTP requires, and the first match wins.
    // The marker for a missing field differs from the empty string, so a test can tell absent from
    // empty.
    for (const auto& [n, v] : fields)
        if (boost::beast::iequals(n, name)) return v;
    return "<absent>";
}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificates* certs) : impl(std::make_unique<Impl>(certs)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the type is complete
// only in this file.
LoopbackHttpServer::~LoopbackHttpServer() = default;

// The caller picks the host name, so a test can reach the same server under different names, for
// example to check how a certificate is matched.
std::string LoopbackHttpServer::Base(const std::string& host) const {
    return std::string(impl->tls ? "https://" : "http://") + host + ":" + std::to_string(impl->port);
}

std::uint16_t LoopbackHttpServer::Port() const { return impl->port; }

std::vector<std::string> LoopbackHttpServer::Targets() const {
    std::lock_guard guard(impl->lock);
    // A copy made under the lock, so the test can go through it while more requests arrive.
    return impl->targets;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard guard(impl->lock);
    return impl->requests;
}

int LoopbackHttpServer::OpenConnections() const { return impl->openConnections; }

void LoopbackHttpServer::SetBody(const std::string& path, std::string body) {
    std::lock_guard guard(impl->lock);
    // Replaces any earlier body and applies to requests answered from now on. The path must not
    // contain a query, because lookups cut it off.
    impl->bodies[path] = std::move(body);
}

void LoopbackHttpServer::SetRedirect(const std::string& path, int status, std::string location) {
    std::lock_guard guard(impl->lock);
    // The status is sent as given, with the location in its header. It follows the same path rule
    // as SetBody.
    impl->redirects[path] = {status, std::move(location)};
}

} // namespace TestSupport::Net
