#pragma once
// One level's set-up as a row of data: the vehicle slot put in control, the work counter and
// its value, what happens to the HUD progress bar, and the attachment and machine steps. The
// mode set-ups of Trov_GameController are tables of these rows; RunLevelSetUp plays one.
//
// Playing a row: GameManager.CurrentPlayer = vehicle; the counter (if any) and dividerBar =
// its value; the bar shown (Progress active, fill 0) or reset (fill 0); then the steps in
// order. A step on a vehicle that Players lacks, or whose vehicle lacks the object, component
// or attachment it needs, logs an error naming the mode, level, vehicle and what is missing
// and stops the set-up there. A level without a row logs a warning and changes nothing.
#include <span>
#include <string_view>
#include <vector>

#include "core/game_level_data.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace sitecrew {

class CollisionHandler;
class Trov_GameController;

// An attachment of the task handler, by its field name.
struct Attachment {
    std::string_view name;
    sc::SceneObject* (*object)(CollisionHandler& handler) = nullptr;
};

inline sc::SceneObject* attachmentObjectOf(const sc::Handle<sc::SceneObject>& part) {
    return part.get();
}
inline sc::SceneObject* attachmentObjectOf(const sc::Handle<sc::Transform>& part) {
    sc::Transform* t = part.get();
    return t ? &t->object() : nullptr;
}
// The object of the task-handler field `Member` (a scene object or a transform handle). The
// handler type is a parameter so that this header needs no complete CollisionHandler.
template <auto Member, class Handler = CollisionHandler>
sc::SceneObject* attachmentObject(Handler& handler) {
    return attachmentObjectOf(handler.*Member);
}

struct SetUpStep {
    enum class Kind {
        On,                 // attachment object activated
        Off,                // attachment object deactivated
        Drill,              // Excavator_Controller enabled, ActiveFeature(1)
        Bucket,             // Excavator_Controller enabled, ActiveFeature(0)
        BucketIdle,         // Excavator_Controller disabled, ActiveFeature(0)
        Fixed,              // rigid body kinematic, controls object hidden
        Arrow,              // TargetArrow becomes the controller's arrowIndicator, shown
        Forklift,           // ForkLevel, ForkLift_Controller enabled, OpenSide() on vehicle 2
        Crane,              // Crane_Controller enabled
        ControlsHidden,     // controls object of `vehicle` hidden
        TrailerBackOpened,  // OpenTrailerBack() on the task handler of `vehicle`
        Log,                // an information line
    };
    Kind kind;
    Attachment attachment{};
    int vehicle = -1;  // the vehicle a step names; -1: the level's vehicle
    std::string_view text{};
};

constexpr SetUpStep on(Attachment a) {
    return {SetUpStep::Kind::On, a};
}
constexpr SetUpStep off(Attachment a) {
    return {SetUpStep::Kind::Off, a};
}
constexpr SetUpStep controlsHidden(int vehicle) {
    return {SetUpStep::Kind::ControlsHidden, {}, vehicle};
}
constexpr SetUpStep trailerBackOpened(int vehicle) {
    return {SetUpStep::Kind::TrailerBackOpened, {}, vehicle};
}
constexpr SetUpStep logLine(std::string_view text) {
    return {SetUpStep::Kind::Log, {}, -1, text};
}
inline constexpr SetUpStep drill{SetUpStep::Kind::Drill};
inline constexpr SetUpStep bucket{SetUpStep::Kind::Bucket};
inline constexpr SetUpStep bucketIdle{SetUpStep::Kind::BucketIdle};
inline constexpr SetUpStep fixed{SetUpStep::Kind::Fixed};
inline constexpr SetUpStep arrow{SetUpStep::Kind::Arrow};
inline constexpr SetUpStep forklift{SetUpStep::Kind::Forklift};
inline constexpr SetUpStep crane{SetUpStep::Kind::Crane};

// The GameManager work counter a level counts down.
struct WorkCounter {
    enum class Field { None, NoOfRoadPatches, NoOfSandPatches, RocksNeedToClear };
    Field field = Field::None;
    int value = 0;
};
constexpr WorkCounter roadPatches(int n) {
    return {WorkCounter::Field::NoOfRoadPatches, n};
}
constexpr WorkCounter sandPatches(int n) {
    return {WorkCounter::Field::NoOfSandPatches, n};
}
constexpr WorkCounter rocks(int n) {
    return {WorkCounter::Field::RocksNeedToClear, n};
}
inline constexpr WorkCounter noCounter{};

enum class BarSetUp { Untouched, Shown, Reset };

// The forklift levels open the trailer side of the truck in this slot.
inline constexpr int kForkliftTrailerVehicle = 2;

struct LevelSetUp {
    int level;
    int vehicle;
    WorkCounter counter;
    BarSetUp bar;
    std::vector<SetUpStep> steps;
};

// A mode's set-up table and the mode's name in log lines; the rows are in level order, one per
// level, so their count is the mode's number of levels. Empty for a value that is no mode.
struct ModeSetUp {
    std::string_view name;
    std::span<const LevelSetUp> rows;
};
ModeSetUp ModeSetUpOf(LevelMode mode);

// Plays the row of `table` for `level`; `mode` names the mode in log lines ("Road").
void RunLevelSetUp(Trov_GameController& controller, std::string_view mode,
                   std::span<const LevelSetUp> table, int level);

}  // namespace sitecrew
