#pragma once
// Adapts the user interface to the screen's shape once, when it starts: on a screen wider than
// 2:1 every canvas scaler loaded (inactive ones too) scales by height (match 1); wider than
// 1.7:1, mostly by height (match 0.8); narrower screens keep the authored match. Canvases loaded
// later are not touched.
#include "platform/scene/component.h"

namespace sitecrew {

class ScreenResolutionHandler : public sc::Component {
public:
    // The match a screen of that shape asks for; negative when the authored one stays.
    static float matchFor(float aspect);

protected:
    void start() override;
};

}  // namespace sitecrew
