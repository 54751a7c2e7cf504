#pragma once
// The wall-clock date (daily rewards and the like). Injectable: either the system clock, or a
// set instant that then advances with the app's real time (virtual in headless runs).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

using WallTime = std::chrono::sys_seconds;

class WallClock {
public:
    // `realtimeSeconds` reads the app's real time since start; null means the system clock only.
    explicit WallClock(std::function<double()> realtimeSeconds = {});

    WallTime now() const;
    // From now on the clock reads `t`, advancing with real time.
    void set(WallTime t);
    bool isSet() const { return anchor_.has_value(); }

    // "YYYY-MM-DDTHH:MM:SS" in UTC; nullopt when malformed or out of range.
    static std::optional<WallTime> parse(std::string_view text);
    static std::string format(WallTime t);

private:
    std::function<double()> realtime_;
    std::optional<WallTime> anchor_;
    double anchorRealtime_ = 0;
};

}  // namespace sc
