#pragma once
// An on-screen control held by the pointer (pedals, levers, the drill button): while held it
// sets the engine Input's axis `axisName` to `axisValue`, holds the button `buttonName` and
// holds the key `keyName` (a key name of key_code.h, e.g. "D" for the drill; any of the three
// may be empty).
//
// It feeds the input as a source of its own (input.h), so it adds to the keyboard, the
// controllers and the other controls instead of overwriting them: two controls on one axis
// (steer left, steer right) held at once read their sum, and letting go of one takes away only
// its own part; the keyboard's key going up does not let go of a key the control holds.
//
// Letting go, the control being disabled, or it ceasing to be interactable (its own flag or a
// canvas group above it, as when the vehicle's controls are hidden) takes its part away.
#include <string>

#include "platform/input/input.h"
#include "platform/ui/selectable.h"

namespace sc {

class HoldButton : public Selectable {
public:
    std::string axisName;
    float axisValue = 1;
    std::string buttonName;
    std::string keyName;

protected:
    void update() override;
    void onPressed() override;
    void onReleased(bool click) override;

private:
    InputSource source_ = -1;  // taken from the engine's input at the first press
};

}  // namespace sc
