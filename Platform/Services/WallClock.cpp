/*
 * Gives the current moment and its calendar reading, from the machine or from a clock set by hand.
 * The system clock asks the C library for the local zone; the manual one uses CalendarOf, which is
 * plain arithmetic on a fixed offset. At and CalendarOf are inverses for valid dates.
 */
#include "Platform/Services/WallClock.h"

#include <ctime>

#include "Platform/Services/ServiceSlot.h"

namespace Platform::Services {

namespace {
ServiceSlot<IWallClock>& Slot() {
    static ServiceSlot<IWallClock> slot([] { return std::make_shared<SystemWallClock>(); });
    return slot;
}
} // namespace

IWallClock& IWallClock::Current() { return Slot().Get(); }
void IWallClock::SetCurrent(std::shared_ptr<IWallClock> clock) { Slot().Set(std::move(clock)); }

LocalDateTime SystemWallClock::LocalNow() const {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm tm{};
    // If the conversion fails, the reading is in UTC.
    if (!::localtime_r(&t, &tm)) return CalendarOf(Now());
    // The C fields count years from 1900 and months and days of the year from 0; the weekday
    // already has 0 for Sunday.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_yday + 1, tm.tm_wday};
}

LocalDateTime ManualWallClock::LocalNow() const { return CalendarOf(now, utcOffset); }

ManualWallClock ManualWallClock::At(int year, int month, int day, int hour, int minute, int second,
                                    std::chrono::seconds utcOffset) {
    using namespace std::chrono;
    sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                  std::chrono::day{static_cast<unsigned>(day)}};
    auto local = date + hours{hour} + minutes{minute} + seconds{second};
    // Local time is UTC plus the offset, so it is subtracted here: 08:00 at +2 h is 06:00 UTC.
    return ManualWallClock(time_point_cast<system_clock::duration>(local - utcOffset), utcOffset);
}

LocalDateTime CalendarOf(WallTime moment, std::chrono::seconds utcOffset) {
    using namespace std::chrono;
    // floor, not a cast, keeps moments before 1970 right: half a second before it reads 23:59:59
    // on 31 December 1969.
    auto shifted = floor<seconds>(moment) + utcOffset;
    auto days = floor<std::chrono::days>(shifted);
    year_month_day date{days};
    hh_mm_ss clock{shifted - days};
    auto first = sys_days{date.year() / January / 1};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>((days - first).count()) + 1,
            static_cast<int>(weekday{days}.c_encoding())};
}

} // namespace Platform::Services
