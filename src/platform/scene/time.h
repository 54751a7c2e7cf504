#pragma once
// Time of the run of the app. Each frame: scaled delta = unscaled delta x time scale. Game time
// advances by the scaled delta, real time by the unscaled one. Inside a physics step,
// deltaTime() reads the fixed step. The time scale belongs to the run, not to a scene.
#include <cstdint>

namespace sc {

class Time {
public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return realtime_; }
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frame_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }
    // An unscaled frame delta above this is clamped (a stall must not explode the simulation).
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt > 0 ? dt : maximumDeltaTime_; }
    int maxStepsPerFrame() const { return maxSteps_; }
    void setMaxStepsPerFrame(int n) { maxSteps_ = n > 0 ? n : 1; }
    bool inFixedStep() const { return inFixedStep_; }
    double fixedTime() const { return fixedTime_; }

private:
    friend class Engine;
    void beginFrame(double unscaledDelta);

    double delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, realtime_ = 0, fixedTime_ = 0;
    double accumulator_ = 0;
    std::int64_t frame_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxSteps_ = 8;
    bool inFixedStep_ = false;
};

}  // namespace sc
