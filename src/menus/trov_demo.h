#pragma once
// Hands the game-state operations to buttons bound in a scene (for trying levels out).
#include "platform/scene/component.h"

namespace sitecrew {

class TrovDemo : public sc::Component {
public:
    void TaskComplete();           // GameManager.TaskComplete()
    void GameLoose(int index);     // GameManager.GameLoose(index)
    void SwitchPlayer(int index);  // GameManager.SwitchPlayer(index, true)
    void PauseTimer() {}           // does nothing
    void ResumeTimer() {}          // does nothing
};

}  // namespace sitecrew
