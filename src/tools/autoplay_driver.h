#pragma once
// The autoplay's steering controller: drives a vehicle through waypoints on the ground plane
// (world x, z) the way a player would, through its throttle, steering and brake.
//
// Steering is pure pursuit toward the current waypoint (the arc through it, turned into a wheel
// angle by the wheelbase); the throttle follows the speed error, slowing for sharp turns and
// before a last point it stops at. Reversing steers the same way (wheel toward where the rear
// should go) with a negative throttle. A waypoint counts as reached within `within` metres, or a
// passed one (behind, within twice that) that is not the last. At the last point with `stop` it
// brakes until the vehicle stands, then is done; without `stop` it is done on reaching it.
#include <cstddef>
#include <vector>

#include "platform/math/vector.h"

namespace sc {

class DrivingComponent;
class Input;

struct DriveCommand {
    float throttle = 0;  // -1..1, negative backwards
    float steering = 0;  // -1..1, + right
    bool brake = false;
};

// Where the vehicle is on the ground plane and how fast it goes along its forward.
struct VehiclePose {
    Vector2 position;  // x, z
    Vector2 forward;   // unit, x, z
    float forwardSpeedKmh = 0;
};

struct DrivePlan {
    std::vector<Vector2> points;
    float speedKmh = 20;
    float within = 2.5f;
    bool reverse = false;
    bool stop = true;
    float maxSteerDeg = 30;
    float wheelbase = 3;  // metres between the front and rear axles
};

class SteeringController {
public:
    explicit SteeringController(DrivePlan plan);

    // This step's command for the pose; moves on to the next waypoint as they are reached.
    DriveCommand update(const VehiclePose& pose);
    bool done() const { return done_; }
    // The waypoint being driven to (points.size() once all are reached).
    std::size_t waypoint() const { return next_; }
    const DrivePlan& plan() const { return plan_; }

private:
    DrivePlan plan_;
    std::size_t next_ = 0;
    bool stopping_ = false;
    bool done_ = false;
};

// The pose of a driving component's chassis.
VehiclePose poseOf(const DrivingComponent& vehicle);
// The plan's steering limits from the vehicle: its maximum steer angle and wheelbase.
void fitToVehicle(DrivePlan& plan, const DrivingComponent& vehicle);
// Writes the command into the vehicle's own throttle and steering axes and its brake button.
void applyCommand(Input& input, const DrivingComponent& vehicle, const DriveCommand& command);
// Lets go of everything the controller writes.
void releaseControls(Input& input, const DrivingComponent& vehicle);

}  // namespace sc
