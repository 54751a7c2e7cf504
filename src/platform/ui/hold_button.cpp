#include "platform/ui/hold_button.h"

#include "platform/scene/engine.h"

namespace sc {

void HoldButton::onPressed() {
    Input& in = engine().input();
    if (!axisName.empty()) in.setAxis(axisName, axisValue);
    if (!buttonName.empty()) in.pressButton(buttonName);
}

void HoldButton::onReleased(bool) {
    Input& in = engine().input();
    if (!axisName.empty()) in.setAxis(axisName, 0);
    if (!buttonName.empty()) in.releaseButton(buttonName);
}

}  // namespace sc
