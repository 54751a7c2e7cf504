/*
 * Counts tagged lumps as they enter and passes each to DecreaseMySize, which turns off the
 * collider before the shrink tween so that a shrinking lump is not counted again.
 */
#include "materials/snow_trigger.h"

#include "materials/work_count_down.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace sitecrew {

void SnowTrigger::DecreaseMySize(sc::Collider& other) {
    other.setEnabled(false);
    engine().module<sc::Tweens>().scale(other.object().transform(),
                                        {kShrunkScale, kShrunkScale, kShrunkScale}, kShrinkSeconds);
    ontrigger.invoke();
}

void SnowTrigger::onTriggerEnter(sc::Collider& other) {
    // With NumberofSnow 10, the tenth lump brings CountIce to 10 after this test, so the eleventh
    // entry is the first to raise the event.
    if (CountIce >= NumberofSnow) CustomCallCollisionCompletes.invoke();
    if (!other.object().compareTag("Rock")) return;
    CountIce += 1;
    RockProgressStep();
    DecreaseMySize(other);
}

}  // namespace sitecrew
