#pragma once
// The bucket tool's pick-up: notices a sand pile ("Sand") inside the bucket's trigger, scoops it
// (the pile shrinks by DeScaleValue on every axis over 3 s, never clamped) and pours it out. A
// second scoop needs a pour in between.
#include "platform/math/vector.h"
#include "platform/physics/contact_receiver.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace sc

namespace sitecrew {

class ExcavatorBucket : public sc::Component, public sc::ContactReceiver {
public:
    static constexpr float kScoopSeconds = 3;

    bool pickedUp = false;                   // the bucket holds a scoop
    sc::Handle<sc::Transform> sandObject;    // the pile inside the trigger, or empty
    sc::Handle<sc::SceneObject> filledView;  // the sand shown inside the bucket
    float DeScaleValue = 0.25f;
    sc::Handle<sc::ParticleSystem> dropPartical;  // carries its own sound source
    sc::Handle<sc::AudioSource> BucketSound;      // scoop and pour

    void Pickup();
    void Drop();
    // The pile's local scale now, less DeScaleValue on each axis (zero without a pile).
    sc::Vector3 DeScaleCalculation() const;

    void onTriggerEnter(sc::Collider& other) override;
    void onTriggerExit(sc::Collider& other) override;
};

}  // namespace sitecrew
