// The six mode set-ups, row by row: the vehicle put in control, the work counter and its total,
// the progress bar, and every attachment, machine controller, controls object, rigid body,
// guidance arrow and trailer move on all ten vehicles. Each row runs twice, from a scene with
// everything switched off and from one with everything switched on, so that both switching on
// and switching off show, and anything a row must leave alone is seen to stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "machines/crane_controller.h"
#include "machines/excavator_controller.h"
#include "machines/fork_lift_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tweens.h"
#include "set_up_scene.h"
#include "tasks/arrow_look_at.h"
#include "tasks/collision_handler.h"

namespace sitecrew::testing {
namespace {

using M = LevelMode;

// Steps: "+X"/"-X" attachment X of the level's vehicle on/off; drill, bucket, bucketIdle
// (bucket chosen, excavator left disabled), fixed, arrow, forklift, crane, hide<N> (controls of
// vehicle N hidden), trailerBack (vehicle 2's ramp opens), logLevelOne.
struct Row {
    LevelMode mode;
    int level;
    // Index into Players, and also the number in the scene object's name, such as Vehicle5.
    int vehicle;
    const char* counter;  // "" for none
    // The work total, expected in the named counter and in dividerBar alike. With no counter it is
    // not used, and both must stay as they were.
    int value;
    // Both "shown" and "reset" empty the bar, but "reset" leaves its panel hidden.
    const char* bar;  // "shown", "reset" or "" (untouched)
    const char* steps;
};

// One row for each level of the six modes, 72 in all. A row with empty steps still tests
// something: no attachment, controller or arrow of any vehicle may change. An attachment not named
// in a row must keep its state, so Tunnel 10 leaves Painter_Collider_small alone while House 7
// switches it on.
const Row kRows[] = {
    {M::RoadMode, 1, 1, "NoOfRoadPatches", 20, "shown", "drill"},
    {M::RoadMode, 2, 0, "RocksNeedToClear", 16, "shown", "+FrontCleaner"},
    {M::RoadMode, 3, 1, "RocksNeedToClear", 15, "shown", "bucket fixed"},
    {M::RoadMode, 4, 5, "", 0, "", "+StoneObject arrow"},
    {M::RoadMode, 5, 5, "NoOfSandPatches", 60, "reset", "+SandObject arrow"},
    {M::RoadMode, 6, 3, "NoOfSandPatches", 60, "shown", ""},
    {M::RoadMode, 7, 7, "NoOfSandPatches", 60, "shown", "+WaterTank +waterObject"},
    {M::RoadMode, 8, 6, "NoOfSandPatches", 60, "shown", "+charcoal"},
    {M::RoadMode, 9, 3, "NoOfSandPatches", 60, "shown", ""},
    {M::RoadMode, 10, 0, "NoOfSandPatches", 60, "shown",
     "-FrontCleaner +Painter +Painter_Collider +Painter_Collider_small"},

    {M::TunnelMode, 1, 1, "NoOfRoadPatches", 15, "shown", "drill"},
    {M::TunnelMode, 2, 0, "RocksNeedToClear", 16, "shown", "+FrontCleaner"},
    {M::TunnelMode, 3, 1, "RocksNeedToClear", 16, "shown", "bucket fixed"},
    {M::TunnelMode, 4, 2, "", 0, "", "arrow +BridgeSlabs"},
    {M::TunnelMode, 5, 5, "NoOfSandPatches", 60, "shown", "+SandObject arrow"},
    {M::TunnelMode, 6, 3, "NoOfSandPatches", 60, "shown", ""},
    {M::TunnelMode, 7, 7, "NoOfSandPatches", 60, "shown", "+WaterTank +waterObject"},
    {M::TunnelMode, 8, 6, "NoOfSandPatches", 60, "shown", "+charcoal"},
    {M::TunnelMode, 9, 3, "NoOfSandPatches", 60, "shown", ""},
    {M::TunnelMode, 10, 0, "NoOfSandPatches", 60, "shown",
     "-FrontCleaner +Painter +Painter_Collider"},
    {M::TunnelMode, 11, 7, "", 0, "", ""},

    {M::HouseMode, 1, 0, "", 0, "", "arrow trailerBack"},
    {M::HouseMode, 2, 2, "", 0, "", "arrow +Cleaner"},
    {M::HouseMode, 3, 1, "NoOfRoadPatches", 20, "shown", "drill"},
    {M::HouseMode, 4, 0, "RocksNeedToClear", 16, "shown", "+FrontCleaner"},
    {M::HouseMode, 5, 1, "RocksNeedToClear", 16, "shown", "bucket fixed"},
    {M::HouseMode, 6, 5, "", 0, "", "+StoneObject arrow"},
    {M::HouseMode, 7, 0, "NoOfSandPatches", 43, "shown",
     "-FrontCleaner +Painter +Painter_Collider_small -Painter_Collider"},
    {M::HouseMode, 8, 8, "", 0, "", "forklift arrow"},
    {M::HouseMode, 9, 2, "", 0, "", "arrow +Bricks"},
    {M::HouseMode, 10, 9, "", 0, "", "crane hide9"},
    {M::HouseMode, 11, 7, "", 0, "", "+CementTank arrow"},
    {M::HouseMode, 12, 7, "NoOfSandPatches", 42, "shown", "+CementTank arrow"},
    {M::HouseMode, 13, 9, "", 0, "", "crane hide9"},
    {M::HouseMode, 14, 2, "", 0, "", "arrow +HousePillars"},
    {M::HouseMode, 15, 9, "", 0, "", "crane arrow"},
    {M::HouseMode, 16, 9, "", 0, "", "crane arrow"},

    {M::BridgeMode, 1, 8, "", 0, "", "forklift arrow"},
    {M::BridgeMode, 2, 2, "", 0, "", "arrow +BridgePillars"},
    {M::BridgeMode, 3, 9, "", 0, "", "crane arrow"},
    {M::BridgeMode, 4, 8, "", 0, "", "forklift arrow"},
    {M::BridgeMode, 5, 2, "", 0, "", "arrow +BridgeSlabs"},
    {M::BridgeMode, 6, 9, "", 0, "", "crane arrow"},
    {M::BridgeMode, 7, 9, "", 0, "", "crane arrow"},
    {M::BridgeMode, 8, 6, "NoOfSandPatches", 60, "shown", "+charcoal"},
    {M::BridgeMode, 9, 3, "NoOfSandPatches", 60, "shown", ""},
    {M::BridgeMode, 10, 0, "NoOfSandPatches", 60, "shown",
     "-FrontCleaner +Painter +Painter_Collider"},

    {M::RailwayTrack, 1, 0, "NoOfSandPatches", 43, "shown",
     "-FrontCleaner +Painter +Painter_Collider_small -Painter_Collider"},
    {M::RailwayTrack, 2, 3, "NoOfSandPatches", 28, "shown", ""},
    {M::RailwayTrack, 3, 1, "RocksNeedToClear", 16, "shown", "bucket fixed"},
    {M::RailwayTrack, 4, 5, "", 0, "", "+SandObject arrow"},
    {M::RailwayTrack, 5, 5, "NoOfSandPatches", 28, "shown", "+SandObject arrow"},
    {M::RailwayTrack, 6, 7, "NoOfSandPatches", 28, "shown", "+WaterTank +waterObject"},
    {M::RailwayTrack, 7, 1, "RocksNeedToClear", 16, "shown", "bucket fixed"},
    {M::RailwayTrack, 8, 5, "", 0, "", "+StoneObject arrow"},
    {M::RailwayTrack, 9, 6, "NoOfSandPatches", 28, "shown", "+charcoal"},
    {M::RailwayTrack, 10, 3, "NoOfSandPatches", 28, "shown", ""},
    {M::RailwayTrack, 11, 8, "", 0, "", "forklift arrow"},
    {M::RailwayTrack, 12, 9, "", 0, "", "crane arrow"},

    {M::SnowMode, 1, 0, "", 0, "", "logLevelOne"},
    {M::SnowMode, 2, 2, "", 0, "", ""},
    {M::SnowMode, 3, 0, "RocksNeedToClear", 10, "shown", ""},
    {M::SnowMode, 4, 0, "", 0, "", ""},
    {M::SnowMode, 5, 2, "", 0, "", ""},
    {M::SnowMode, 6, 0, "", 0, "", ""},
    {M::SnowMode, 7, 5, "", 0, "", ""},
    {M::SnowMode, 8, 2, "", 0, "", ""},
    {M::SnowMode, 9, 5, "", 0, "", ""},
    {M::SnowMode, 10, 1, "", 0, "", ""},
    {M::SnowMode, 11, 2, "", 0, "", ""},
    {M::SnowMode, 12, 1, "", 0, "", "bucketIdle hide1"},
    {M::SnowMode, 13, 5, "", 0, "", ""},
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << "mode " << static_cast<int>(row.mode) << " level " << row.level;
}

// The steps of a row in a form the checks can ask. The defaults mean "nothing happens", so each
// step only has to set its own field.
struct Expected {
    std::vector<std::string> on, off;
    std::string tool;  // "", "drill", "bucket", "bucketIdle"
    // The flag fixed stands for two effects on the level's vehicle: its rigid body becomes
    // kinematic and its controls object is hidden.
    bool fixed = false, arrow = false, forklift = false, crane = false, trailerBack = false;
    bool logLevelOne = false;
    // -1 matches no vehicle, as the checks count from 0 to 9.
    int hidden = -1;
};

Expected parse(const char* steps) {
    Expected e;
    std::istringstream in(steps);
    // Reading with >> splits at spaces and never gives an empty word, so s[0] below is valid. An
    // empty steps string gives no words and leaves the defaults.
    for (std::string s; in >> s;) {
        // For example, "-FrontCleaner +Painter" puts FrontCleaner in off and Painter in on, and
        // "hide9" sets hidden to 9, read from the text after its four letters. A word that fits no
        // branch fails the test, so a typing error in the table can't pass as a step that was left
        // out.
        if (s[0] == '+')
            e.on.push_back(s.substr(1));
        else if (s[0] == '-')
            e.off.push_back(s.substr(1));
        else if (s == "drill" || s == "bucket" || s == "bucketIdle")
            e.tool = s;
        else if (s.rfind("hide", 0) == 0)
            e.hidden = std::stoi(s.substr(4));
        else if (s == "fixed")
            e.fixed = true;
        else if (s == "arrow")
            e.arrow = true;
        else if (s == "forklift")
            e.forklift = true;
        else if (s == "crane")
            e.crane = true;
        else if (s == "trailerBack")
            e.trailerBack = true;
        else if (s == "logLevelOne")
            e.logLevelOne = true;
        else
            ADD_FAILURE() << "unknown step " << s;
    }
    return e;
}

// Compares whole names, which matters because Painter is also the start of Painter_Collider and
// Painter_Collider_small.
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void runSetUp(Trov_GameController& c, LevelMode mode, int level) {
    // Each mode has its own function in the controller; the level number is passed on unchanged.
    switch (mode) {
        case M::RoadMode:
            return c.RoadLevelSpawner(level);
        case M::TunnelMode:
            return c.TunnelLevelSpawner(level);
        case M::HouseMode:
            return c.HouseLevelSpawner(level);
        case M::BridgeMode:
            return c.BridgeLevelSpawner(level);
        case M::RailwayTrack:
            return c.RailwayTrackLevelSpawner(level);
        case M::SnowMode:
            return c.SnowModeLevelSpawner(level);
    }
}

// Everything the set-ups may touch, all on or all off; counters at -1, bar hidden at 0.7.
void prepare(SetUpRun& run, bool on) {
    for (int v = 0; v < 10; ++v) {
        for (const std::string& name : switchedAttachments())
            run.part(v, name).setActive(on);
        // The arrow is handled apart from the list above, because it is not one of the switched
        // attachments and is expected by a rule of its own.
        run.part(v, "TargetArrow").setActive(on);
        run.vehicle(v).getComponent<Excavator_Controller>()->setEnabled(on);
        run.vehicle(v).getComponent<ForkLift_Controller>()->setEnabled(on);
        run.vehicle(v).getComponent<Crane_Controller>()->setEnabled(on);
        run.vehicle(v).getComponent<sc::RigidBody>()->isKinematic = on;
        run.controls(v).setActive(on);
    }
    GameManager& g = GameManager::Instance();
    // No row puts vehicle 4 in control, so a set-up that forgets to store its vehicle is noticed
    // in each row.
    g.CurrentPlayer = 4;
    // No row has a negative total, so -1 can only mean that the counter was left alone.
    g.NoOfRoadPatches = g.NoOfSandPatches = g.dividerBar = -1;
    g.RocksNeedToClear = -1;
    // False even in the "all on" pass, because the flag is expected to be true after a forklift
    // level and false after the others.
    g.ForkLevel = false;
    run.progress().setActive(false);
    // Neither empty nor full, so a bar that was reset to 0 can be told from one that was not
    // touched.
    run.bar().setFillAmount(0.7f);
}

// The tweens of an object, landed on their end values.
int landTweens(SetUpRun& run, sc::SceneObject& obj) {
    // The returned count is used as well: it tells the caller how many tweens the set-up had
    // started on the object.
    return run.engine().module<sc::Tweens>().killAll(obj, true);
}

bool rotatedTo(const sc::SceneObject& obj, sc::Vector3 euler) {
    // A quaternion and its negative are the same rotation, hence the absolute value. For unit
    // quaternions the dot product is the cosine of half the angle between them, so 0.9999 allows a
    // difference of about 1.6 degrees.
    return std::abs(sc::Quaternion::dot(obj.transform().localRotation(),
                                        sc::Quaternion::euler(euler))) > 0.9999f;
}

void checkRow(const Row& row, bool initiallyOn) {
    // Adds the pass, mode and level to each failure message below, since both passes run inside
    // the same test.
    SCOPED_TRACE(std::string(initiallyOn ? "all on, " : "all off, ") + "mode " +
                 std::to_string(static_cast<int>(row.mode)) + " level " +
                 std::to_string(row.level));
    SetUpRun run;
    ASSERT_TRUE(run.loaded);
    // Needs the loaded scene and has to come before the set-up, as the expected values below are
    // worked out from this starting state.
    prepare(run, initiallyOn);
    const Expected e = parse(row.steps);
    runSetUp(run.controller(), row.mode, row.level);

    const GameManager& g = GameManager::Instance();
    EXPECT_EQ(g.CurrentPlayer, row.vehicle);
    const std::string counter = row.counter;
    const float value = static_cast<float>(row.value);
    // For Road level 1, NoOfRoadPatches must be 20, the other two counters -1 and dividerBar 20.
    // For Road level 4, which names no counter, all four must still be -1.
    EXPECT_EQ(g.NoOfRoadPatches, counter == "NoOfRoadPatches" ? value : -1);
    EXPECT_EQ(g.NoOfSandPatches, counter == "NoOfSandPatches" ? value : -1);
    EXPECT_EQ(g.RocksNeedToClear, counter == "RocksNeedToClear" ? row.value : -1);
    EXPECT_EQ(g.dividerBar, counter.empty() ? -1 : value);

    const std::string bar = row.bar;
    // The panel was hidden beforehand, so it is active only if the set-up showed it. The fill is
    // then 0 for "shown" and "reset", and still 0.7 for a row that leaves the bar alone.
    EXPECT_EQ(run.progress().activeSelf(), bar == "shown");
    EXPECT_FLOAT_EQ(run.bar().fillAmount, bar.empty() ? 0.7f : 0.0f);

    for (int v = 0; v < 10; ++v) {
        SCOPED_TRACE("vehicle " + std::to_string(v));
        // Steps apply to the level's own vehicle; the other nine are checked for having kept their
        // state.
        const bool mine = v == row.vehicle;
        for (const std::string& name : switchedAttachments()) {
            // Starts from the state before the set-up and changes only what the row names. In Road
            // level 10 with everything on, FrontCleaner must go off on vehicle 0 but stay on on
            // vehicle 1.
            bool want = initiallyOn;
            if (mine && contains(e.on, name)) want = true;
            if (mine && contains(e.off, name)) want = false;
            EXPECT_EQ(run.part(v, name).activeSelf(), want) << name;
        }
        // No row switches an arrow off, so one that was on stays on for each vehicle, whether or
        // not the level uses it.
        EXPECT_EQ(run.part(v, "TargetArrow").activeSelf(), initiallyOn || (mine && e.arrow));

        sc::SceneObject& vehicle = run.vehicle(v);
        auto* excavator = vehicle.getComponent<Excavator_Controller>();
        // Choosing the drill or bucket also enables the excavator controller, while bucketIdle
        // disables it. The first shows in the "all off" pass, the second in the "all on" pass.
        bool excavatorOn = initiallyOn;
        if (mine && (e.tool == "drill" || e.tool == "bucket")) excavatorOn = true;
        if (mine && e.tool == "bucketIdle") excavatorOn = false;
        EXPECT_EQ(excavator->enabled(), excavatorOn);
        // The object expected in the tool slot: none for other vehicles or rows without a tool,
        // Driller for the drill, and ex_bucket for both bucket and bucketIdle.
        const char* tool = !mine || e.tool.empty() ? nullptr
                           : e.tool == "drill"     ? "Driller"
                                                   : "ex_bucket";
        if (tool) {
            EXPECT_EQ(excavator->Bucket.get(), &run.part(v, tool));
        } else {
            // The vehicle prefab leaves this slot empty, so anything in it would come from a
            // set-up that chose a tool it should not have.
            EXPECT_FALSE(excavator->Bucket);
        }
        EXPECT_EQ(vehicle.getComponent<ForkLift_Controller>()->enabled(),
                  initiallyOn || (mine && e.forklift));
        EXPECT_EQ(vehicle.getComponent<Crane_Controller>()->enabled(),
                  initiallyOn || (mine && e.crane));
        EXPECT_EQ(vehicle.getComponent<sc::RigidBody>()->isKinematic,
                  initiallyOn || (mine && e.fixed));
        // Controls are only ever hidden, so in the "all off" pass they stay off for all ten. The
        // hide<N> step is compared with v directly, because it names its vehicle by number instead
        // of meaning the level's own.
        EXPECT_EQ(run.controls(v).activeSelf(), initiallyOn && !(mine && e.fixed) && e.hidden != v);
    }
    EXPECT_EQ(g.ForkLevel, e.forklift);
    ArrowLookAt* arrow = run.controller().arrowIndicator.get();
    // The controller must hold the ArrowLookAt of the level's own vehicle. Without an arrow step
    // the field stays null, as each check loads a new scene.
    EXPECT_EQ(arrow,
              e.arrow ? run.part(row.vehicle, "TargetArrow").getComponent<ArrowLookAt>() : nullptr);

    // The trailer truck's side opens for the forklift; its ramp for House level 1.
    sc::SceneObject& side = run.part(2, "TrailerSide1");
    sc::SceneObject& ramp = run.part(2, "BackSlope");
    // No frame has run since the set-up, so a new tween is still waiting. The count must be
    // exactly 1 where the part moves and 0 elsewhere. Landing the tweens here also puts the parts
    // at their end angles, which the two rotation checks below rely on.
    EXPECT_EQ(landTweens(run, side), e.forklift ? 1 : 0);
    EXPECT_EQ(landTweens(run, ramp), e.trailerBack ? 1 : 0);
    // Written as "not expected, or rotated": the angle matters only for levels that open this
    // part, and the counts above cover the others.
    EXPECT_TRUE(!e.forklift || rotatedTo(side, {0, 0, -170}));
    EXPECT_TRUE(!e.trailerBack || rotatedTo(ramp, {-113, 0, 0}));

    EXPECT_EQ(run.log().contains(sc::LogLevel::Info, "lEVEL oNE"), e.logLevelOne);
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
    // A level without a set-up logs a warning, so this also shows that each row of the table
    // reached a real one.
    EXPECT_EQ(run.log().count(sc::LogLevel::Warning), 0);
}

class ModeSetUpRow : public ::testing::TestWithParam<Row> {};

TEST_P(ModeSetUpRow, SwitchesExactlyWhatTheLevelNeeds) {
    // The "all off" pass shows what gets switched on, the "all on" pass what gets switched off.
    // Each loads its own scene, so nothing carries over from the first to the second.
    checkRow(GetParam(), false);
    checkRow(GetParam(), true);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    // Indexed by the number of the mode, so the order has to follow LevelMode, with an empty entry
    // at 0. House level 7 becomes "House7"; mode and level together keep the names unique, which
    // GoogleTest requires.
    static const char* modes[] = {"", "Road", "Tunnel", "House", "Bridge", "Railway", "Snow"};
    return std::string(modes[static_cast<int>(info.param.mode)]) + std::to_string(info.param.level);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ModeSetUpRow, ::testing::ValuesIn(kRows), rowName);

}  // namespace
}  // namespace sitecrew::testing
