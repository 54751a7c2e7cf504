// The window's frame delta: measured, clamped, or fixed.
#include "frontend/window_clock.h"

#include <gtest/gtest.h>

namespace {

using sc::frontend::WindowClock;

// The first tick has no earlier reading to measure from, so it returns a set delta. The last one
// goes from 130.01 back to 129.0.
TEST(WindowClock, MeasuresRealTimeAndClampsStalls) {
    WindowClock clock;
    EXPECT_DOUBLE_EQ(clock.tick(100.0), WindowClock::kFirstDelta);
    EXPECT_NEAR(clock.tick(100.02), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(clock.tick(130.0), WindowClock::kMaxDelta) << "a 30 s stall";
    EXPECT_NEAR(clock.tick(130.01), 0.01, 1e-9) << "measured from the stalled frame on";
    EXPECT_DOUBLE_EQ(clock.tick(129.0), 0) << "a clock going back gives no negative frame";
}

// The step given holds from the first tick on, and a jump of 10 s does not change it.
TEST(WindowClock, AFixedStepIgnoresTheClock) {
    WindowClock clock(0.05);
    EXPECT_DOUBLE_EQ(clock.tick(0), 0.05);
    EXPECT_DOUBLE_EQ(clock.tick(10), 0.05);
}

}  // namespace
