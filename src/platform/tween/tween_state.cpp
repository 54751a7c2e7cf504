#include "platform/tween/tween_state.h"

#include <utility>

namespace sc {

namespace {
// Frame times are floats: a sum a hair short of the end still counts as the end.
constexpr double kEndSlack = 1e-6;
}  // namespace

double TweenState::step(float dt) {
    if (ended) return -1;
    if (targetGone()) {
        ended = true;
        return -1;
    }
    elapsed += dt;
    if (elapsed + kEndSlack < delay) return -1;
    if (!begun) {
        begun = true;
        begin();
    }
    const double run = elapsed - delay;
    if (run + kEndSlack >= duration) return run > duration ? run - duration : 0;
    apply(evaluate(ease, static_cast<float>(run / duration)));
    return -1;
}

void TweenState::complete() {
    if (ended) return;
    ended = true;
    if (targetGone()) return;
    if (!begun) {
        begun = true;
        begin();
    }
    apply(1);
    // Moved out first: the callback may make new tweens or drop this one.
    if (auto done = std::move(onComplete)) done();
}

}  // namespace sc
