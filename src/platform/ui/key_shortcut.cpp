/*
 * On the frame the key goes down, tries the buttons in order until one click() succeeds;
 * lastClicked() is cleared at every update.
 */
#include "platform/ui/key_shortcut.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace sc {

void KeyShortcut::update() {
    last_ = {};
    if (key.empty() || !engine().input().keyDown(key)) return;
    for (const Handle<Button>& b : buttons)
        if (Button* button = b.get(); button && button->click()) {
            // Stops here because this click may have made a later button clickable, and one press
            // must not fire both.
            last_ = b;
            return;
        }
}

}  // namespace sc
