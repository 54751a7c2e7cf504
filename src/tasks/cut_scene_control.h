#pragma once
// Fade-covered reveals of an authored crane and of a truck with its beam, and a completion
// call, for scene events to call one after another. Each reveal happens while the scene's
// screen fader has the screen dark (1.5 s fade, no pause in between).
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class SceneObject;
}

namespace sitecrew {

class CutSceneControl : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::Handle<sc::SceneObject> Crane;
    sc::Handle<sc::SceneObject> Truck;
    sc::Handle<sc::SceneObject> Beam;

    void FirstInOut();   // fade with ShowCrane at the dark moment
    void SecondInOut();  // fade with ShowTruck at the dark moment
    void ShowCrane();
    void ShowTruck();  // the truck and the beam
    void Complete();   // one objective done

private:
    void FadeCut(void (CutSceneControl::*cut)());
};

}  // namespace sitecrew
