#pragma once
// A scheduler on a virtual clock: jobs run only when the test advances time, in due order (ties in order of
// scheduling), never inside AddJob. The jobs stay in place; only their small keys move in the heap, so the
// bot benchmark measures the engine rather than the shuffling of closures.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "ZuzezCore/PlayerInput/Bot/IScheduler.h"

namespace ZuzezCoreTests {

class ManualScheduler final : public ZuzezCore::PlayerInput::Bot::IScheduler {
public:
    void AddJob(std::function<void()> job, float delay) override {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
            jobs[slot] = std::move(job);
        } else {
            slot = static_cast<std::uint32_t>(jobs.size());
            jobs.push_back(std::move(job));
        }
        due.push_back(Key{now + static_cast<double>(delay), next++, slot});
        std::push_heap(due.begin(), due.end(), Later{});
        lastDelay = delay;
    }

    // Runs every job due up to `time`, including those scheduled meanwhile; returns how many ran.
    int RunUntil(double time) {
        int ran = 0;
        while (!due.empty() && due.front().due <= time) {
            std::pop_heap(due.begin(), due.end(), Later{});
            const Key key = due.back();
            due.pop_back();
            now = key.due;
            // The job may schedule others, which may reuse storage: take it out first.
            std::function<void()> job = std::move(jobs[key.slot]);
            jobs[key.slot] = nullptr;
            freeSlots.push_back(key.slot);
            job();
            ++ran;
        }
        now = std::max(now, time);
        return ran;
    }
    int Advance(double seconds) { return RunUntil(now + seconds); }
    // Runs the next due job, whatever its time; false when none is queued.
    bool RunNext() {
        if (due.empty()) return false;
        return RunUntil(due.front().due) > 0;
    }

    double Now() const { return now; }
    std::size_t Pending() const { return due.size(); }
    // The delay of the last job scheduled.
    float lastDelay = 0;

private:
    struct Key {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
    };
    struct Later {
        bool operator()(const Key& a, const Key& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    std::vector<Key> due; // a min-heap by due time
    std::vector<std::function<void()>> jobs;
    std::vector<std::uint32_t> freeSlots;

    std::uint64_t next = 0;
    double now = 0;
};

} // namespace ZuzezCoreTests
