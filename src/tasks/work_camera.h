#pragma once
// Beside the follow camera: while the player works a machine (the excavator's arm, boom, base,
// bucket or drill; the crane's parts; the fork) the camera swings to the work view, from the
// side and above, looking at the tool (the excavator's bucket or drill, the crane's lift, the
// fork; a point ahead of the vehicle otherwise); it swings back when the player drives again
// (the pedal held, or the vehicle moving faster than `driveSpeed`; steering alone is not
// driving, and D both steers and drills), or `holdTime` seconds after the last machine press.
// A machine fixed to its spot (its body kinematic) keeps the work view all the time. Game time,
// like the camera.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sitecrew {

class WorkCamera : public sc::Component {
public:
    float holdTime = 2.5f;  // seconds the work view stays after the last machine press
    float driveSpeed = 6;   // km/h: faster than this counts as driving
    float lookAhead = 4;    // metres ahead of the vehicle when it carries no known tool

    bool working() const { return working_; }

protected:
    void lateUpdate() override;

private:
    bool machinePressed() const;
    bool working_ = false;
    float sinceLastPress_ = 0;
};

}  // namespace sitecrew
