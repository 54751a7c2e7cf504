#pragma once
// A step-by-step tutorial: shows the instruction panels one at a time inside MsgPanel. Scene
// events report each step the player has done with ShowInstruction(step); the shown panel hides,
// and 3 s of game time later the next one shows, or, after the last, the tutorial's task
// completes (GameManager.TaskComplete()). Steps reported out of order or twice are ignored.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sitecrew {

class GameTutorial : public sc::Component {
public:
    static constexpr float kStepPause = 3;  // seconds of game time between two panels

    std::vector<sc::Handle<sc::SceneObject>> Instruction;  // the panels, in order
    sc::Handle<sc::SceneObject> MsgPanel;
    bool nextMsg = false;  // true while the shown step waits to be done
    int x = 0;             // the step expected next, 1-based

    // The player has done step `count` (1-based).
    void ShowInstruction(int count);

protected:
    void start() override;

private:
    sc::Sequence NextStep(int count);
    void showPanel(int index, bool on);
};

}  // namespace sitecrew
