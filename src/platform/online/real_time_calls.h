#pragma once
// The delayed calls of a simulated service: each runs on the main thread through the engine's
// scheduler after its delay of real time (so also while the time scale is 0), and none runs once
// this is gone, so an answer never reaches a service that has been destroyed.
#include <functional>
#include <memory>

namespace sc {

class Scheduler;

class RealTimeCalls {
public:
    explicit RealTimeCalls(Scheduler& scheduler) : scheduler_(scheduler) {}
    RealTimeCalls(const RealTimeCalls&) = delete;
    RealTimeCalls& operator=(const RealTimeCalls&) = delete;

    void after(float delay, std::function<void()> fn);

private:
    Scheduler& scheduler_;
    // Scheduled calls hold this weakly.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sc
