/*
 * Ties one input hold to the time its component is enabled, with hold_ at 0 meaning that none is
 * open.
 */
#include "menus/hold_controls_while_shown.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"

namespace sitecrew {

void HoldControlsWhileShown::onEnable() {
    if (hold_ == 0) hold_ = engine().input().beginHold(controls, keys);
}

void HoldControlsWhileShown::onDisable() {
    if (hold_ == 0) return;
    engine().input().endHold(hold_);
    hold_ = 0;
}

// Ends a hold still open at destruction; after an earlier onDisable the id is 0 and nothing
// happens.
void HoldControlsWhileShown::onDestroy() {
    onDisable();
}

}  // namespace sitecrew
