/*
 * Turns successive clock readings into frame lengths, remembering only the previous reading.
 */
#include "frontend/window_clock.h"

#include <algorithm>

namespace sc::frontend {

double WindowClock::tick(double now) {
    if (fixed_ > 0) return fixed_;
    if (!started_) {
        started_ = true;
        last_ = now;
        return kFirstDelta;
    }
    // After a 2 s stall this gives 0.25; the other 1.75 s are dropped.
    const double delta = std::clamp(now - last_, 0.0, kMaxDelta);
    last_ = now;
    return delta;
}

}  // namespace sc::frontend
