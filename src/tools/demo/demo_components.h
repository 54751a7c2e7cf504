#pragma once
// Small components for the demo scenes that ./run plays before the game's own scenes exist.
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace sc::demo {

// Turns its object about its own axes, degrees per second of game time.
class DemoSpinner : public Component {
public:
    Vector3 degreesPerSecond{0, 90, 0};

protected:
    void update() override;
};

// Announces itself, then counts ticks with a timed sequence; after `ticks` ticks it loads
// `nextScene` (or quits the app when empty).
class DemoAnnouncer : public Component {
public:
    std::string message = "Hello from the demo";
    float interval = 1;
    int ticks = 3;
    std::string nextScene;

    void Quit();
    int ticksDone() const { return ticksDone_; }

protected:
    void start() override;

private:
    Sequence run();
    int ticksDone_ = 0;
};

void registerDemoTypes();

}  // namespace sc::demo
