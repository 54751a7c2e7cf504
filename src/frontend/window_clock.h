#pragma once
// The window's frame delta: real seconds between frames, clamped so a stall (a dragged window,
// a debugger) counts as one long frame at most, or a fixed step when one is asked for.
namespace sc::frontend {

class WindowClock {
public:
    static constexpr double kMaxDelta = 0.25;
    static constexpr double kFirstDelta = 1.0 / 60.0;

    // fixedStep > 0: every frame is that long, whatever the clock says.
    explicit WindowClock(double fixedStep = 0) : fixed_(fixedStep) {}
    // The delta for a frame starting at `now` (seconds of a monotonic clock).
    double tick(double now);

private:
    double fixed_;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace sc::frontend
