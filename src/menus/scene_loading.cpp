#include "menus/scene_loading.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/log.h"
#include "platform/sound/sound_system.h"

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
    if (!knownScene(engine, scene)) return nullptr;
    return engine.scenes().loadSceneAsync(std::string(sceneName(scene)));
}

float LoadingBarFill(float progress) {
    return progress >= 0.9f ? 1.0f : progress;
}

void ResumeTimeAndSound(sc::Engine& engine) {
    engine.time().setTimeScale(1);
    engine.module<sc::SoundSystem>().setPaused(false);
}

}  // namespace sitecrew
