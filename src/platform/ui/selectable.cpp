/*
 * Tracks whether the pointer holds a control and tells subclasses through onPressed() and
 * onReleased(). A press can end by pointer, by setInteractable(false) or by disabling; pressed_
 * changes before the hook runs, so a hook that triggers another of these does not release twice.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace sc {

void Selectable::setInteractable(bool on) {
    interactable = on;
    if (!on && pressed_) {
        pressed_ = false;
        onReleased(false);
    }
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupEffectOn(object()).interactable;
}

Color Selectable::currentColor() const {
    if (!isInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::pointerDown() {
    if (pressed_ || !isInteractable()) return;
    pressed_ = true;
    onPressed();
}

void Selectable::pointerUp(bool over) {
    if (!pressed_) return;
    pressed_ = false;
    // Checked again because a group may have been switched off during the press; the release is
    // still reported, but not as a click.
    onReleased(over && isInteractable());
}

void Selectable::onDisable() {
    // A control that vanishes mid-press must not stay held.
    if (!pressed_) return;
    pressed_ = false;
    onReleased(false);
}

}  // namespace sc
