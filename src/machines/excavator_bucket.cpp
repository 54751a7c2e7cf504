/*
 * Tracks the sand pile inside the trigger and plays the effects of scooping and pouring. The
 * trigger callbacks keep sandObject current, and Pickup and Drop flip pickedUp. Neither of them
 * checks the flag or the bucket's angle; Excavator_Controller::Rotate_Bucket does that before
 * calling.
 */
#include "machines/excavator_bucket.h"

#include "platform/physics/collider.h"
#include "platform/physics/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/audio_source.h"
#include "platform/tween/tweens.h"

namespace sitecrew {

namespace {
constexpr const char* kSandTag = "Sand";
}

// With DeScaleValue 0.25, a pile of scale 1 reaches 0 after four full scoops, and a fifth aims at
// -0.25.
sc::Vector3 ExcavatorBucket::DeScaleCalculation() const {
    sc::Transform* pile = sandObject.get();
    if (!pile) return {};
    // Not clamped: a pile scooped often enough turns inside out, as it always has.
    return pile->localScale() - sc::Vector3{DeScaleValue, DeScaleValue, DeScaleValue};
}

// The target is worked out once, from the pile's scale at this moment.
void ExcavatorBucket::Pickup() {
    pickedUp = true;
    if (sc::Transform* pile = sandObject.get())
        engine().module<sc::Tweens>().scale(*pile, DeScaleCalculation(), kScoopSeconds);
    if (sc::SceneObject* view = filledView.get()) view->setActive(true);
    if (sc::AudioSource* s = BucketSound.get()) s->play();
}

// Needs no pile in the trigger, and leaves the pile's scale alone.
void ExcavatorBucket::Drop() {
    pickedUp = false;
    if (sc::ParticleSystem* p = dropPartical.get()) {
        p->play();
        if (sc::AudioSource* s = p->getComponent<sc::AudioSource>()) s->play();
    }
    if (sc::SceneObject* view = filledView.get()) view->setActive(false);
    if (sc::AudioSource* s = BucketSound.get()) s->play();
}

void ExcavatorBucket::onTriggerEnter(sc::Collider& other) {
    if (other.object().compareTag(kSandTag)) sandObject = other.object().transform().handle();
}

void ExcavatorBucket::onTriggerExit(sc::Collider& other) {
    // Whichever pile leaves: the bucket only ever keeps the last one that came in.
    if (other.object().compareTag(kSandTag)) sandObject.reset();
}

}  // namespace sitecrew
