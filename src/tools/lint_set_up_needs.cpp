// What each level's set-up row uses, looked up as the set-up does at the level start (level/
// level_set_up.cpp): the vehicle slot and its object, the components and attachments its steps
// switch, and the HUD's progress bar. Only levels with a record are checked: a mode's rows
// wait for its levels.
#include <set>
#include <string>

#include "level/game_play.h"
#include "level/level_set_up.h"
#include "level/trov_game_controller.h"
#include "machines/crane_controller.h"
#include "machines/excavator_controller.h"
#include "machines/fork_lift_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "tasks/collision_handler.h"
#include "tools/lint_gameplay.h"

namespace sc {

namespace {

using sitecrew::SetUpStep;

// Checks what one set-up row needs. A step asks part() or controls(), which reach the vehicle
// through slot(), and whatever is absent is reported under the row's prefix. Make a new object for
// each row, because the prefix and the set of reported pieces belong to that row.
class RowCheck {
public:
    RowCheck(const LintGamePlay& g, std::string_view mode, const sitecrew::LevelSetUp& row)
        : g_(g), prefix_(std::string(mode) + " level " + std::to_string(row.level) + " set-up") {}

    // `vehicle` must already be resolved to a real slot number by the caller; a negative one is
    // reported here as missing from Players.
    void step(const SetUpStep& s, int vehicle) {
        using K = SetUpStep::Kind;
        switch (s.kind) {
            case K::On:
            case K::Off:
                // part() reports an absent handler itself, so the attachment is tested only when
                // there is a handler, and one cause gives one line.
                if (auto* h = part<sitecrew::CollisionHandler>(vehicle, "CollisionHandler"))
                    if (!s.attachment.object(*h))
                        missing(vehicle,
                                std::string(s.attachment.name) + " on its CollisionHandler");
                return;
            case K::Drill:
            case K::Bucket:
            case K::BucketIdle:
                // The result is dropped: the call is made for the report it writes when the
                // component is missing.
                part<sitecrew::Excavator_Controller>(vehicle, "Excavator_Controller");
                return;
            case K::Fixed:
                // Both needs are checked even if the first is missing, so one run shows them both.
                part<RigidBody>(vehicle, "RigidBody");
                controls(vehicle);
                return;
            case K::Arrow:
                if (auto* h = part<sitecrew::CollisionHandler>(vehicle, "CollisionHandler"))
                    if (!h->TargetArrow) missing(vehicle, "TargetArrow on its CollisionHandler");
                return;
            case K::Forklift:
                part<sitecrew::ForkLift_Controller>(vehicle, "ForkLift_Controller");
                // The trailer is looked up in its own fixed slot, whatever vehicle the step names.
                part<sitecrew::CollisionHandler>(sitecrew::kForkliftTrailerVehicle,
                                                 "CollisionHandler");
                return;
            case K::Crane:
                part<sitecrew::Crane_Controller>(vehicle, "Crane_Controller");
                return;
            case K::ControlsHidden:
                controls(vehicle);
                return;
            case K::TrailerBackOpened:
                part<sitecrew::CollisionHandler>(vehicle, "CollisionHandler");
                return;
            case K::Log:
                return;
        }
    }

    // Null (and reported) when the slot or its object is missing.
    SceneObject* vehicleObject(int vehicle) {
        const sitecrew::Player_Attributes* p = slot(vehicle);
        if (!p) return nullptr;
        SceneObject* object = p->PlayerObject.get();
        if (!object) missing(vehicle, "PlayerObject");
        return object;
    }

private:
    // Valid slots run from 0 to size - 1: with 5 players, vehicle 4 is returned and vehicle 5 is
    // reported.
    const sitecrew::Player_Attributes* slot(int vehicle) {
        const auto& players = g_.controller.Players;
        if (vehicle >= 0 && static_cast<std::size_t>(vehicle) < players.size())
            return &players[static_cast<std::size_t>(vehicle)];
        // The key is the bare number, while missing() adds text after it, so "7" and "7RigidBody"
        // do not hide each other.
        if (!reported_.insert(std::to_string(vehicle)).second) return nullptr;
        g_.report.problem(g_.controllerPlace.at("/Players"),
                          prefix_ + " uses vehicle " + std::to_string(vehicle) +
                              ", which is missing from Players (" + std::to_string(players.size()) +
                              " vehicles)");
        return nullptr;
    }

    // Null means the reason has been reported already, either by vehicleObject() or here, so
    // callers just stop.
    template <class T>
    T* part(int vehicle, std::string_view typeName) {
        SceneObject* object = vehicleObject(vehicle);
        if (!object) return nullptr;
        T* found = object->getComponentInChildren<T>(true);
        if (!found) missing(vehicle, std::string(typeName));
        return found;
    }

    // Goes through slot() and not vehicleObject(), since the controls are a field of the Players
    // entry and can be checked even when PlayerObject is null.
    void controls(int vehicle) {
        if (const sitecrew::Player_Attributes* p = slot(vehicle); p && !p->_PlayerControlsObject)
            missing(vehicle, "_PlayerControlsObject");
    }

    // Several steps may need the same piece: it is reported once per row.
    void missing(int vehicle, const std::string& what) {
        // insert() gives false for a key already in the set: a second "2RigidBody" in the same row
        // stays silent.
        if (!reported_.insert(std::to_string(vehicle) + what).second) return;
        g_.report.problem(g_.controllerPlace.at("/Players/" + std::to_string(vehicle)),
                          prefix_ + ": vehicle " + std::to_string(vehicle) + " has no " + what);
    }

    // Held by reference, so the LintGamePlay must outlive this object.
    const LintGamePlay& g_;
    std::string prefix_;
    std::set<std::string> reported_;
};

// With `shown` false a progressBar is enough; with it true the same GamePlay component must also
// have Progress. One such component in the scene is enough.
bool hasProgressBar(const Scene& scene, bool shown) {
    for (const auto& o : scene.objects())
        if (const auto* hud = o->getComponent<sitecrew::GamePlay>())
            if (hud->progressBar && (!shown || hud->Progress)) return true;
    return false;
}

}  // namespace

void lintSetUpNeeds(const LintGamePlay& g) {
    // Shared by all modes: the bar is a matter of the whole scene, so only the first row that
    // fails is named.
    bool barReported = false;
    for (const LintLevelList& list : g.levelLists()) {
        const sitecrew::ModeSetUp setUp = sitecrew::ModeSetUpOf(list.mode);
        for (const sitecrew::LevelSetUp& row : setUp.rows) {
            // Levels count from 1, so with 4 records rows 1 to 4 are checked and row 5 is skipped.
            if (row.level < 1 || static_cast<std::size_t>(row.level) > list.records->size())
                continue;
            RowCheck check(g, setUp.name, row);
            // Without steps nothing else would look at the row's vehicle, so its slot and object
            // are checked directly.
            if (row.steps.empty()) check.vehicleObject(row.vehicle);
            // A negative step vehicle stands for the row's own: in a row with vehicle 3, a step
            // with -1 checks slot 3 and a step with 0 checks slot 0.
            for (const SetUpStep& s : row.steps)
                check.step(s, s.vehicle < 0 ? row.vehicle : s.vehicle);
            // The cheap tests come first, so the scene is searched only for rows that touch the
            // bar, and no more once a problem has been reported.
            if (row.bar != sitecrew::BarSetUp::Untouched && !barReported &&
                !hasProgressBar(g.scene, row.bar == sitecrew::BarSetUp::Shown)) {
                barReported = true;
                g.report.problem(g.controllerPlace,
                                 std::string(setUp.name) + " level " + std::to_string(row.level) +
                                     " set-up shows the work progress bar, but no GamePlay "
                                     "component in the scene has progressBar and Progress set");
            }
        }
    }
}

}  // namespace sc
