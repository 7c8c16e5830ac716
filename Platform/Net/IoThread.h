#pragma once
// The network thread: one Asio context run by one thread of its own, started on first use and joined when
// the process ends. Only .cpp files of the network layer include this.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <thread>

namespace Platform::Net::detail {

class IoThread {
public:
    static IoThread& Instance();
    boost::asio::io_context& Context() noexcept { return context; }

    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;
    ~IoThread();

private:
    IoThread();
    boost::asio::io_context context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard;
    std::thread thread;
};

} // namespace Platform::Net::detail
