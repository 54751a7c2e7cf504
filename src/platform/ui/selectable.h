#pragma once
// What the pointer presses: the common part of Button and HoldButton. The pointer routes its
// presses to the nearest selectable on the hit object or above it; a selectable that is not
// interactable takes the press and does nothing with it.
//
// The colours are the looks the front end tints the target graphic with (multiplied by its
// colour): disabled when not interactable, pressed while pressed, normal otherwise.
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void setInteractable(bool on);
    // Its own flag, active and enabled, and every canvas group above interactable.
    bool isInteractable() const;
    // Held by the pointer right now.
    bool pressed() const { return pressed_; }
    // The tint for the target graphic now.
    Color currentColor() const;

    // From the pointer. Down presses when interactable; up releases. `over` tells whether the
    // pointer is still over this selectable when it goes up.
    void pointerDown();
    void pointerUp(bool over);

protected:
    Selectable() = default;
    void onDisable() override;

    virtual void onPressed() {}
    // `click` is true when the press ends over it while interactable.
    virtual void onReleased(bool click) { (void)click; }

private:
    bool pressed_ = false;
};

}  // namespace sc
