#include "menus/scene_loading.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/sound/sound_system.h"
#include "platform/ui/image.h"

namespace sitecrew {

namespace {

bool knownScene(sc::Engine& engine, Scenes scene) {
    if (!sceneName(scene).empty()) return true;
    engine.log().error("No scene for Scenes value " + std::to_string(static_cast<int>(scene)));
    return false;
}

}  // namespace

void LoadScene(sc::Engine& engine, Scenes scene) {
    if (knownScene(engine, scene)) engine.scenes().loadScene(std::string(sceneName(scene)));
}

void LoadScene(sc::Engine& engine, const std::string& sceneName) {
    engine.scenes().loadScene(sceneName);
}

std::shared_ptr<sc::AsyncLoad> LoadSceneAsync(sc::Engine& engine, Scenes scene) {
    // An unknown value names no scene: the scene manager refuses the empty name with a load
    // that has failed already, which the callers handle like any failed load.
    knownScene(engine, scene);
    return engine.scenes().loadSceneAsync(std::string(sceneName(scene)));
}

float LoadingBarFill(float progress) {
    return progress >= 0.9f ? 1.0f : progress;
}

bool FollowLoad(std::shared_ptr<sc::AsyncLoad>& load,
                const sc::Handle<sc::SceneObject>& loadingScreen,
                const sc::Handle<sc::Image>& fillBar) {
    if (!load) return false;
    if (load->failed()) {
        // The next scene cannot open: back to the choice rather than a loading screen for ever.
        load.reset();
        if (sc::SceneObject* screen = loadingScreen.get()) screen->setActive(false);
        return true;
    }
    if (sc::Image* bar = fillBar.get()) bar->setFillAmount(LoadingBarFill(load->progress()));
    return false;
}

void ResumeTimeAndSound(sc::Engine& engine) {
    engine.time().setTimeScale(1);
    engine.module<sc::SoundSystem>().setPaused(false);
}

}  // namespace sitecrew
