/*
 * Ties the level timer to a panel's visibility: enabling pauses it and disabling resumes it. In
 * one level, enabling also schedules a delayed close, which goes through the same disable path.
 */
#include "materials/auto_hide.h"

#include <string>

#include "core/game_manager.h"
#include "level/trov_game_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

namespace {
constexpr float kAutoHideDelay = 3.5f;
constexpr int kCutsceneLevel = 12;
}  // namespace

Trov_GameController* AutoHide::controllerFor(const char* when) {
    Trov_GameController* c = controller.get();
    if (!c)
        engine().log().error(std::string("AutoHide on '") + object().path() +
                             "' has no controller (" + when + ")");
    return c;
}

void AutoHide::onEnable() {
    Trov_GameController* c = controllerFor("enable");
    if (!c) return;
    // The pause applies in every level; the test below decides only about the automatic close.
    c->PauseTime();
    const GameManager& game = GameManager::Instance();
    if (game.SelectedMode == LevelMode::RailwayTrack && game.CurrentLevel == kCutsceneLevel &&
        c->autohidepopup) {
        // The delayed call holds a handle instead of `this`, so a panel destroyed within the 3.5 s
        // is skipped.
        auto self = handle<AutoHide>();
        invoke(
            [self] {
                if (self) self->MakeMeDeactive();
            },
            kAutoHideDelay);
    }
}

// Without a controller the panel still closes; the missing controller is just logged.
void AutoHide::MakeMeDeactive() {
    object().setActive(false);
    // Deactivating already resumed the timer through onDisable; resuming twice is harmless and
    // covers a pop-up whose component alone was disabled.
    if (Trov_GameController* c = controllerFor("hide")) c->Resumetime();
}

void AutoHide::onDisable() {
    if (Trov_GameController* c = controllerFor("disable")) c->Resumetime();
}

}  // namespace sitecrew
