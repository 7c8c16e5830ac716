#include "Platform/Net/IoThread.h"

#include "Platform/Log/Debug.h"

#include <openssl/ssl.h>

namespace Platform::Net::detail {

IoThread& IoThread::Instance() {
    static IoThread instance;
    return instance;
}

IoThread::IoThread() : guard(boost::asio::make_work_guard(context)) {
    // OpenSSL frees a thread's state when the thread ends, until its own exit-time cleanup has run; started
    // first, that cleanup runs after this thread has been joined, so its TLS state is not left behind.
    OPENSSL_init_ssl(0, nullptr);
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
