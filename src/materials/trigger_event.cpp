#include "materials/trigger_event.h"

#include "materials/tag_match.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

void TriggerEvent::onTriggerEnter(sc::Collider& other) {
    if (IsTrigger || !tagMatches(other.object(), TagToCompare, CompareRootTag)) return;
    // Latch first: a bound call that makes another contact cannot fire it again.
    IsTrigger = true;
    OnTriggerEnterEvent.invoke();
}

}  // namespace sitecrew
