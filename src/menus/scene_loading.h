#pragma once
// How the menus move between scenes: by the name of a Scenes member ("MainMenu", "GamePlay"),
// synchronously (at the end of the current frame) or asynchronously behind a loading bar. Also
// what every screen does as it opens: a screen may follow a paused level, so it sets the time
// scale back to 1 and lifts the global sound pause.
#include <memory>
#include <string>

#include "core/scenes.h"
#include "platform/scene/handle.h"

namespace sc {
class AsyncLoad;
class Engine;
class Image;
class SceneObject;
}  // namespace sc

namespace sitecrew {

// Loads the scene at the end of this frame. A value no member has is logged as an error and
// nothing is loaded (so is a name the build does not know).
void LoadScene(sc::Engine& engine, Scenes scene);
void LoadScene(sc::Engine& engine, const std::string& sceneName);
// Starts an asynchronous load; never null. For a value no member has the error is logged and
// the load has failed already, so a loading screen gives the screen back as for any failed load.
std::shared_ptr<sc::AsyncLoad> LoadSceneAsync(sc::Engine& engine, Scenes scene);

// The loading bar's fill for a load's progress: the progress itself, full from 0.9 on (an
// asynchronous load stops at 0.9 until the scene switches).
float LoadingBarFill(float progress);

// One frame of a load behind a loading screen: the bar follows the load's progress; a load that
// failed is dropped and the loading screen hidden, so the player can choose again. True when
// it failed; nothing (false) without a load.
bool FollowLoad(std::shared_ptr<sc::AsyncLoad>& load,
                const sc::Handle<sc::SceneObject>& loadingScreen,
                const sc::Handle<sc::Image>& fillBar);

// Time scale 1 and the global sound pause off.
void ResumeTimeAndSound(sc::Engine& engine);

}  // namespace sitecrew
