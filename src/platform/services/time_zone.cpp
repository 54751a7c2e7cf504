/*
 * Wraps a function from instant to offset and builds both conversions on it. The function asks the
 * C library, returns zero, or evaluates a Rule that was filled through RuleReader. The rule text
 * gives offsets west of UTC, and fromRule negates them, so everything after it counts east as
 * positive. An instant becomes local time by adding the offset; the way back has to find the
 * offset first, since it depends on the answer.
 */
#include "platform/services/time_zone.h"

#include <cctype>
#include <ctime>

namespace sc {

using namespace std::chrono;

namespace {

// One daylight-saving change of a POSIX rule: month, week (5 = the last), weekday, and the
// local time of day it happens at.
struct Change {
    unsigned monthNumber = 0, week = 0, dayOfWeek = 0;
    // Two in the morning, kept when the rule gives no "/time".
    seconds at{7200};

    // The instant of the change in year `y`, for a clock that reads `offset` before it.
    WallTime in(int y, seconds offset) const {
        const year_month ym = year{y} / month{monthNumber};
        const weekday wd{dayOfWeek};
        const local_days date =
            week == 5 ? local_days{ym / weekday_last{wd}} : local_days{ym / wd[week]};
        // Subtracting the offset turns local time into an instant: M3.5.0 in 2024 is 31 March,
        // 02:00, and with an offset of +1h that is 01:00 UTC.
        return WallTime{(date + at - offset).time_since_epoch()};
    }
};

struct Rule {
    seconds standard{0}, daylight{0};  // offsets east of UTC
    std::optional<Change> start, end;  // both or neither

    seconds offsetAt(WallTime t) const {
        if (!start) return standard;
        const int y = static_cast<int>(year_month_day{floor<days>(t + standard)}.year());
        const WallTime on = start->in(y, standard), off = end->in(y, daylight);
        // When daylight time starts later in the year than it ends, summer wraps over New Year, so
        // the test is for being outside the winter span. The start instant counts as summer, the
        // end instant does not.
        const bool summer = on < off ? (t >= on && t < off) : !(t >= off && t < on);
        return summer ? daylight : standard;
    }
};

// A cursor over the text. A failed call may have moved it already, so the first false has to end
// the parse.
class RuleReader {
public:
    explicit RuleReader(std::string_view text) : s_(text) {}
    bool done() const { return i_ == s_.size(); }
    bool peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++i_;
        return true;
    }
    bool name() {
        if (take('<')) {
            const std::size_t close = s_.find('>', i_);
            if (close == std::string_view::npos || close == i_) return false;
            i_ = close + 1;
            return true;
        }
        std::size_t n = 0;
        while (i_ + n < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_ + n])))
            ++n;
        i_ += n;
        return n >= 3;
    }
    bool number(int& out, int max) {
        out = 0;
        std::size_t n = 0;
        // At most three digits are taken, so the value stays within 999 and cannot overflow; a
        // fourth is left for the next token.
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])) && n < 3) {
            out = out * 10 + (s_[i_++] - '0');
            ++n;
        }
        return n > 0 && out <= max;
    }
    // [+-]hh[:mm[:ss]]
    bool clock(seconds& out, int maxHours) {
        const int sign = take('-') ? -1 : (take('+'), 1);
        int h = 0, m = 0, sec = 0;
        if (!number(h, maxHours)) return false;
        if (take(':') && !number(m, 59)) return false;
        if (take(':') && !number(sec, 59)) return false;
        out = sign * (hours{h} + minutes{m} + seconds{sec});
        return true;
    }
    bool digitNext() const {
        return i_ < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '+' || s_[i_] == '-');
    }
    // Mm.w.d[/time]
    bool change(Change& c) {
        int m = 0, w = 0, d = 0;
        if (!take('M') || !number(m, 12) || m < 1 || !take('.') || !number(w, 5) || w < 1 ||
            !take('.') || !number(d, 6))
            return false;
        c.monthNumber = static_cast<unsigned>(m);
        c.week = static_cast<unsigned>(w);
        c.dayOfWeek = static_cast<unsigned>(d);
        if (take('/')) return clock(c.at, 167);
        return true;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

TimeZone TimeZone::system() {
    return TimeZone([](WallTime t) {
        const std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
        std::tm parts{};
        if (!localtime_r(&tt, &parts)) return seconds{0};
        return seconds{parts.tm_gmtoff};
    });
}

TimeZone TimeZone::utc() {
    return TimeZone([](WallTime) { return seconds{0}; });
}

std::optional<TimeZone> TimeZone::fromRule(std::string_view text) {
    RuleReader r(text);
    Rule rule;
    seconds west{0};
    if (!r.name() || !r.clock(west, 24)) return std::nullopt;
    rule.standard = -west;
    if (!r.done()) {
        if (!r.name()) return std::nullopt;
        rule.daylight = rule.standard + hours{1};
        // An offset here replaces the default of one hour ahead; a comma means the dates follow.
        if (r.digitNext()) {
            if (!r.clock(west, 24)) return std::nullopt;
            rule.daylight = -west;
        }
        Change on, off;
        if (!r.take(',') || !r.change(on) || !r.take(',') || !r.change(off) || !r.done())
            return std::nullopt;
        rule.start = on;
        rule.end = off;
    }
    return TimeZone([rule](WallTime t) { return rule.offsetAt(t); });
}

seconds TimeZone::offsetAt(WallTime t) const {
    return offset_(t);
}

LocalTime TimeZone::toLocal(WallTime t) const {
    return LocalTime{(t + offsetAt(t)).time_since_epoch()};
}

WallTime TimeZone::toInstant(LocalTime t) const {
    const WallTime asUtc{t.time_since_epoch()};
    const seconds before = offsetAt(asUtc - days{1}), after = offsetAt(asUtc + days{1});
    // For Central European time, 02:30 on 27 October 2024 tries +2h first and gets 00:30 UTC,
    // still in summer time, so the earlier instant wins. 02:30 on 31 March 2024 fails both tests,
    // and taking off 1h gives 01:30 UTC, which reads 03:30.
    if (offsetAt(asUtc - before) == before) return asUtc - before;
    if (offsetAt(asUtc - after) == after) return asUtc - after;
    return asUtc - before;  // inside the gap: read with the offset before it, it lies past it
}

}  // namespace sc
