/*
 * Shows or hides a vehicle's on-screen controls, either through three properties of a canvas
 * group, whose object's own active state is not touched, or by activating a plain object through
 * setActiveIfPresent.
 */
#include "level/level_records.h"

#include "platform/ui/canvas_group.h"

namespace sitecrew {

namespace {

void setGroupShown(sc::CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

}  // namespace

void Player_Attributes::showControls() const {
    if (isCanvasGroup) {
        if (sc::CanvasGroup* g = _PlayerControlsGroup.get()) setGroupShown(*g, true);
    } else if (isGameObject) {
        setActiveIfPresent(_PlayerControlsObject, true);
    }
}

void Player_Attributes::hideControls() const {
    if (isCanvasGroup) {
        if (sc::CanvasGroup* g = _PlayerControlsGroup.get()) setGroupShown(*g, false);
    } else if (isGameObject) {
        setActiveIfPresent(_PlayerControlsObject, false);
    }
}

void setActiveIfPresent(const sc::Handle<sc::SceneObject>& object, bool active) {
    // A non-null pointer is not enough here: the object may already be destroyed, so both are
    // tested first.
    if (sc::SceneObject* o = object.get(); o && !o->isDestroyed()) o->setActive(active);
}

}  // namespace sitecrew
