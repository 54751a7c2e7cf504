#pragma once
// On a panel that waits for a press (an instruction, a tip): while the panel is shown, the
// vehicle and machine controls read as released, so a key or pedal held when it opens neither
// drives nor swings anything behind it; one still held when it closes must be pressed again
// (Input's holds). The back key and the panel's own buttons keep working.
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace sitecrew {

class HoldControlsWhileShown : public sc::Component {
public:
    // The named axes and buttons the vehicles and machines read, and the keys they read by code.
    // Not the claw's Grab: a load held on the hook would fall when a tip pops up, and a grab
    // made behind a panel moves nothing.
    std::vector<std::string> controls{
        "Vertical",  "Horizontal", "Arm",       "Base",     "Bucket", "Body",     "CraneArm",
        "CraneBase", "CraneBody",  "CraneLift", "ForkLift", "Brake",  "Handbrake"};
    std::vector<std::string> keys{"D", "Space"};

    bool holding() const { return hold_ != 0; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int hold_ = 0;
};

}  // namespace sitecrew
