/*
 * Passes engine callbacks on to scene-bound event lists, with one shared tag test in front of all
 * but the enabling one. Particle hits also go through a latch, which none of these methods clears.
 */
#include "materials/event_triggerer.h"

#include "materials/tag_match.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

bool EventTriggerer::matches(sc::SceneObject& other) const {
    return tagMatches(other, TagToCompare, CompareRootTag);
}

void EventTriggerer::onEnable() {
    onEnableEvent.invoke();
}

void EventTriggerer::onTriggerEnter(sc::Collider& other) {
    if (matches(other.object())) onTriggerEnterEvent.invoke();
}

void EventTriggerer::onTriggerExit(sc::Collider& other) {
    if (matches(other.object())) onTriggerExitEvent.invoke();
}

void EventTriggerer::onParticleCollision(sc::SceneObject& other) {
    if (!matches(other)) return;
    // The latch below is set by every matching hit, even while avoidMultipleCalls is off, so
    // turning that option on later silences hits from then on.
    if (!isParticleCollided || !avoidMultipleCalls) onParticleCollisionEvent.invoke();
    isParticleCollided = true;
}

}  // namespace sitecrew
