/*
 * Checks the date-time text format in both directions, then the clock that can be set and read.
 * Most clock tests pass a lambda that returns a local variable in seconds, so time moves only when
 * the test changes it. The tests without such a source run on the system's clocks and can only
 * bracket the reading between two of their own.
 */
#include "platform/services/wall_clock.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

using namespace std::chrono;

TEST(WallClock, ParsesWellFormedDateTimes) {
    struct Case {
        const char* text;
        LocalTime expected;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00", LocalTime{}},
        {"2024-03-01T12:34:56", local_days{2024y / March / 1} + 12h + 34min + 56s},
        {"2024-02-29T23:59:59", local_days{2024y / February / 29} + 23h + 59min + 59s},
        {"2000-02-29T00:00:00", local_days{2000y / February / 29}},
        {"1969-12-31T23:59:59", LocalTime{} - 1s},
    };
    for (const auto& c : cases) {
        const auto parsed = WallClock::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        // Formatting must give back the very same text, which also covers zero padding and the
        // second before the epoch.
        EXPECT_EQ(WallClock::format(*parsed), c.text);
    }
}

TEST(WallClock, RejectsMalformedOrOutOfRange) {
    // Several of these have the right length of 19 characters, so a length check alone would let
    // them through: the shifted colon in T0:00:000, and the signs in +024 and :-1, which a general
    // number parser could accept.
    const char* bad[] = {
        "",
        "2024-13-01T00:00:00",   // month 13
        "2024-00-10T00:00:00",   // month 0
        "2024-02-30T00:00:00",   // Feb 30
        "2023-02-29T00:00:00",   // not a leap year
        "1900-02-29T00:00:00",   // century, not a leap year
        "2024-04-31T00:00:00",   // April has 30
        "2024-01-00T00:00:00",   // day 0
        "2024-01-01T24:00:00",   // hour 24
        "2024-01-01T23:60:00",   // minute 60
        "2024-01-01T23:59:60",   // leap second
        "2024-01-01T00:00:00Z",  // trailing junk
        "2024-01-01T00:00:00 ",
        " 2024-01-01T00:00:00",
        "2024-01-01 00:00:00",
        "2024-1-01T00:00:00",
        "2024-01-01T0:00:000",
        "+024-01-01T00:00:00",
        "2024-01-01T00:00:-1",
        "2024-01-01T00:00",
    };
    for (const char* text : bad)
        EXPECT_EQ(WallClock::parse(text), std::nullopt) << text;
}

TEST(WallClock, SetInstantAdvancesWithVirtualRealtime) {
    double realtime = 0.0;
    WallClock clock([&] { return realtime; });
    // With UTC as the zone, the text from localNow shows the same digits as the instant from now.
    clock.setZone(TimeZone::utc());
    EXPECT_FALSE(clock.isSet());
    const WallTime start = sys_days{2024y / December / 31} + 23h + 59min + 58s;
    clock.set(start);
    EXPECT_TRUE(clock.isSet());
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(WallClock::format(clock.localNow()), "2024-12-31T23:59:58");

    realtime = 0.999;
    EXPECT_EQ(clock.now(), start);  // truncated to the second
    // Three seconds of 1/60 s frames sum to 2.99999999999994: still three seconds on the clock.
    realtime = 0.0;
    // The clock was set at real time 0, so 23:59:58 plus three seconds crosses into the new year.
    // Cutting the raw sum down to whole seconds would give two and stop at 00:00:00.
    for (int frame = 0; frame < 180; ++frame)
        realtime += 1.0 / 60.0;
    EXPECT_EQ(WallClock::format(clock.localNow()), "2025-01-01T00:00:01");

    // Setting again re-anchors at the current real time.
    clock.set(start);
    // The new anchor is at about 3 s, so 2.5 s more counts as two whole seconds. Counting from the
    // old anchor at 0 would give five.
    realtime += 2.5;
    EXPECT_EQ(clock.now(), start + 2s);
}

TEST(WallClock, FollowsTheSystemClockWhenNotSet) {
    WallClock clock;
    const auto before = floor<seconds>(system_clock::now());
    const auto read = clock.now();
    const auto after = floor<seconds>(system_clock::now());
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

TEST(WallClock, WithoutRealtimeSourceSetAdvancesWithSystemTime) {
    WallClock clock;
    const WallTime start = sys_days{2030y / June / 15} + 8h;
    const auto setAt = steady_clock::now();
    clock.set(start);
    const auto read = clock.now();
    // Rounded up, since the clock may tick over within a fraction of a second: 0.3 s elapsed still
    // allows one second. setAt is taken before set, so the span covers all the time the clock can
    // have counted.
    const auto elapsed = ceil<seconds>(steady_clock::now() - setAt);
    EXPECT_LE(start, read);
    EXPECT_LE(read, start + elapsed);
}

TEST(WallClock, TheLocalClockIsSetAndReadInItsZoneAcrossAChangeOfDaylightSaving) {
    double realtime = 0.0;
    WallClock clock([&] { return realtime; });
    clock.setZone(*TimeZone::fromRule("CET-1CEST,M3.5.0,M10.5.0/3"));
    // Read in the zone set just before: 01:59:59 at UTC+1 is 00:59:59 UTC. One second later it is
    // 01:00 UTC, where the offset becomes two hours and the local clock shows 03:00:00.
    clock.setLocal(*WallClock::parse("2026-03-29T01:59:59"));
    EXPECT_EQ(clock.now(), sys_days{2026y / March / 29} + 59min + 59s);
    realtime = 1;
    EXPECT_EQ(WallClock::format(clock.localNow()), "2026-03-29T03:00:00");
}

}  // namespace
}  // namespace sc
