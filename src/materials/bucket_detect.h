#pragma once
// A bucket that carries rocks: a "Rock" entering its trigger plays the pick sound and rides as a
// child of the bucket; a "Rock" leaving goes back to the parent remembered last. Only one parent
// is remembered: with several rocks aboard, each leaving rock returns to the parent of the rock
// that entered last.
//
// At start RockSound comes from the scene object "StonePickSound"; without it a rock is not
// taken in (the fault is logged) and a rock leaving is left where it is.
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class Collider;
class SceneObject;
}  // namespace sc

namespace sitecrew {

class BucketDetect : public sc::Component, public sc::ContactReceiver {
public:
    sc::Handle<sc::AudioSource> RockSound;
    sc::Handle<sc::SceneObject> oldParent;  // empty: the last rock was a top-level object

    void onTriggerEnter(sc::Collider& other) override;
    void onTriggerExit(sc::Collider& other) override;

protected:
    void start() override;
};

}  // namespace sitecrew
