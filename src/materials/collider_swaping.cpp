/*
 * Makes its swap once at start, checking each handle separately, so an unset one does not stop the
 * other object from being switched.
 */
#include "materials/collider_swaping.h"

#include "core/game_manager.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

void ColliderSwaping::start() {
    if (GameManager::Instance().CurrentLevel != 10) return;
    if (sc::SceneObject* small = SmallCollider.get()) small->setActive(false);
    if (sc::SceneObject* big = BigCollider.get()) big->setActive(true);
}

}  // namespace sitecrew
