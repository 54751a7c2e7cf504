#pragma once
// Small designer-wired actions for the snow levels: a truck bracket's opening animation, a
// vehicle stopped by drag, scaling, aligning the excavator for dumping snow, giving the
// excavator its controls back, snow instead of sand in the excavator's bucket, and an object
// shown only in snow mode.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class ParticleSystem;
class SceneObject;
}  // namespace sc

namespace sitecrew {

class SnowModeSpecificFunctions : public sc::Component {
public:
    // Scene fields, in declaration order.
    sc::Handle<sc::SceneObject> filledView;   // the snow shown inside the excavator's bucket
    sc::Handle<sc::ParticleSystem> particle;  // snow pouring out of the bucket

    // Plays the tween animation authored on `obj`.
    void PlayTruckBracketOpenAnim(sc::Handle<sc::SceneObject> obj);
    // Drag 10 on `other`'s rigid body; nothing here restores it.
    void StopVehiclewithDrag(sc::Handle<sc::SceneObject> other);
    // Own local scale := (scale, scale, scale).
    void SetTransformScale(float scale);
    // `other` takes this object's world position, then its world rotation.
    void AlignExcavatorFordumpSnow(sc::Handle<sc::SceneObject> other);
    // The level controller enables the current player's excavator controls.
    void EnableExcavtorControl();
    // The bucket (an ExcavatorBucket on `excavatorBucket`) shows and pours snow from now on.
    void SetFilledSnowExcavator(sc::Handle<sc::SceneObject> excavatorBucket);
    // Shows this object in snow mode, hides it in every other mode.
    void IsSnowMode();
};

}  // namespace sitecrew
