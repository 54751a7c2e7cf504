/*
 * Hands functions to the scheduler, each wrapped in a check that its RealTimeCalls still exists
 * when it falls due.
 */
#include "platform/online/real_time_calls.h"

#include "platform/scene/scheduler.h"

namespace sc {

void RealTimeCalls::after(float delay, std::function<void()> fn) {
    // Held weakly, so that a waiting call does not itself keep the token alive.
    std::weak_ptr<int> alive = alive_;
    scheduler_.callAfter(
        delay,
        [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        },
        true);
}

}  // namespace sc
