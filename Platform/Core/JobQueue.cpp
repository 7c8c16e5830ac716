#include "Platform/Core/JobQueue.h"

#include <exception>

#include "Platform/Log/Debug.h"

namespace Platform {

void JobQueue::Drain() {
    // The size is read again before every job: jobs added during the drain run in it.
    while (head < jobs.size()) {
        Job job = std::move(jobs[head]);
        ++head;
        if (!job) continue;
        try {
            job();
        } catch (...) {
            Debug::LogException(std::current_exception());
            break;
        }
    }
    if (head == jobs.size()) {
        jobs.clear();
        head = 0;
    } else if (head > 1024 && head * 2 > jobs.size()) {
        jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
}

void JobQueue::Clear() noexcept {
    jobs.clear();
    head = 0;
}

} // namespace Platform
