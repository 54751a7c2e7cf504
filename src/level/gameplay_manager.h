#pragma once
// GameplayManager: a small scene count-down of its own, beside the level's real one.
//
// At start, with IsDebug it writes its CurrentPlayer and CurrentLevel into GameManager;
// otherwise it copies GameManager's into them. Then it ticks at once and every 1 s of game
// time: LevelTime drops by 1 while it is 0 or more, and TimeTxt shows the whole seconds left as
// "mm:ss" (at least two digits each; 65 s left before a tick shows "01:04" after it). It neither
// pauses nor ends the level.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Text;
}

namespace sitecrew {

class GameplayManager : public sc::Component {
public:
    // Scene fields, in declaration order.
    bool IsDebug = false;
    int CurrentPlayer = 0;
    int CurrentLevel = 0;
    float LevelTime = 0;  // seconds left
    sc::Handle<sc::Text> TimeTxt;
    // Display state.
    int minutes = 0;
    int seconds = 0;
    std::string time;

    // One count-down step.
    void Tick();

protected:
    void start() override;
};

// An int as at least two digits ("00" format): 4 -> "04", 123 -> "123", -1 -> "-01".
std::string TwoDigits(int value);

}  // namespace sitecrew
