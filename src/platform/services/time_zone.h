#pragma once
// A time zone: its offset from UTC at each instant, and the conversion between instants and the
// local date and time a wall clock in the zone shows. Either the device's own zone (the C
// library's: TZ, /etc/localtime) or one given by a POSIX TZ rule, which tests use to cross a
// daylight-saving change on any machine.
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace sc {

using WallTime = std::chrono::sys_seconds;     // an instant
using LocalTime = std::chrono::local_seconds;  // a date and time on a wall clock, no zone

class TimeZone {
public:
    // The device's zone (UTC when the C library knows none).
    static TimeZone system();
    // A zone from a POSIX TZ rule such as "CET-1CEST,M3.5.0,M10.5.0/3" (offsets west of UTC are
    // positive, as POSIX writes them); the daylight-saving dates must be of the Mm.w.d form.
    // Nullopt when the text is not such a rule.
    static std::optional<TimeZone> fromRule(std::string_view rule);
    static TimeZone utc();

    std::chrono::seconds offsetAt(WallTime t) const;
    LocalTime toLocal(WallTime t) const;
    // A local time shown twice (the clocks went back) is the earlier instant; one never shown
    // (the clocks went forward over it) moves on by the gap, as the clock would read it.
    WallTime toInstant(LocalTime t) const;

private:
    explicit TimeZone(std::function<std::chrono::seconds(WallTime)> offset)
        : offset_(std::move(offset)) {}
    std::function<std::chrono::seconds(WallTime)> offset_;
};

}  // namespace sc
