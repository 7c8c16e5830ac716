#pragma once
// A delay set in the scene, in days, hours, minutes and seconds.
#include <chrono>
#include <cstdint>

struct TimeOffset {
    std::int32_t days = 0, hours = 0, minutes = 0, seconds = 0;

    operator std::chrono::seconds() const noexcept {
        return std::chrono::seconds((((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60) + seconds);
    }
    bool operator==(const TimeOffset&) const = default;
};
