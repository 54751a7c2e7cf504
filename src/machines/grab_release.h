#pragma once
// A claw that grabs "Wood". While it holds nothing it looks straight down its ray origin
// (raycastPosition's negative up, maxRayDistance long, layerMask); a "Wood" hit becomes the
// candidate and shows grabButton. Holding the "Grab" button takes the candidate (kinematic,
// child of the claw at its origin, local rotation (90, 90, 0)) and closes the jaws; letting go
// drops it back into the physics world at the scene root, opens the jaws and pauses the ray for
// 4 s of game time.
//
// States: searching -> candidate -> holding -> paused -> searching.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sitecrew {

class GrabRelease : public sc::Component {
public:
    static constexpr const char* kGrabButton = "Grab";
    static constexpr const char* kWoodTag = "Wood";
    static constexpr float kRaycastPause = 4;

    sc::Handle<sc::SceneObject> grabbed_Object;  // the candidate or the held object
    sc::Handle<sc::SceneObject> grabButton;
    bool holdObject = false;
    bool raycastDelay = false;
    sc::Handle<sc::Transform> holderLeft;  // jaws, optional
    sc::Handle<sc::Transform> holderRight;
    sc::Vector3 holderLeftOpen;
    sc::Vector3 holderLeftClose;
    sc::Vector3 holderRightOpen;
    sc::Vector3 holderRightClose;
    int layerMask = -1;  // bit per layer; all by default
    int maxRayDistance = 4;
    sc::Handle<sc::Transform> raycastPosition;

    // Pauses the ray: raycastDelay for 4 s of game time.
    sc::Sequence DelayForRaycast();

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void search();
    void take();
    void release();
    void setJaws(bool closed);
    void dropCandidate();
};

}  // namespace sitecrew
