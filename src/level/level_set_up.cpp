/*
 * Prepares the scene for one level by playing a row of a set-up table. RunLevelSetUp() picks the
 * row and hands it to a short-lived SetUpRun, which writes the vehicle and work counter into
 * GameManager, resets the progress bar, then applies the row's steps in order. Steps find their
 * targets through the controller's Players list and the components on those vehicles. A missing
 * target is logged and ends the run, and whatever was already applied stays applied.
 */
#include "level/level_set_up.h"

#include <string>

#include "core/game_manager.h"
#include "level/game_play.h"
#include "level/trov_game_controller.h"
#include "machines/crane_controller.h"
#include "machines/excavator_controller.h"
#include "machines/fork_lift_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/ui/image.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"

namespace sitecrew {

namespace {

// One row being played; each look-up reports what is missing and returns null.
class SetUpRun {
public:
    // Keeps references to the controller and its engine's log, so it must not outlive the call
    // that made it. The prefix is built once for every message: mode "Bridge" and level 3 give
    // "Bridge level 3 set-up".
    SetUpRun(Trov_GameController& controller, std::string_view mode, int level)
        : controller_(controller),
          log_(controller.engine().log()),
          prefix_(std::string(mode) + " level " + std::to_string(level) + " set-up") {}

    void play(const LevelSetUp& row) {
        GameManager& game = GameManager::Instance();
        // Written before any look-up, so the current vehicle and the counter stay set even if a
        // later step fails.
        game.CurrentPlayer = row.vehicle;
        setCounter(game, row.counter);
        setBar(row.bar);
        // A negative step vehicle means the row's own: with row vehicle 4, a step with -1 acts on
        // 4 and a step with 2 acts on 2. The first step that returns false ends the loop, since
        // later steps may build on it.
        for (const SetUpStep& step : row.steps)
            if (!apply(step, step.vehicle < 0 ? row.vehicle : step.vehicle)) return;
    }

private:
    static void setCounter(GameManager& game, const WorkCounter& counter) {
        using F = WorkCounter::Field;
        switch (counter.field) {
            case F::None:
                // Returns instead of breaking, so dividerBar also keeps its earlier value when the
                // row has no counter.
                return;
            case F::NoOfRoadPatches:
                game.NoOfRoadPatches = static_cast<float>(counter.value);
                break;
            case F::NoOfSandPatches:
                game.NoOfSandPatches = static_cast<float>(counter.value);
                break;
            case F::RocksNeedToClear:
                game.RocksNeedToClear = counter.value;
                break;
        }
        // The divisor matches the counter just set: a value of 8 stores 8 in both.
        game.dividerBar = static_cast<float>(counter.value);
    }

    // The bar is HUD decoration: without it the vehicle set-up still goes on.
    void setBar(BarSetUp bar) {
        // Leaves before the HUD look-up, so a row that does not use the bar logs nothing in a
        // scene without one.
        if (bar == BarSetUp::Untouched) return;
        GamePlay* hud = GamePlay::Instance();
        sc::Image* fill = hud ? hud->progressBar.get() : nullptr;
        sc::SceneObject* root = hud ? hud->Progress.get() : nullptr;
        // The fill image is needed in both remaining cases, the root only when the bar is to be
        // shown. A missing GamePlay leaves both pointers null and ends here too.
        if (!fill || (bar == BarSetUp::Shown && !root)) {
            log_.error(prefix_ + ": no GamePlay progress bar in the scene");
            return;
        }
        if (bar == BarSetUp::Shown) root->setActive(true);
        // Also runs when the bar is not being shown: the fill is emptied and the root's visibility
        // is left as it was.
        fill->setFillAmount(0);
    }

    // Returns true to go on with the next step and false to stop the row. The vehicle number has
    // already been resolved by play().
    bool apply(const SetUpStep& step, int vehicle) {
        using K = SetUpStep::Kind;
        switch (step.kind) {
            case K::On:
            case K::Off: {
                CollisionHandler* handler = part<CollisionHandler>(vehicle, "CollisionHandler");
                if (!handler) return false;
                sc::SceneObject* object = step.attachment.object(*handler);
                if (!object)
                    return missing(vehicle,
                                   std::string(step.attachment.name) + " on its CollisionHandler");
                object->setActive(step.kind == K::On);
                return true;
            }
            case K::Drill:
            case K::Bucket:
            case K::BucketIdle: {
                auto* excavator = part<Excavator_Controller>(vehicle, "Excavator_Controller");
                if (!excavator) return false;
                // Drill and Bucket enable the controller with feature 1 and 0; BucketIdle selects
                // feature 0 as well but leaves the controller disabled.
                excavator->setEnabled(step.kind != K::BucketIdle);
                excavator->ActiveFeature(step.kind == K::Drill ? 1 : 0);
                return true;
            }
            case K::Fixed: {
                auto* body = part<sc::RigidBody>(vehicle, "RigidBody");
                if (!body) return false;
                // Set before the controls are looked up, so the body stays kinematic even if
                // hideControls() then fails.
                body->isKinematic = true;
                return hideControls(vehicle);
            }
            case K::Arrow: {
                CollisionHandler* handler = part<CollisionHandler>(vehicle, "CollisionHandler");
                if (!handler) return false;
                ArrowLookAt* target = handler->TargetArrow.get();
                if (!target) return missing(vehicle, "TargetArrow on its CollisionHandler");
                // Handed over only once the arrow is known to exist, so a failed step leaves the
                // controller's previous arrowIndicator in place.
                controller_.arrowIndicator = handler->TargetArrow;
                target->object().setActive(true);
                return true;
            }
            case K::Forklift: {
                auto* fork = part<ForkLift_Controller>(vehicle, "ForkLift_Controller");
                if (!fork) return false;
                GameManager::Instance().ForkLevel = true;
                fork->setEnabled(true);
                // The trailer is a fixed vehicle number, whatever vehicle the step names. If it is
                // missing, ForkLevel and the enabled forklift remain set.
                CollisionHandler* trailer =
                    part<CollisionHandler>(kForkliftTrailerVehicle, "CollisionHandler");
                if (!trailer) return false;
                trailer->OpenSide();
                return true;
            }
            case K::Crane: {
                auto* crane = part<Crane_Controller>(vehicle, "Crane_Controller");
                if (!crane) return false;
                crane->setEnabled(true);
                return true;
            }
            case K::ControlsHidden:
                return hideControls(vehicle);
            case K::TrailerBackOpened: {
                CollisionHandler* handler = part<CollisionHandler>(vehicle, "CollisionHandler");
                if (!handler) return false;
                handler->OpenTrailerBack();
                return true;
            }
            case K::Log:
                log_.info(step.text);
                return true;
        }
        // Reached only by a kind that no case handles; it counts as done and the row goes on.
        return true;
    }

    // The constant false lets a bool caller log and stop in one statement; look-ups that return
    // pointers ignore it and return null.
    bool missing(int vehicle, const std::string& what) {
        log_.error(prefix_ + " stopped: vehicle " + std::to_string(vehicle) + " has no " + what);
        return false;
    }

    const Player_Attributes* slot(int vehicle) {
        const auto& players = controller_.Players;
        // The sign is tested first because a negative number cast to size_t would become huge.
        // With 3 vehicles, 0 to 2 are valid and 3 is reported.
        if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= players.size()) {
            log_.error(prefix_ + " stopped: vehicle " + std::to_string(vehicle) +
                       " is missing from Players (" + std::to_string(players.size()) +
                       " vehicles)");
            return nullptr;
        }
        return &players[static_cast<std::size_t>(vehicle)];
    }

    sc::SceneObject* vehicleObject(int vehicle) {
        const Player_Attributes* p = slot(vehicle);
        if (!p) return nullptr;
        sc::SceneObject* object = p->PlayerObject.get();
        // slot() has logged its own failure by now, so each problem gives one message.
        if (!object) missing(vehicle, "PlayerObject");
        return object;
    }

    // A component on the vehicle object or below it (inactive parts count).
    template <class T>
    T* part(int vehicle, std::string_view typeName) {
        sc::SceneObject* object = vehicleObject(vehicle);
        if (!object) return nullptr;
        // Passing true includes inactive objects, so a part that is switched off, perhaps by an
        // earlier Off step, can still be found.
        T* found = object->getComponentInChildren<T>(true);
        if (!found) missing(vehicle, std::string(typeName));
        return found;
    }

    bool hideControls(int vehicle) {
        const Player_Attributes* p = slot(vehicle);
        if (!p) return false;
        // Reads only the object form of the controls, without looking at isCanvasGroup or
        // isGameObject, so a vehicle with only a canvas group stops the row here.
        sc::SceneObject* controls = p->_PlayerControlsObject.get();
        if (!controls) return missing(vehicle, "_PlayerControlsObject");
        controls->setActive(false);
        return true;
    }

    Trov_GameController& controller_;
    sc::Log& log_;
    std::string prefix_;
};

}  // namespace

// The first row with the level number wins and later duplicates are ignored. When none matches,
// including an empty table, it logs a warning and changes nothing.
void RunLevelSetUp(Trov_GameController& controller, std::string_view mode,
                   std::span<const LevelSetUp> table, int level) {
    for (const LevelSetUp& row : table)
        if (row.level == level) {
            SetUpRun(controller, mode, level).play(row);
            return;
        }
    controller.engine().log().warning(std::string(mode) + " level " + std::to_string(level) +
                                      " has no set-up");
}

}  // namespace sitecrew
