#include "tasks/arrow_look_at.h"

#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace sitecrew {

void ArrowLookAt::SetTarget(sc::Handle<sc::Transform> targ) {
    target = std::move(targ);
}

void ArrowLookAt::update() {
    sc::Transform* goal = target.get();
    if (!goal) return;
    lookPos = goal->position() - transform().position();
    lookPos.y = 0;
    // Straight above or below: no ground direction to turn to, so keep the orientation.
    if (lookPos == sc::Vector3::zero()) return;
    rotation = sc::Quaternion::lookRotation(lookPos, sc::Vector3::up());
    transform().setRotation(
        sc::Quaternion::slerp(transform().rotation(), rotation, engine().time().deltaTime()));
}

}  // namespace sitecrew
