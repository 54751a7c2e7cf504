#pragma once
// How the menus move between scenes: by the name of a Scenes member ("MainMenu", "GamePlay"),
// synchronously (at the end of the current frame) or asynchronously behind a loading bar. Also
// what every screen does as it opens: a screen may follow a paused level, so it sets the time
// scale back to 1 and lifts the global sound pause.
#include <memory>
#include <string>

#include "core/scenes.h"

namespace sc {
class AsyncLoad;
class Engine;
}  // namespace sc

namespace sitecrew {

// Loads the scene at the end of this frame. A value no member has is logged as an error and
// nothing is loaded (so is a name the build does not know).
void LoadScene(sc::Engine& engine, Scenes scene);
void LoadScene(sc::Engine& engine, const std::string& sceneName);
// Starts an asynchronous load; null (with the error logged) for a value no member has.
std::shared_ptr<sc::AsyncLoad> LoadSceneAsync(sc::Engine& engine, Scenes scene);

// The loading bar's fill for a load's progress: the progress itself, full from 0.9 on (an
// asynchronous load stops at 0.9 until the scene switches).
float LoadingBarFill(float progress);

// Time scale 1 and the global sound pause off.
void ResumeTimeAndSound(sc::Engine& engine);

}  // namespace sitecrew
