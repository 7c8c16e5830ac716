#include "Platform/Net/IoThread.h"

#include "Platform/Log/Debug.h"

namespace Platform::Net::detail {

IoThread& IoThread::Instance() {
    static IoThread instance;
    return instance;
}

IoThread::IoThread() : guard(boost::asio::make_work_guard(context)) {
    thread = std::thread([this] {
        for (;;) {
            try {
                context.run();
                return;
            } catch (...) {
                // A handler must never take the network thread down with it.
                Debug::LogException(std::current_exception());
            }
        }
    });
}

IoThread::~IoThread() {
    guard.reset();
    context.stop();
    if (thread.joinable()) thread.join();
}

} // namespace Platform::Net::detail
