// The mode set-ups: per mode, one row per level (vehicle slot, work counter, progress bar,
// attachment and machine steps), played by RunLevelSetUp and read by the content lint through
// ModeSetUpOf. Vehicle slots of the gameplay scene:
// 0 front cleaner / painter truck, 1 excavator, 2 trailer truck, 3 sand-patch vehicle, 5 dump
// truck, 6 charcoal truck, 7 water / cement truck, 8 forklift, 9 crane.
#include "level/level_set_up.h"
#include "level/trov_game_controller.h"
#include "tasks/collision_handler.h"

namespace sitecrew {

namespace {

// Builds an Attachment from a single field name: #field makes the text and
// &CollisionHandler::field picks the matching attachmentObject instance. Writing the name once
// keeps the text and the member from drifting apart, and a misspelt field fails to compile.
#define SITECREW_ATTACHMENT(field)                            \
    Attachment {                                              \
#field, &attachmentObject < &CollisionHandler::field> \
    }
// Each constant carries the name of its CollisionHandler field, so a table row can say
// on(FrontCleaner) directly. A new attachment needs a field in CollisionHandler and one more line
// here before a row can use it.
constexpr Attachment FrontCleaner = SITECREW_ATTACHMENT(FrontCleaner);
constexpr Attachment Painter = SITECREW_ATTACHMENT(Painter);
// The two painter colliders are switched separately. Road 10 turns on both, Tunnel 10 and Bridge
// 10 only this one, and House 7 and Railway 1 turn on the small one and turn this one off.
constexpr Attachment Painter_Collider = SITECREW_ATTACHMENT(Painter_Collider);
constexpr Attachment Painter_Collider_small = SITECREW_ATTACHMENT(Painter_Collider_small);
constexpr Attachment BridgeSlabs = SITECREW_ATTACHMENT(BridgeSlabs);
constexpr Attachment BridgePillars = SITECREW_ATTACHMENT(BridgePillars);
constexpr Attachment HousePillars = SITECREW_ATTACHMENT(HousePillars);
constexpr Attachment Bricks = SITECREW_ATTACHMENT(Bricks);
constexpr Attachment Cleaner = SITECREW_ATTACHMENT(Cleaner);
constexpr Attachment StoneObject = SITECREW_ATTACHMENT(StoneObject);
constexpr Attachment SandObject = SITECREW_ATTACHMENT(SandObject);
// The water levels turn on WaterTank and waterObject together, while the cement levels on the same
// vehicle slot 7 turn on CementTank alone.
constexpr Attachment WaterTank = SITECREW_ATTACHMENT(WaterTank);
constexpr Attachment waterObject = SITECREW_ATTACHMENT(waterObject);
constexpr Attachment CementTank = SITECREW_ATTACHMENT(CementTank);
constexpr Attachment charcoal = SITECREW_ATTACHMENT(charcoal);
#undef SITECREW_ATTACHMENT

// Short names that keep the rows in columns. In the tables below a row with noCounter leaves the
// bar untouched, and a row with a counter shows it, except Road 5, which uses reset.
constexpr BarSetUp shown = BarSetUp::Shown;
constexpr BarSetUp reset = BarSetUp::Reset;
constexpr BarSetUp untouched = BarSetUp::Untouched;

// clang-format off
const LevelSetUp kRoad[] = {
    // level, vehicle, counter, bar, steps
    {1,  1, roadPatches(20), shown,     {drill}},
    {2,  0, rocks(16),       shown,     {on(FrontCleaner)}},
    {3,  1, rocks(15),       shown,     {bucket, fixed}},
    {4,  5, noCounter,       untouched, {on(StoneObject), arrow}},
    {5,  5, sandPatches(60), reset,     {on(SandObject), arrow}},
    {6,  3, sandPatches(60), shown,     {}},
    {7,  7, sandPatches(60), shown,     {on(WaterTank), on(waterObject)}},
    {8,  6, sandPatches(60), shown,     {on(charcoal)}},
    {9,  3, sandPatches(60), shown,     {}},
    {10, 0, sandPatches(60), shown,     {off(FrontCleaner), on(Painter), on(Painter_Collider),
                                         on(Painter_Collider_small)}},
};

// Follows the Road table closely, but level 4 takes the trailer truck with BridgeSlabs, some
// counts differ and there is an eleventh level. Tunnel has no entry in the mode chain, so
// finishing any of these rows stores no progress.
const LevelSetUp kTunnel[] = {
    {1,  1, roadPatches(15), shown,     {drill}},
    {2,  0, rocks(16),       shown,     {on(FrontCleaner)}},
    {3,  1, rocks(16),       shown,     {bucket, fixed}},
    {4,  2, noCounter,       untouched, {arrow, on(BridgeSlabs)}},
    {5,  5, sandPatches(60), shown,     {on(SandObject), arrow}},
    {6,  3, sandPatches(60), shown,     {}},
    {7,  7, sandPatches(60), shown,     {on(WaterTank), on(waterObject)}},
    {8,  6, sandPatches(60), shown,     {on(charcoal)}},
    {9,  3, sandPatches(60), shown,     {}},
    {10, 0, sandPatches(60), shown,     {off(FrontCleaner), on(Painter), on(Painter_Collider)}},
    {11, 7, noCounter,       untouched, {}},
};

// The last row, 16, must stay equal to lastLevel of the House step in stepOf, or the mode would
// end early or never hand over to Bridge. Level 1 passes 2 to trailerBackOpened although its own
// vehicle is slot 0, so that argument is not the row's vehicle. Levels 11 and 12 share vehicle and
// steps; only level 12 counts work, with 42 patches.
const LevelSetUp kHouse[] = {
    {1,  0, noCounter,       untouched, {arrow, trailerBackOpened(2)}},
    {2,  2, noCounter,       untouched, {arrow, on(Cleaner)}},
    {3,  1, roadPatches(20), shown,     {drill}},
    {4,  0, rocks(16),       shown,     {on(FrontCleaner)}},
    {5,  1, rocks(16),       shown,     {bucket, fixed}},
    {6,  5, noCounter,       untouched, {on(StoneObject), arrow}},
    {7,  0, sandPatches(43), shown,     {off(FrontCleaner), on(Painter), on(Painter_Collider_small),
                                         off(Painter_Collider)}},
    {8,  8, noCounter,       untouched, {forklift, arrow}},
    {9,  2, noCounter,       untouched, {arrow, on(Bricks)}},
    {10, 9, noCounter,       untouched, {crane, controlsHidden(9)}},
    {11, 7, noCounter,       untouched, {on(CementTank), arrow}},
    {12, 7, sandPatches(42), shown,     {on(CementTank), arrow}},
    {13, 9, noCounter,       untouched, {crane, controlsHidden(9)}},
    {14, 2, noCounter,       untouched, {arrow, on(HousePillars)}},
    {15, 9, noCounter,       untouched, {crane, arrow}},
    {16, 9, noCounter,       untouched, {crane, arrow}},
};

// Levels 8 and 9 repeat the Road rows of the same numbers, and level 10 repeats Tunnel's. The
// painting row turns FrontCleaner off before it turns Painter on because both belong to the truck
// in slot 0. Its ten rows match lastLevel 10 of the Bridge step.
const LevelSetUp kBridge[] = {
    {1,  8, noCounter,       untouched, {forklift, arrow}},
    {2,  2, noCounter,       untouched, {arrow, on(BridgePillars)}},
    {3,  9, noCounter,       untouched, {crane, arrow}},
    {4,  8, noCounter,       untouched, {forklift, arrow}},
    {5,  2, noCounter,       untouched, {arrow, on(BridgeSlabs)}},
    {6,  9, noCounter,       untouched, {crane, arrow}},
    {7,  9, noCounter,       untouched, {crane, arrow}},
    {8,  6, sandPatches(60), shown,     {on(charcoal)}},
    {9,  3, sandPatches(60), shown,     {}},
    {10, 0, sandPatches(60), shown,     {off(FrontCleaner), on(Painter), on(Painter_Collider)}},
};

// Most sand counts here are 28, where the other modes mostly use 60; level 1 has 43, as in House
// 7. Levels 4 and 5 use the same dump truck and the same steps, but only level 5 counts patches
// and shows the bar. Level 12 is the last row and matches the Railway step.
const LevelSetUp kRailwayTrack[] = {
    {1,  0, sandPatches(43), shown,     {off(FrontCleaner), on(Painter), on(Painter_Collider_small),
                                         off(Painter_Collider)}},
    {2,  3, sandPatches(28), shown,     {}},
    {3,  1, rocks(16),       shown,     {bucket, fixed}},
    {4,  5, noCounter,       untouched, {on(SandObject), arrow}},
    {5,  5, sandPatches(28), shown,     {on(SandObject), arrow}},
    {6,  7, sandPatches(28), shown,     {on(WaterTank), on(waterObject)}},
    {7,  1, rocks(16),       shown,     {bucket, fixed}},
    {8,  5, noCounter,       untouched, {on(StoneObject), arrow}},
    {9,  6, sandPatches(28), shown,     {on(charcoal)}},
    {10, 3, sandPatches(28), shown,     {}},
    {11, 8, noCounter,       untouched, {forklift, arrow}},
    {12, 9, noCounter,       untouched, {crane, arrow}},
};

// The snow levels' own behaviour lives in the scene and the snow-mode functions; level 12's
// excavator waits disabled until those enable it.
const LevelSetUp kSnow[] = {
    {1,  0, noCounter,       untouched, {logLine("lEVEL oNE")}},
    {2,  2, noCounter,       untouched, {}},
    {3,  0, rocks(10),       shown,     {}},
    {4,  0, noCounter,       untouched, {}},
    {5,  2, noCounter,       untouched, {}},
    {6,  0, noCounter,       untouched, {}},
    {7,  5, noCounter,       untouched, {}},
    {8,  2, noCounter,       untouched, {}},
    {9,  5, noCounter,       untouched, {}},
    {10, 1, noCounter,       untouched, {}},
    {11, 2, noCounter,       untouched, {}},
    {12, 1, noCounter,       untouched, {bucketIdle, controlsHidden(1)}},
    {13, 5, noCounter,       untouched, {}},
};
// clang-format on

}  // namespace

// The one place that ties a mode to its name and table. The level set-up and the content lint both
// come through here, so the lint checks the same rows the game plays. The tables have static
// storage, so rows obtained here stay valid for the whole run. A new mode needs a case here as
// well as a table.
ModeSetUp ModeSetUpOf(LevelMode mode) {
    switch (mode) {
        case LevelMode::RoadMode:
            return {"Road", kRoad};
        case LevelMode::TunnelMode:
            return {"Tunnel", kTunnel};
        case LevelMode::HouseMode:
            return {"House", kHouse};
        case LevelMode::BridgeMode:
            return {"Bridge", kBridge};
        case LevelMode::RailwayTrack:
            return {"Railway track", kRailwayTrack};
        case LevelMode::SnowMode:
            return {"Snow", kSnow};
    }
    // Reached only by a value that names none of the modes above, for example one cast from a
    // stored integer. The result then has no name and no rows.
    return {};
}

namespace {

// The shared path of the six spawners below. They differ only in the mode they pass, so a change
// to how a level is set up belongs in RunLevelSetUp or in a table, not in a single spawner.
void runModeSetUp(Trov_GameController& controller, LevelMode mode, int level) {
    const ModeSetUp setUp = ModeSetUpOf(mode);
    RunLevelSetUp(controller, setUp.name, setUp.rows, level);
}

}  // namespace

// The mode is fixed by the method and is not read from GameManager::SelectedMode, so the caller
// must pick the spawner that fits the selected mode.
void Trov_GameController::RoadLevelSpawner(int Level) {
    runModeSetUp(*this, LevelMode::RoadMode, Level);
}

void Trov_GameController::TunnelLevelSpawner(int Level) {
    runModeSetUp(*this, LevelMode::TunnelMode, Level);
}

void Trov_GameController::HouseLevelSpawner(int Level) {
    runModeSetUp(*this, LevelMode::HouseMode, Level);
}

void Trov_GameController::BridgeLevelSpawner(int Level) {
    runModeSetUp(*this, LevelMode::BridgeMode, Level);
}

void Trov_GameController::RailwayTrackLevelSpawner(int Level) {
    runModeSetUp(*this, LevelMode::RailwayTrack, Level);
}

// Most Snow rows name just a vehicle. Only levels 1, 3 and 12 add anything: a log line, a count of
// 10 rocks, and the idle bucket with hidden controls.
void Trov_GameController::SnowModeLevelSpawner(int Level) {
    runModeSetUp(*this, LevelMode::SnowMode, Level);
}

}  // namespace sitecrew
