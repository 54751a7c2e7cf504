/*
 * Clicks from code and pointer releases both pass through click(), which counts before invoking
 * onClick, so listeners see the new count.
 */
#include "platform/ui/button.h"

namespace sc {

bool Button::click() {
    if (!isInteractable()) return false;
    ++clicks_;
    onClick.invoke();
    return true;
}

void Button::onReleased(bool isClick) {
    if (isClick) click();
}

}  // namespace sc
