/*
 * Reads, replaces and shows the arrow held by the level controller. The controller is looked up
 * through the GamePlay HUD at each call and no pointer is kept, so a change of controller is
 * picked up by the next call.
 */
#include "tasks/level_arrow.h"

#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "tasks/arrow_look_at.h"

namespace sitecrew {

namespace {

Trov_GameController* levelController(sc::Log& log) {
    GamePlay* hud = GamePlay::Instance();
    Trov_GameController* controller = hud ? hud->trov_GameController.get() : nullptr;
    if (!controller)
        log.error("No level controller on the GamePlay HUD: the level's arrow is not reachable");
    return controller;
}

}  // namespace

sc::Handle<ArrowLookAt> levelArrow(sc::Log& log) {
    Trov_GameController* controller = levelController(log);
    if (!controller) return {};
    // Logs without returning: the empty handle goes back to the caller, and showLevelArrow() then
    // gets null from it and does nothing.
    if (!controller->arrowIndicator) log.error("The level controller has no arrowIndicator");
    return controller->arrowIndicator;
}

void setLevelArrow(sc::Handle<ArrowLookAt> arrow, sc::Log& log) {
    if (Trov_GameController* controller = levelController(log))
        controller->arrowIndicator = std::move(arrow);
}

void showLevelArrow(sc::Log& log) {
    if (ArrowLookAt* arrow = levelArrow(log).get()) arrow->object().setActive(true);
}

}  // namespace sitecrew
