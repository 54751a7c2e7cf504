#pragma once
// An on-screen control held by the pointer (pedals, levers): while held it sets the engine
// Input's axis `axisName` to `axisValue` and holds the button `buttonName` (either name may be
// empty). Letting go, or the control being disabled, sets the axis back to 0 and releases the
// button.
#include <string>

#include "platform/ui/selectable.h"

namespace sc {

class HoldButton : public Selectable {
public:
    std::string axisName;
    float axisValue = 1;
    std::string buttonName;

protected:
    void onPressed() override;
    void onReleased(bool click) override;
};

}  // namespace sc
