#pragma once
// An HTTP server on 127.0.0.1 for tests, on a thread of its own. Answers by path:
//   /empty            200 with an empty body
//   /missing...       404
//   /stall...         reads the request and never answers
//   /big              200 with a body of BigBytes
//   anything else     200 with the request target as the body
// It records every request target and counts the connections it holds open.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport::Net {

namespace http = boost::beast::http;

class LoopbackHttpServer {
public:
    static constexpr std::size_t BigBytes = 64 * 1024;

    LoopbackHttpServer() : acceptor(context) {
        using tcp = boost::asio::ip::tcp;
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
                if (auto s = w.lock()) s->stream.socket().close(ignored);
            done.set_value();
        });
        done.get_future().wait();
        guard.reset();
        context.stop();
        thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::uint16_t Port() const { return port; }
    std::vector<std::string> Targets() const {
        std::lock_guard guard(lock);
        return targets;
    }
    int OpenConnections() const { return openConnections; }

private:
    using tcp = boost::asio::ip::tcp;

    struct Session : std::enable_shared_from_this<Session> {
        LoopbackHttpServer& server;
        boost::beast::tcp_stream stream;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;

        Session(LoopbackHttpServer& server, tcp::socket socket) : server(server), stream(std::move(socket)) {
            ++server.openConnections;
        }
        ~Session() { --server.openConnections; }

        void Read() {
            request = {};
            http::async_read(stream, buffer, request,
                             [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                                 if (!ec) self->Answer();
                             });
        }
        void Answer() {
            std::string target(request.target());
            {
                std::lock_guard guard(server.lock);
                server.targets.push_back(target);
            }
            if (target.rfind("/stall", 0) == 0) {
                // Keep the connection and say nothing; a read keeps this session alive until it closes.
                http::async_read(stream, buffer, request,
                                 [self = shared_from_this()](boost::beast::error_code, std::size_t) {});
                return;
            }
            response = {};
            response.version(request.version());
            response.keep_alive(request.keep_alive());
            if (target.rfind("/missing", 0) == 0) {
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
            http::async_write(stream, response, [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                if (ec) return;
                if (self->response.keep_alive())
                    self->Read();
                else
                    self->stream.socket().shutdown(tcp::socket::shutdown_send, ec);
            });
        }
    };

    void AcceptNext() {
        acceptor.async_accept([this](boost::beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            auto session = std::make_shared<Session>(*this, std::move(socket));
            sessions.push_back(session);
            session->Read();
            AcceptNext();
        });
    }

    boost::asio::io_context context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{
        boost::asio::make_work_guard(context)};
    tcp::acceptor acceptor;
    std::uint16_t port = 0;
    std::thread thread;
    std::vector<std::weak_ptr<Session>> sessions; // server thread only
    mutable std::mutex lock;
    std::vector<std::string> targets;
    std::atomic<int> openConnections{0};
};

} // namespace TestSupport::Net
