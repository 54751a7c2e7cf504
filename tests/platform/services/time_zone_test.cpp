/*
 * Turns time zone rules in POSIX notation into offsets and checks them on both sides of each
 * change. Each rule goes through fromRule, and offsetAt, toInstant and toLocal are then compared
 * with fixed instants. The times are text read by WallClock::parse, so these tests lean on that
 * parser too.
 */
#include "platform/services/time_zone.h"

#include <gtest/gtest.h>

#include "platform/services/wall_clock.h"

namespace sc {
namespace {

using namespace std::chrono;

// Rewraps the parsed local time's count since the epoch as a WallTime, so the digits are read as
// UTC with no zone applied. The text must be well formed: the result is dereferenced at once.
WallTime utcAt(const char* text) {
    return WallTime{WallClock::parse(text)->time_since_epoch()};
}

// POSIX offsets count westward, so -1 means UTC+1. M3.5.0 is the last Sunday of March, at 02:00
// when no time is given; /3 puts the October change at 03:00 summer time. Both fall at 01:00 UTC.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";

TEST(TimeZone, ARuleGivesTheOffsetOnEitherSideOfItsChanges) {
    struct Case {
        const char* rule;
        const char* utc;
        seconds offset;
    };
    const Case cases[] = {
        // Europe changes at 01:00 UTC on the last Sundays of March and October.
        {kCentralEurope, "2026-03-29T00:59:59", 1h},
        {kCentralEurope, "2026-03-29T01:00:00", 2h},
        {kCentralEurope, "2026-10-25T00:59:59", 2h},
        {kCentralEurope, "2026-10-25T01:00:00", 1h},
        {kCentralEurope, "2026-01-01T00:00:00", 1h},
        // Southern summer spans the new year: from the first Sunday of October (4 October
        // 2026, 02:00 local) to the first Sunday of April (5 April 2026, 03:00 local).
        {kSydney, "2026-01-15T00:00:00", 11h},
        {kSydney, "2026-04-04T15:59:59", 11h},
        {kSydney, "2026-04-04T16:00:00", 10h},
        {kSydney, "2026-10-03T15:59:59", 10h},
        {kSydney, "2026-10-03T16:00:00", 11h},
        {"UTC0", "2026-07-01T00:00:00", 0h},
        {"<+0530>-5:30", "2026-07-01T00:00:00", 5h + 30min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " at " + c.utc);
        const auto zone = TimeZone::fromRule(c.rule);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->offsetAt(utcAt(c.utc)), c.offset);
    }
}

TEST(TimeZone, LocalTimesASkippedOrRepeatedHourStillNameAnInstant) {
    const TimeZone zone = *TimeZone::fromRule(kCentralEurope);
    struct Case {
        const char* local;
        const char* utc;
    };
    // In a skipped or repeated hour the offset from before the change counts: 02:30 in March less
    // one hour is 01:30 UTC, 02:30 in October less two hours is 00:30 UTC.
    const Case cases[] = {
        {"2026-03-29T01:59:59", "2026-03-29T00:59:59"},
        {"2026-03-29T02:30:00", "2026-03-29T01:30:00"},  // never shown: read as 03:30
        {"2026-03-29T03:00:00", "2026-03-29T01:00:00"},
        {"2026-10-25T02:30:00", "2026-10-25T00:30:00"},  // shown twice: the first time
        {"2026-10-25T03:00:00", "2026-10-25T02:00:00"},
        {"2026-07-01T12:00:00", "2026-07-01T10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        const WallTime instant = zone.toInstant(*WallClock::parse(c.local));
        EXPECT_EQ(instant, utcAt(c.utc));
    }
    EXPECT_EQ(WallClock::format(zone.toLocal(utcAt("2026-03-29T01:30:00"))), "2026-03-29T03:30:00");
    EXPECT_EQ(WallClock::format(zone.toLocal(utcAt("2026-10-25T01:30:00"))), "2026-10-25T02:30:00");
}

TEST(TimeZone, RejectsWhatIsNotARule) {
    // The J form of a date and a summer name without change dates are refused too, although POSIX
    // allows both.
    for (const char* bad :
         {"", "CET", "CE-1", "CET-1CEST", "CET-1CEST,M3.5.0", "CET-1CEST,J60,M10.5.0",
          "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.7,M10.5.0",
          "CET-1CEST,M3.5.0,M10.5.0/3 ", "CET-99", "<>-1", "<CET-1"}) {
        EXPECT_FALSE(TimeZone::fromRule(bad)) << bad;
    }
}

}  // namespace
}  // namespace sc
