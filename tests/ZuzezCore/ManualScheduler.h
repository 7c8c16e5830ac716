#pragma once
// A scheduler on a virtual clock: jobs run only when the test advances time, in due order (ties in order of
// scheduling), never inside AddJob.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "ZuzezCore/PlayerInput/Bot/IScheduler.h"

namespace ZuzezCoreTests {

class ManualScheduler final : public ZuzezCore::PlayerInput::Bot::IScheduler {
public:
    void AddJob(std::function<void()> job, float delay) override {
        jobs.push_back(Job{now + static_cast<double>(delay), next++, std::move(job)});
        std::push_heap(jobs.begin(), jobs.end(), Later{});
        delays.push_back(delay);
    }

    // Runs every job due up to `time`, including those scheduled meanwhile; returns how many ran.
    int RunUntil(double time) {
        int ran = 0;
        while (!jobs.empty() && jobs.front().due <= time) {
            std::pop_heap(jobs.begin(), jobs.end(), Later{});
            Job job = std::move(jobs.back());
            jobs.pop_back();
            now = job.due;
            job.job();
            ++ran;
        }
        now = std::max(now, time);
        return ran;
    }
    int Advance(double seconds) { return RunUntil(now + seconds); }
    // Runs the next due job, whatever its time; false when none is queued.
    bool RunNext() {
        if (jobs.empty()) return false;
        return RunUntil(jobs.front().due) > 0;
    }

    double Now() const { return now; }
    std::size_t Pending() const { return jobs.size(); }
    std::vector<float> delays;

private:
    struct Job {
        double due;
        std::uint64_t seq;
        std::function<void()> job;
    };
    struct Later {
        bool operator()(const Job& a, const Job& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    std::vector<Job> jobs; // a min-heap by due time

    std::uint64_t next = 0;
    double now = 0;
};

} // namespace ZuzezCoreTests
