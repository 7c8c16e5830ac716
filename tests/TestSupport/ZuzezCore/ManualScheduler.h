#pragma once
// A scheduler on a virtual clock: jobs run only when the test advances time, in due order (ties in order of
// scheduling), never inside AddJob. The jobs stay in place; only their small keys move, kept in due order (a
// game has a few tens pending, and a new job is mostly due after them): the next due is read at the head and
// a new key found from the tail, so the bot benchmark measures the engine rather than the shuffling of
// closures.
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
        // After every key due no later: ties run in order of scheduling.
        const Key key{now + static_cast<double>(delay), slot};
        auto at = due.end();
        const auto first = due.begin() + static_cast<std::ptrdiff_t>(head);
        while (at != first && (at - 1)->due > key.due)
            --at;
        due.insert(at, key);
        lastDelay = delay;
    }

    // Runs every job due up to `time`, including those scheduled meanwhile; returns how many ran.
    int RunUntil(double time) {
        int ran = 0;
        while (head < due.size() && due[head].due <= time) {
            const Key key = due[head++];
            if (head == due.size()) {
                due.clear();
                head = 0;
            } else if (head >= 64) {
                due.erase(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(head));
                head = 0;
            }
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
        if (head == due.size()) return false;
        return RunUntil(due[head].due) > 0;
    }

    double Now() const { return now; }
    std::size_t Pending() const { return due.size() - head; }
    // The delay of the last job scheduled.
    float lastDelay = 0;

private:
    struct Key {
        double due;
        std::uint32_t slot;
    };
    std::vector<Key> due; // in due order from `head`, ties in order of scheduling
    std::size_t head = 0;
    std::vector<std::function<void()>> jobs;
    std::vector<std::uint32_t> freeSlots;

    double now = 0;
};

} // namespace ZuzezCoreTests
