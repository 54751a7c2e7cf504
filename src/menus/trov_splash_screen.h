#pragma once
// The splash scene's controller: reads the save file (the load-once step), shows the app-open
// ad halfway through WaitTime and then loads NextScene. The waits are game time; the splash sets
// the time scale to 1 first, so they last as many real seconds. Without an ad manager in the
// run the ad is skipped and the splash still moves on.
#include "core/scenes.h"
#include "platform/scene/component.h"
#include "platform/scene/sequence.h"

namespace sitecrew {

class Trov_SplashScreen : public sc::Component {
public:
    Scenes NextScene = Scenes::MainMenu;
    float WaitTime = 0;  // seconds the splash stays up in all

    // The load-once step (core/load_once.h).
    void InitializeGame();

protected:
    void start() override;

private:
    sc::Sequence StartGame();
};

}  // namespace sitecrew
