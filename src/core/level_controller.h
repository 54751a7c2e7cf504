#pragma once
// What GameManager needs of the gameplay scene's level controller (Trov_GameController derives
// from this). GameManager looks the controller up anew at each call: the component deriving from
// LevelController on the object tagged "GameController". No reference to it is ever kept.
// Registered as the scene type "LevelController" (field TimerPaused): a derived type's
// registration may list it with .base("LevelController").
#include "platform/scene/component.h"

namespace sitecrew {

class LevelController : public sc::Component {
public:
    // Stops (true) or resumes (false) the level's count-down.
    bool TimerPaused = false;

    // An objective was done (reason 0) or the level was lost with that game-over reason.
    virtual void OnLevelCheck(int reasonIndex) = 0;
    // Hands control to (active) or takes it from the vehicle in slot `index`.
    virtual void SwitchPlayer(int index, bool active) = 0;
    // The level's outcome (won or lost) has begun: later reports change nothing.
    virtual bool levelEnded() const { return false; }
};

}  // namespace sitecrew
