#pragma once
// An HTTP server on 127.0.0.1 for tests, on a thread of its own. Answers by path:
//   /empty            200 with an empty body
//   /missing...       404
//   /stall...         reads the request and never answers
//   /big              200 with a body of BigBytes
//   a path given to SetBody   200 with that body as JSON
//   anything else     200 with the request target as the body
// It records every request (target, and method, header fields in order and body) and counts the connections it holds open. With certificates it speaks
// https.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport/Net/TestCertificates.h"

namespace TestSupport::Net {

namespace http = boost::beast::http;

class LoopbackHttpServer {
public:
    static constexpr std::size_t BigBytes = 64 * 1024;

    explicit LoopbackHttpServer(const TestCertificates* certs = nullptr) : acceptor(context) {
        using tcp = boost::asio::ip::tcp;
        if (certs) {
            tls.emplace(boost::asio::ssl::context::tls_server);
            tls->use_certificate_chain_file(certs->certFile);
            tls->use_private_key_file(certs->keyFile, boost::asio::ssl::context::pem);
        }
        tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        AcceptNext();
        thread = std::thread([this] { context.run(); });
    }
    ~LoopbackHttpServer() {
        std::promise<void> done;
        boost::asio::post(context, [&] {
            boost::beast::error_code ignored;
            acceptor.close(ignored);
            for (auto& w : sessions)
                if (auto s = w.lock()) s->Drop();
            done.set_value();
        });
        done.get_future().wait();
        guard.reset();
        context.stop();
        thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Base(const std::string& host = "127.0.0.1") const {
        return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(port);
    }
    std::uint16_t Port() const { return port; }
    std::vector<std::string> Targets() const {
        std::lock_guard guard(lock);
        return targets;
    }
    struct Request {
        std::string method, target;
        std::vector<std::pair<std::string, std::string>> fields; // as received, in order
        std::string body;
        std::string Field(const std::string& name) const {
            for (const auto& [n, v] : fields)
                if (boost::beast::iequals(n, name)) return v;
            return "<absent>";
        }
    };
    std::vector<Request> Requests() const {
        std::lock_guard guard(lock);
        return requests;
    }
    int OpenConnections() const { return openConnections; }
    // The JSON answer for `path` (the target without its query).
    void SetBody(const std::string& path, std::string body) {
        std::lock_guard guard(lock);
        bodies[path] = std::move(body);
    }

private:
    using tcp = boost::asio::ip::tcp;

    struct SessionBase {
        virtual ~SessionBase() = default;
        virtual void Drop() = 0;
    };

    template <bool Tls>
    struct Session final : SessionBase, std::enable_shared_from_this<Session<Tls>> {
        using Stream =
            std::conditional_t<Tls, boost::beast::ssl_stream<boost::beast::tcp_stream>, boost::beast::tcp_stream>;
        LoopbackHttpServer& server;
        Stream stream;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;

        template <class... A>
        Session(LoopbackHttpServer& server, tcp::socket socket, A&... tls)
            : server(server), stream(std::move(socket), tls...) {
            ++server.openConnections;
        }
        ~Session() override { --server.openConnections; }

        void Drop() override {
            boost::beast::error_code ignored;
            boost::beast::get_lowest_layer(stream).socket().close(ignored);
        }
        void Start() {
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
            request = {};
            http::async_read(stream, buffer, request,
                             [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                                 if (!ec) self->Answer();
                             });
        }
        void Answer() {
            std::string target(request.target());
            {
                std::lock_guard guard(server.lock);
                server.targets.push_back(target);
                Request recorded{std::string(request.method_string()), target, {}, request.body()};
                for (const auto& field : request)
                    recorded.fields.emplace_back(std::string(field.name_string()), std::string(field.value()));
                server.requests.push_back(std::move(recorded));
            }
            if (target.rfind("/stall", 0) == 0) {
                // Keep the connection and say nothing; a read keeps this session alive until it closes.
                http::async_read(stream, buffer, request,
                                 [self = this->shared_from_this()](boost::beast::error_code, std::size_t) {});
                return;
            }
            response = {};
            response.version(request.version());
            response.keep_alive(request.keep_alive());
            if (auto body = server.BodyFor(target)) {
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
                response.body() = target;
            }
            response.prepare_payload();
            http::async_write(
                stream, response, [self = this->shared_from_this()](boost::beast::error_code ec, std::size_t) {
                    if (ec) return;
                    if (self->response.keep_alive())
                        self->Read();
                    else
                        boost::beast::get_lowest_layer(self->stream).socket().shutdown(tcp::socket::shutdown_send, ec);
                });
        }
    };

    std::optional<std::string> BodyFor(const std::string& target) const {
        std::lock_guard guard(lock);
        auto it = bodies.find(target.substr(0, target.find('?')));
        if (it == bodies.end()) return std::nullopt;
        return it->second;
    }

    void AcceptNext() {
        acceptor.async_accept([this](boost::beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            if (tls) {
                auto session = std::make_shared<Session<true>>(*this, std::move(socket), *tls);
                sessions.push_back(session);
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
    std::uint16_t port = 0;
    std::thread thread;
    std::vector<std::weak_ptr<SessionBase>> sessions; // server thread only
    mutable std::mutex lock;
    std::vector<std::string> targets;
    std::vector<Request> requests;
    std::map<std::string, std::string> bodies;
    std::atomic<int> openConnections{0};
};

} // namespace TestSupport::Net
