#pragma once
// A key that presses buttons: when `key` goes down (the back key "Escape" by default), the first
// of `buttons` that can be clicked right now (see Button::click: active, enabled, interactable,
// no canvas group above switched off) is clicked, as the pointer would. List the buttons in the
// order they should win: "resume" before "pause" makes one key toggle a pause menu. Runs at any
// time scale, so it works while the game is frozen.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {

class Button;

class KeyShortcut : public Component {
public:
    std::string key = "Escape";
    std::vector<Handle<Button>> buttons;

    // The button it clicked on this frame's key press, or null.
    Button* lastClicked() const { return last_.get(); }

protected:
    void update() override;

private:
    Handle<Button> last_;
};

}  // namespace sc
