#include "platform/ui/hold_button.h"

#include "platform/scene/engine.h"

namespace sc {

void HoldButton::update() {
    // Hidden under a finger (a canvas group turned off): the finger no longer holds anything.
    if (pressed() && !isInteractable()) pointerUp(false);
}

void HoldButton::onPressed() {
    Input& in = engine().input();
    if (source_ < 0) source_ = in.newSource();
    if (!axisName.empty()) in.setAxis(axisName, axisValue, source_);
    if (!buttonName.empty()) in.pressButton(buttonName, source_);
    if (!keyName.empty()) in.pressKey(keyName, source_);
}

void HoldButton::onReleased(bool) {
    if (source_ >= 0) engine().input().releaseSource(source_);
}

}  // namespace sc
