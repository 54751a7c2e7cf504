/*
 * Starts a frame by advancing the clocks; the cap applies before scaling, so real time still
 * counts a stall in full.
 */
#include "platform/scene/time.h"

#include <algorithm>

namespace sc {

void Time::beginFrame(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    realtime_ += unscaledDelta;
    delta_ = std::min(unscaledDelta, static_cast<double>(maximumDeltaTime_)) * timeScale_;
    time_ += delta_;
    accumulator_ += delta_;
}

}  // namespace sc
