#pragma once
// Plays one level's solution steps, one after another in game time, before each frame.
// Inputs set by a step stay set while later steps run (a held key, an axis), unless the step
// gave a hold time: then it waits that long and lets go. A step that cannot be done (a waypoint
// or condition not reached in time, no active object at a path, no vehicle in control, a call
// that fails) fails the run with a message.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay_driver.h"
#include "tools/autoplay_solution.h"

namespace sc {

class Engine;

class AutoplaySteps {
public:
    enum class Status { Running, Finished, Failed };

    explicit AutoplaySteps(std::vector<AutoplayStep> steps);

    // Advances the steps for the coming frame. `levelEnded` as for conditionHolds.
    Status tick(Engine& engine, bool levelEnded);
    Status status() const { return status_; }
    // Why the run failed: "/steps/3 drive to 2 points: waypoint 1 ... not reached in 60 s".
    const std::string& failure() const { return failure_; }
    // Lets go of every input the steps set (keys, buttons, axes, the driving controls).
    void releaseAll(Engine& engine);

private:
    bool startStep(Engine& engine);  // false when the step failed at once
    bool fail(const std::string& why);

    std::vector<AutoplayStep> steps_;
    std::size_t next_ = 0;
    bool inStep_ = false;
    double stepStart_ = 0, waypointStart_ = 0;
    std::size_t waypoint_ = 0;
    std::optional<SteeringController> driver_;
    Status status_ = Status::Running;
    std::string failure_;
    // What the steps hold, to let go of at the end.
    std::vector<std::string> axes_, buttons_, keys_;
};

}  // namespace sc
