#pragma once
// Keeps the device's screen from dimming or sleeping while the game runs, from when it starts.
#include "platform/scene/component.h"

namespace sitecrew {

class NeverSleep : public sc::Component {
public:
    static constexpr int kNeverSleep = -1;  // the application's "never" sleep time-out

protected:
    void start() override;
};

}  // namespace sitecrew
