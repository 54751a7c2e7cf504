#pragma once
// A walking figure driven from the keyboard: turn with Left/Right at TurnSpeed degrees per
// second, walk forward or back at MoveSpeed (a third of it while Slow is held), keeping the
// rigid body's vertical velocity; the animator's "Speed" follows the signed speed.
#include "platform/input/key_code.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Animator;
class RigidBody;
}  // namespace sc

namespace sitecrew {

class StickManController : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::KeyCode Forward = sc::KeyCode::UpArrow;
    sc::KeyCode Backward = sc::KeyCode::DownArrow;
    sc::KeyCode Left = sc::KeyCode::LeftArrow;
    sc::KeyCode Right = sc::KeyCode::RightArrow;
    sc::KeyCode Slow = sc::KeyCode::RightShift;
    float TurnSpeed = 360;  // degrees per second
    float MoveSpeed = 10;   // units per second
    sc::Handle<sc::RigidBody> Physic;
    sc::Handle<sc::Animator> Animation;

protected:
    void update() override;

private:
    bool reported_ = false;  // the missing-part fault is logged once
};

}  // namespace sitecrew
