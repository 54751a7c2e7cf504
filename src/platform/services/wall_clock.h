#pragma once
// The wall-clock date (daily rewards and the like). Injectable: either the system clock, or a
// set instant that then advances with the app's real time (virtual in headless runs). The clock
// has a zone (the device's unless set) that turns its instants into the local date and time
// the player's clock shows.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/time_zone.h"

namespace sc {

class WallClock {
public:
    // `realtimeSeconds` reads the app's real time since start; null means the system clock only.
    explicit WallClock(std::function<double()> realtimeSeconds = {});

    WallTime now() const;
    // Now as the local date and time in the clock's zone.
    LocalTime localNow() const { return zone_.toLocal(now()); }
    // From now on the clock reads `t`, advancing with real time.
    void set(WallTime t);
    // From now on the local clock reads `t` (see TimeZone::toInstant for times a change of
    // daylight saving skips or repeats).
    void setLocal(LocalTime t) { set(zone_.toInstant(t)); }
    bool isSet() const { return anchor_.has_value(); }
    void setZone(TimeZone zone) { zone_ = std::move(zone); }
    const TimeZone& zone() const { return zone_; }

    // A local date and time as text, "YYYY-MM-DDTHH:MM:SS" (no zone); nullopt when malformed or
    // out of range.
    static std::optional<LocalTime> parse(std::string_view text);
    static std::string format(LocalTime t);

private:
    std::function<double()> realtime_;
    TimeZone zone_ = TimeZone::system();
    std::optional<WallTime> anchor_;
    double anchorRealtime_ = 0;
};

}  // namespace sc
