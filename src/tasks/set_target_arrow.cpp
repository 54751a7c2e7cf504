/*
 * Turns the pointer toward the goal's current position at each update, and leaves it alone while
 * either handle resolves to null.
 */
#include "tasks/set_target_arrow.h"

#include "platform/scene/scene_object.h"

namespace sitecrew {

void SetTargetArrow::start() {
    if (sc::SceneObject* arrow = ArrowObj.get()) arrow->setActive(true);
}

void SetTargetArrow::update() {
    sc::SceneObject* arrow = ArrowObj.get();
    sc::Transform* goal = ToLookObj.get();
    if (arrow && goal) arrow->transform().lookAt(goal->position());
}

}  // namespace sitecrew
