#include "platform/services/wall_clock.h"

#include <cmath>
#include <cstdio>

namespace sc {

using namespace std::chrono;

namespace {

double steadySeconds() {
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Real time summed from frame steps carries rounding (2.9999999 after three seconds of 1/60s
// frames); a microsecond of slack keeps the clock from showing the previous second.
constexpr double kSlack = 1e-6;

bool digits(std::string_view text, std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

WallClock::WallClock(std::function<double()> realtimeSeconds)
    : realtime_(std::move(realtimeSeconds)) {}

WallTime WallClock::now() const {
    if (!anchor_) return floor<seconds>(system_clock::now());
    double elapsed = (realtime_ ? realtime_() : steadySeconds()) - anchorRealtime_;
    if (!std::isfinite(elapsed) || std::fabs(elapsed) > 1e15) elapsed = 0;  // a broken source
    return *anchor_ + seconds(static_cast<std::int64_t>(std::floor(elapsed + kSlack)));
}

void WallClock::set(WallTime t) {
    anchor_ = t;
    // Without an app clock the steady clock measures the time since set().
    anchorRealtime_ = realtime_ ? realtime_() : steadySeconds();
}

std::optional<LocalTime> WallClock::parse(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS; no zone suffix, no surrounding blanks.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) ||
        !digits(text, 11, 2, h) || !digits(text, 14, 2, mi) || !digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}

std::string WallClock::format(LocalTime t) {
    const auto dayStart = floor<days>(t);
    const year_month_day date{dayStart};
    const hh_mm_ss time{t - dayStart};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buf;
}

}  // namespace sc
