#include "core/game_manager.h"

#include <memory>

#include "core/game_run.h"
#include "core/level_controller.h"
#include "platform/app/app.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/class_state.h"

namespace sitecrew {

namespace {

std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}

// Looked up anew at every call: the controller of the gameplay scene, if one is loaded.
LevelController* findLevelController() {
    sc::App* app = GameRun::current();
    if (!app) return nullptr;
    sc::SceneObject* holder = app->engine().findWithTag("GameController");
    return holder ? holder->getComponent<LevelController>() : nullptr;
}

}  // namespace

GameManager& GameManager::Instance() {
    static const bool registered = [] {
        sc::classState::add("GameManager.Instance", [] { slot().reset(); });
        return true;
    }();
    (void)registered;
    if (!slot()) slot() = std::make_unique<GameManager>();
    return *slot();
}

void GameManager::TaskComplete() {
    if (Objectives >= 1) --Objectives;
    if (LevelController* c = findLevelController()) c->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
    if (isLost()) return;
    LevelController* c = findLevelController();
    // A won level stays won: a hazard touched after the end must not mark it lost.
    if (c && c->levelEnded()) return;
    GameStatus = "Loose";
    if (c) c->OnLevelCheck(reasonIndex);
}

void GameManager::SwitchPlayer(int index, bool active) {
    if (LevelController* c = findLevelController()) c->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() {
    if (LevelController* c = findLevelController()) c->TimerPaused = true;
}

void GameManager::ResumeTimer() {
    if (LevelController* c = findLevelController()) c->TimerPaused = false;
}

}  // namespace sitecrew
