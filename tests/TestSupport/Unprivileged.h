#pragma once
// File permissions as an ordinary user meets them, also when the tests run as root (as in CI): the action
// runs on a thread of its own that gives up every capability, so root's override of file modes is gone for
// that thread alone (Linux keeps capabilities per thread). The files stay owned by the user running the
// tests, so their owner's mode bits decide.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace TestSupport {

inline void AsUnprivileged(const std::function<void()>& action) {
    std::exception_ptr failure;
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capset, &header, none) != 0) {
            failure = std::make_exception_ptr(
                std::runtime_error(std::string("capabilities could not be dropped: ") + std::strerror(errno)));
            return;
        }
        try {
            action();
        } catch (...) { failure = std::current_exception(); }
    }).join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace TestSupport
