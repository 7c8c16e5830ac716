#pragma once
// The local wall clock and date, for what follows the player's day rather than the frame: turn timers shown
// as clock times, the daily ad counter, the notifications' fire times. Tests install a ManualWallClock.
#include <chrono>
#include <cstdint>
#include <memory>

namespace Platform::Services {

// A moment of the local calendar.
struct LocalDateTime {
    int year = 1970;
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int hour = 0;      // 0..23
    int minute = 0;    // 0..59
    int second = 0;    // 0..60 (a leap second reads 60)
    int dayOfYear = 1; // 1..366
    int dayOfWeek = 4; // 0 Sunday .. 6 Saturday
    bool operator==(const LocalDateTime&) const = default;
};

using WallTime = std::chrono::system_clock::time_point;

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // The current moment (UTC based, as the system clock).
    virtual WallTime Now() const = 0;
    // The current moment on the local calendar.
    virtual LocalDateTime LocalNow() const = 0;

    // The clock of the running engine (the system clock unless replaced); null restores it.
    static IWallClock& Current();
    static void SetCurrent(std::shared_ptr<IWallClock> clock);
};

// The machine's clock in its own time zone.
class SystemWallClock final : public IWallClock {
public:
    WallTime Now() const override { return std::chrono::system_clock::now(); }
    LocalDateTime LocalNow() const override;
};

// A clock that stands still until moved, in a fixed offset from UTC (0 unless given): the same answers on
// every machine whatever its time zone.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(WallTime now = WallTime{}, std::chrono::seconds utcOffset = {})
        : now(now), utcOffset(utcOffset) {}
    // The moment whose local calendar reads these values.
    static ManualWallClock At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              std::chrono::seconds utcOffset = {});

    WallTime Now() const override { return now; }
    LocalDateTime LocalNow() const override;

    void Set(WallTime value) { now = value; }
    void Advance(std::chrono::seconds by) { now += by; }

private:
    WallTime now;
    std::chrono::seconds utcOffset;
};

// The calendar reading of `moment` shifted by `utcOffset`, without any time zone database.
LocalDateTime CalendarOf(WallTime moment, std::chrono::seconds utcOffset = {});

} // namespace Platform::Services
