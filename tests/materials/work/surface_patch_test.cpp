// The surface-patch triggers: what each does to a patch it meets, how it counts it off, and
// what happens with a patch that is set up wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "machines/object_rotator.h"
#include "materials/dissolve_sphere.h"
#include "materials/dump_truck_container_colission.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/physics/rigid_body.h"
#include "platform/sound/audio_source.h"
#include "work_fixture.h"

namespace sitecrew::testing {
namespace {

// Machines are built at kAway, clear of the patches, so that the contact comes from the test's own
// move and not from loading the scene.
constexpr sc::Vector3 kAway{-20, 0, 0};
constexpr sc::Vector3 kOnPatch{0, 0, 0};

// The material name matters only to tell layers apart, as with the charcoal layer that lies over a
// sand patch.
Json renderer(const char* material = "Patch") {
    return {{"type", "MeshRenderer"}, {"materialName", material}};
}

// A patch's look: a DissolveSphere beside its renderer.
Json look() {
    // Keep this order: patchCases() reaches the DissolveSphere as component 1 to give it its
    // charcoal renderer.
    return Json::array({renderer(), {{"type", "DissolveSphere"}}});
}

// The machine: a kinematic body carrying the trigger component (on a spinning rotor for the
// drill).
Json machine(const std::string& trigger, Json fields = Json::object(), float rotorSpeed = 90) {
    // The type is set after the fields are copied, so a "type" among the fields cannot replace the
    // trigger. `rotorSpeed` is used for the drill alone.
    Json c = fields;
    c["type"] = trigger;
    if (trigger == "DrillerCollider") {
        // The drill head sits on a child and the rotor on its parent, because DrillerCollider
        // looks for an ObjectRotator on the parent. The body is on the parent too, so moving
        // "Machine" carries the bit along.
        Json bit = object("Bit", {box(true), c});
        return object("Machine",
                      {kinematicBody(), {{"type", "ObjectRotator"}, {"RotarSpeed", rotorSpeed}}},
                      kAway, Json::array({bit}));
    }
    return object("Machine", {kinematicBody(), box(true), c}, kAway);
}

// Writes straight to the renderer, so tests that need a starting amount call this after the first
// frame, when nothing done at start-up can overwrite it. The path must lead to an object with a
// MeshRenderer.
void setDissolve(WorkSite& site, std::string_view path, float amount) {
    site.get<sc::MeshRenderer>(path).setFloat(DissolveSphere::kDissolveAmount, amount);
}
float dissolveOf(WorkSite& site, std::string_view path) {
    return site.get<sc::MeshRenderer>(path).getFloat(DissolveSphere::kDissolveAmount);
}

enum class Counter { Sand, Road };

// A renderer of the patch whose "_DissolveAmount" starts at `start` and ends at `after`.
struct Fade {
    const char* path;
    float start, after;
};

// One row of the table test. An empty `fades` means that no renderer is checked, and a null
// `hiddenAfter` that both the patch and its cover, if it has one, must still be active.
struct PatchCase {
    const char* name;
    const char* trigger;
    Json patch;  // the object "Patch"; its tagged collider on it or on its child
    Counter counter;
    std::vector<Fade> fades;
    const char* hiddenAfter;  // the object inactive 1.6 s after the hit, if any
    bool colliderAfter;       // the patch's collider
};

// The collider is added after the look, so the DissolveSphere keeps index 1 in the component list.
Json sandPatch(const char* tag) {
    Json components = look();
    components.push_back(box());
    return tagged(object("Patch", components), tag);
}

// The Breaker is placed disabled because it shatters its object on the first frame after it is
// enabled; the drill does the enabling.
Json roadPatch(const std::string& name, sc::Vector3 at) {
    return tagged(object(name, {box(), {{"type", "Breaker"}, {"enabled", false}}}, at),
                  "RoadPatch");
}

// A house: a collider on the root, two falling pieces below it.
Json house(const std::string& name, sc::Vector3 at) {
    // The pieces start kinematic and 3 above the root, so they hang in place until a hit lets them
    // fall.
    Json pieces = Json::array();
    for (const char* piece : {"Wall", "Roof"})
        pieces.push_back(object(piece, {kinematicBody()}, {0, 3, 0}));
    return tagged(object(name, {box()}, at, pieces), "House");
}

std::vector<PatchCase> patchCases() {
    // The tag and the collider are on the child "Spot" and the look is on its parent, so the
    // painter has to search upwards from the collider it touched to find the DissolveSphere.
    Json painterSand = tagged(object("Patch", look()), "Untagged");
    painterSand["children"] = Json::array({tagged(object("Spot", {box()}), "SandPatch")});
    Json houseDig =
        tagged(object("Patch", {box(), renderer(), {{"type", "DissolveSphere"}}}), "HouseDigPatch");
    // Order matters here: the painter hides the second child, so "Marker" has to come before
    // "Cover".
    houseDig["children"] =
        Json::array({object("Marker"), object("Cover", {{{"type", "MeshRenderer"}}})});
    // Two renderers take part: the sand fades out while the "Charcoal" child fades in. Component 1
    // is the DissolveSphere that look() placed there, and it is given the charcoal renderer by
    // path.
    Json charcoalPatch = sandPatch("SandPatch");
    charcoalPatch["components"][1]["charcoal"] = {{"path", "Patch/Charcoal"},
                                                  {"component", "MeshRenderer"}};
    charcoalPatch["children"] = Json::array({object("Charcoal", {renderer("Charcoal")})});
    // An amount of 1 means fully dissolved and 0 fully visible, so `out` makes a surface vanish
    // and `in` makes one appear.
    const Fade out{"Patch", 0, 1}, in{"Patch", 1, 0};
    // clang-format off
    return {
        // name, trigger, patch, counter, fades, hidden after, collider after
        {"roller flattens sand", "RollerCollider", sandPatch("SandPatch"), Counter::Sand,
         {out}, "Patch", false},
        {"painter dissolves sand, look above the collider", "PainterCollider", painterSand,
         Counter::Sand, {out}, "Patch", false},
        {"painter makes a house dig patch appear", "PainterCollider", houseDig, Counter::Sand,
         {in}, "Patch/Cover", false},
        {"cement shows on sand", "CementTruckCollider", sandPatch("SandPatch"), Counter::Sand,
         {in}, nullptr, false},
        {"cement dissolves wet sand", "CementTruckCollider", sandPatch("WetSand"), Counter::Sand,
         {out}, "Patch", false},
        {"charcoal covers sand", "CharcoalTruckCollider", charcoalPatch, Counter::Sand,
         {out, {"Patch/Charcoal", 1, 0}}, nullptr, false},
        {"dump truck fills a hole", "DumpTruckContainerColission", sandPatch("SandPatch"),
         Counter::Sand, {in}, nullptr, true},
        // The Breaker replaces the shattered patch with its pieces.
        {"drill breaks a road patch", "DrillerCollider", roadPatch("Patch", kOnPatch),
         Counter::Road, {}, "Patch", false},
        {"drill knocks a house down", "DrillerCollider", house("Patch", kOnPatch), Counter::Road,
         {}, nullptr, false},
    };
    // clang-format on
}

// Each trigger, at each starting count: its counter drops by one (the other stays), the bar
// heads for 1 - counter / dividerBar, the task is reported on the hit that reaches 0 or less
// (and again below 0), and the patch's look and collider end as that machine leaves them.
TEST(SurfacePatch, EachTriggerCountsItsPatchAndMovesTheBar) {
    for (const PatchCase& c : patchCases()) {
        // With dividerBar at 4, starts of 3, 1 and 0 leave 2, 0 and -1. The bar then ends at 1 -
        // 2/4 = 0.5, at 1, and at 1.25 clamped to 1, and the task is reported in the last two
        // cases only.
        for (float start : {3.0f, 1.0f, 0.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", counter " + std::to_string(start));
            // A new site for each combination, so no counter, report or dissolved patch carries
            // over from the row before.
            WorkSite site({machine(c.trigger), c.patch});
            ASSERT_TRUE(site.ready);
            GameManager& game = site.game();
            // Both are references into the game manager, so the later checks read the live values.
            // The test never writes to `other`, which must still be 0 at the end.
            float& counter =
                c.counter == Counter::Road ? game.NoOfRoadPatches : game.NoOfSandPatches;
            const float& other =
                c.counter == Counter::Road ? game.NoOfSandPatches : game.NoOfRoadPatches;
            counter = start;
            game.dividerBar = 4;
            site.run.frames(1);
            for (const Fade& f : c.fades)
                setDissolve(site, f.path, f.start);

            // The count and the report are checked straight after the move, before the 1.6 s wait,
            // so a trigger that counted only when its fade finished would fail here.
            site.moveTo("Machine", kOnPatch);
            const float left = start - 1;
            EXPECT_FLOAT_EQ(counter, left);
            EXPECT_EQ(site.tasksReported(), left <= 0 ? 1 : 0);  // on the hit, not the tween

            // Long enough for the fades and the bar to reach their ends, which is why the exact
            // final values can be compared.
            site.run.seconds(1.6);
            EXPECT_FLOAT_EQ(site.bar(), std::min(1.0f, 1 - left / 4));  // the image clamps
            for (const Fade& f : c.fades)
                EXPECT_FLOAT_EQ(dissolveOf(site, f.path), f.after) << f.path;
            for (const char* path : {"Patch", "Patch/Cover"}) {
                const bool hidden = c.hiddenAfter && std::string(c.hiddenAfter) == path;
                // Only the house dig row has a "Patch/Cover"; for the other rows the lookup finds
                // nothing and the check is skipped.
                if (sc::SceneObject* o = site.run.find(path)) {
                    EXPECT_EQ(o->activeSelf(), !hidden) << path;
                }
            }
            // In several rows the patch is inactive by now, and in one the collider is on a child,
            // so the search has to cover inactive objects and children alike.
            sc::Collider* collider = site.find("Patch").getComponentInChildren<sc::Collider>(true);
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->enabled(), c.colliderAfter);
            EXPECT_EQ(site.tasksReported(), left <= 0 ? 1 : 0);
            EXPECT_FLOAT_EQ(other, 0);
        }
    }
}

TEST(SurfacePatch, PaintingAHouseDigPatchHidesItsSecondChild) {
    Json houseDig =
        tagged(object("Patch", {box(), renderer(), {{"type", "DissolveSphere"}}}), "HouseDigPatch");
    houseDig["children"] = Json::array({object("Marker"), object("Cover")});
    WorkSite site({machine("PainterCollider"), houseDig});
    ASSERT_TRUE(site.ready);
    site.game().NoOfSandPatches = 2;
    site.game().dividerBar = 2;
    // Checked right after the move, with no wait for the fade: the cover goes at the hit. It has
    // no renderer here, so hiding it does not depend on one.
    site.moveTo("Machine", kOnPatch);
    EXPECT_TRUE(site.find("Patch/Marker").activeSelf());
    EXPECT_FALSE(site.find("Patch/Cover").activeSelf());
    EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 1);
}

TEST(SurfacePatch, ARollerPassingAgainOverAFlattenedPatchDoesNothing) {
    WorkSite site({machine("RollerCollider"), sandPatch("SandPatch")});
    ASSERT_TRUE(site.ready);
    site.game().NoOfSandPatches = 5;
    site.game().dividerBar = 5;
    site.moveTo("Machine", kOnPatch);
    // The machine leaves and comes back twice, once straight after the hit and once after 2
    // seconds. Three entries in all must take the count from 5 to 4 only.
    site.moveTo("Machine", kAway);
    site.moveTo("Machine", kOnPatch);
    site.run.seconds(2);
    site.moveTo("Machine", kAway);
    site.moveTo("Machine", kOnPatch);
    EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 4);
}

// The drill --------------------------------------------------------------------------------

TEST(Drill, WorksOnlyWhileTheRotorSpinsAndBreaksAPatchAlreadyInside) {
    // The rotor starts at speed 0. The machine then rests on the patch for a full second, and
    // neither the count nor the patch's collider may change.
    WorkSite site({machine("DrillerCollider", Json::object(), 0), roadPatch("Patch", kOnPatch)});
    ASSERT_TRUE(site.ready);
    site.game().NoOfRoadPatches = 2;
    site.game().dividerBar = 2;
    site.moveTo("Machine", kOnPatch, 1);
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 2);
    EXPECT_TRUE(site.colliderOn("Patch"));

    // The rotor belongs to the machine and not to the bit. Changing its speed from here leaves the
    // bit where it is, inside the patch.
    auto& rotor = site.get<ObjectRotator>("Machine");
    rotor.RotarSpeed = -30;  // turning backwards does not drill either
    site.run.seconds(0.5);
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 2);

    // The bit entered the patch long before this, so no new entry happens: the drill must keep
    // testing the rotor for as long as the contact lasts.
    rotor.RotarSpeed = 120;
    site.run.seconds(0.05);
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 1);
    EXPECT_TRUE(site.get<sc::AudioSource>("RoadBreakSound").isPlaying());
    site.run.seconds(1.6);
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 1);  // once, though it stays inside
    // One of two patches is left, so the bar stands at 1 - 1/2.
    EXPECT_FLOAT_EQ(site.bar(), 0.5f);
}

TEST(Drill, BreakingARoadPatchEnablesItsBreakerAndDisablesItsCollider) {
    WorkSite site({machine("DrillerCollider"), roadPatch("Patch", {5, 0, 0})});
    ASSERT_TRUE(site.ready);
    site.game().NoOfRoadPatches = 3;
    site.game().dividerBar = 3;
    site.run.frames(1);
    sc::SceneObject& patch = site.find("Patch");
    // Both components are fetched before the hit, so the checks after it look at the same two
    // objects as they change.
    sc::Component* breaker = patch.getComponent("Breaker");
    sc::Collider* collider = patch.getComponent<sc::Collider>();
    ASSERT_TRUE(breaker && collider);
    EXPECT_FALSE(breaker->enabled());
    site.moveTo("Machine", {5, 0, 0}, 0.05);
    EXPECT_TRUE(breaker->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 2);
}

// Houses count on the road-patch counter: 3 houses and 2 road patches complete a count of 5,
// once, on the last one.
TEST(Drill, HousesAndRoadPatchesShareOneCounter) {
    std::vector<Json> objects = {machine("DrillerCollider")};
    // The spots are 10 apart and alternate between houses and road patches, so each move meets one
    // target and both kinds take their turn at the shared counter.
    const sc::Vector3 spots[] = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}};
    objects.push_back(house("House1", spots[0]));
    objects.push_back(roadPatch("Road1", spots[1]));
    objects.push_back(house("House2", spots[2]));
    objects.push_back(roadPatch("Road2", spots[3]));
    objects.push_back(house("House3", spots[4]));
    WorkSite site(objects);
    ASSERT_TRUE(site.ready);
    site.game().NoOfRoadPatches = 5;
    site.game().dividerBar = 5;
    for (int i = 0; i < 5; ++i) {
        // Checked before each move, the fifth included, so a report at any hit but the last would
        // fail.
        EXPECT_EQ(site.tasksReported(), 0) << "before patch " << i;
        site.moveTo("Machine", spots[i]);
    }
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 0);
    EXPECT_EQ(site.tasksReported(), 1);
    EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 0);

    // The house's pieces fall, and are gone 5 s after the hit.
    EXPECT_FALSE(site.get<sc::RigidBody>("House3/Wall").isKinematic);
    EXPECT_TRUE(site.get<sc::AudioSource>("HouseBreakSound").isPlaying());
    // The two waits bracket the 5 seconds: the roof must still exist after 4.5 and be gone after
    // 5.1. The short time spent in the last move is added to both.
    site.run.seconds(4.5);
    EXPECT_NE(site.run.find("House3/Roof"), nullptr);
    site.run.seconds(0.6);
    EXPECT_EQ(site.run.find("House3/Roof"), nullptr);
    EXPECT_NE(site.run.find("House3"), nullptr);  // the root carries no body
}

// The dump truck -----------------------------------------------------------------------------

Json dumpTruck() {
    // The heap is a child that the container finds through its id, "heap". Setting the children
    // afterwards is fine because this trigger sits on the machine itself, with no bit below it to
    // overwrite.
    Json heap = object("Heap");
    heap["id"] = "heap";
    Json truck = machine("DumpTruckContainerColission", {{"SandObject", {{"ref", "heap"}}}});
    truck["children"] = Json::array({heap});
    return truck;
}

// Only the height is read, as the measure of how much sand is left.
float heapOf(WorkSite& site) {
    return site.find("Machine/Heap").transform().localScale().y;
}

TEST(DumpTruck, FillsEachHoleOnceAndShrinksItsHeapByTheShareLeft) {
    std::vector<Json> objects = {dumpTruck()};
    for (int i = 0; i < 3; ++i) {
        Json p = sandPatch("SandPatch");
        p["name"] = "Hole" + std::to_string(i);
        // The holes lie at x 10, 20 and 30, and the machine starts at -20, so the test decides
        // when each one is filled.
        p["transform"]["position"] = {10.0 * (i + 1), 0, 0};
        objects.push_back(p);
    }
    WorkSite site(objects);
    ASSERT_TRUE(site.ready);
    site.game().NoOfSandPatches = 4;  // one hole more than the scene has
    site.game().dividerBar = 4;
    // After the first frame the holes are set to fully dissolved, so filling one has something to
    // make appear.
    site.run.frames(1);
    for (int i = 0; i < 3; ++i)
        setDissolve(site, "Hole" + std::to_string(i), 1);
    auto& container = site.get<DumpTruckContainerColission>("Machine");

    // The hole is counted before the heap shrinks: the counter goes from 4 to 3 and the share is
    // 1/3 of the heap, not 1/4, leaving about 0.667. The 0.6 s lets the heap's scale catch up with
    // ObjectValue.
    site.moveTo("Machine", {10, 0, 0}, 0.6);
    EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 3);
    EXPECT_FLOAT_EQ(container.ObjectValue, 1 - 1.0f / 3);
    EXPECT_FLOAT_EQ(heapOf(site), container.ObjectValue);

    // Back over the filled hole: not counted, but the heap shrinks and the bar is re-tweened.
    site.run.seconds(1.5);  // the hole has appeared
    // The hole's collider stays on after filling, so leaving and returning makes a new contact.
    // The counter is still 3, so another third goes and the heap is left at 0.667 x 0.667, about
    // 0.444.
    site.moveTo("Machine", kAway);
    site.moveTo("Machine", {10, 0, 0}, 0.6);
    EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 3);
    EXPECT_FLOAT_EQ(container.ObjectValue, (1 - 1.0f / 3) * (1 - 1.0f / 3));
    EXPECT_TRUE(site.colliderOn("Hole0"));

    // Two new holes bring the counter from 3 to 1, and the bar to 1 - 1/4 = 0.75. The spare count
    // keeps it above zero, so no task is reported.
    site.moveTo("Machine", {20, 0, 0});
    site.moveTo("Machine", {30, 0, 0}, 1.6);
    EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 1);
    EXPECT_FLOAT_EQ(site.bar(), 0.75f);
    EXPECT_EQ(site.tasksReported(), 0);
}

// With the counter at 1 the share is the whole heap: it stays at the floor from then on, and at
// zero each pass reports the task again.
TEST(DumpTruck, HeapNeverBelowTheFloorAndZeroReportsOnEveryPass) {
    WorkSite site({dumpTruck(), sandPatch("SandPatch")});
    ASSERT_TRUE(site.ready);
    site.game().NoOfSandPatches = 1;
    site.game().dividerBar = 2;
    site.run.frames(1);
    setDissolve(site, "Patch", 1);
    auto& container = site.get<DumpTruckContainerColission>("Machine");
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        // The first pass brings the counter to 0. Later ones find the hole already filled and
        // leave the counter there, yet each adds a report, so the number of reports equals the
        // number of passes.
        site.moveTo("Machine", kOnPatch, 0.6);
        EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 0);
        EXPECT_FLOAT_EQ(container.ObjectValue, DumpTruckContainerColission::kMinHeap);
        EXPECT_NEAR(heapOf(site), DumpTruckContainerColission::kMinHeap, 1e-6);
        EXPECT_EQ(site.tasksReported(), pass);
        // Each pass has to end away from the hole, or the next move would make no new contact.
        site.moveTo("Machine", kAway);
    }
    // Called from a scene event: a small heap's share would take it below the floor, and a
    // negative counter would grow it.
    for (float left : {2.0f, -3.0f}) {
        // With 2 left, half of 0.015 would go, leaving 0.0075. With -3 left, the factor 1 + 1/3
        // would raise it to 0.02. Both must end exactly at the floor.
        container.ObjectValue = 0.015f;
        site.game().NoOfSandPatches = left;
        container.DeScaleSandObject();
        EXPECT_FLOAT_EQ(container.ObjectValue, DumpTruckContainerColission::kMinHeap) << left;
    }
}

TEST(DumpTruck, ScalePatchFlattensTheGivenPatch) {
    WorkSite site({dumpTruck(), object("Mound")});
    ASSERT_TRUE(site.ready);
    auto& container = site.get<DumpTruckContainerColission>("Machine");
    // The patch is handed over directly, with no contact, so the mound needs no collider or tag.
    // Its height goes to a quarter within the 1.1 s while its width stays as it was.
    container.ScalePatch(site.find("Mound").handle());
    site.run.seconds(1.1);
    EXPECT_FLOAT_EQ(site.find("Mound").transform().localScale().y, 0.25f);
    EXPECT_FLOAT_EQ(site.find("Mound").transform().localScale().x, 1);
}

// Working sounds -----------------------------------------------------------------------------

TEST(WorkingSound, PlaysInsideASandContainerWithoutRestartingAndStopsOnLeaving) {
    for (const char* trigger : {"RollerCollider", "CharcoalTruckCollider"}) {
        SCOPED_TRACE(trigger);
        // Both triggers take their sound through the same field, `rollerSound`, here pointing to a
        // looping source on a child of the machine.
        Json m =
            machine(trigger, {{"rollerSound", {{"ref", "engine"}, {"component", "AudioSource"}}}});
        Json sound =
            object("Engine", {{{"type", "AudioSource"}, {"clip", "Roll"}, {"loop", true}}});
        sound["id"] = "engine";
        m["children"] = Json::array({sound});
        // The yard spans x -2 to 2 and the inner container 0.5 to 1.5, wholly inside it. At x -1
        // the machine touches the yard alone, and at x 1 it touches both.
        Json yard = tagged(object("Yard", {box(false, {4, 4, 4})}, {0, 0, 0}), "SandContainer");
        Json inner = tagged(object("Inner", {box(false, {1, 1, 1})}, {1, 0, 0}), "SandContainer");
        WorkSite site({m, yard, inner});
        ASSERT_TRUE(site.ready);
        auto& engine = site.get<sc::AudioSource>("Machine/Engine");
        site.moveTo("Machine", {-1, 0, 0}, 0.5);
        ASSERT_TRUE(engine.isPlaying());
        // The playback position after half a second. If entering the second container restarted
        // the clip, the position would be back near 0.1 and fall below this.
        const float before = engine.time();
        site.moveTo("Machine", {1, 0, 0}, 0.1);  // into the second container while playing
        EXPECT_GT(engine.time(), before);
        site.moveTo("Machine", kAway);
        EXPECT_FALSE(engine.isPlaying());
    }
}

// Railway-track levels and fixed orientations --------------------------------------------------

TEST(TriggerShape, RailwayLevelsWidenTheTrucksAndShortenTheRoller) {
    struct Case {
        const char* trigger;
        Json fields;
        float railwayX;
    };
    // The cement truck takes its width from ColliderSizeXVal when that is set, here 5. Left unset,
    // both trucks widen to 3.5.
    const Case cases[] = {{"CementTruckCollider", {{"ColliderSizeXVal", 5.0}}, 5},
                          {"CementTruckCollider", Json::object(), 3.5f},
                          {"DumpTruckContainerColission", Json::object(), 3.5f}};
    for (LevelMode mode : {LevelMode::RailwayTrack, LevelMode::RoadMode}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.trigger) + " mode " + std::to_string(int(mode)));
            WorkSite site({machine(c.trigger, c.fields)});
            ASSERT_TRUE(site.ready);
            // The mode is chosen before the first frame runs, so it is in place when the triggers
            // shape their colliders. In RoadMode the width stays 1, which shows that the change
            // belongs to railway levels alone.
            site.game().SelectedMode = mode;
            site.run.frames(1);
            auto& b = site.get<sc::BoxCollider>("Machine");
            EXPECT_FLOAT_EQ(b.size->x, mode == LevelMode::RailwayTrack ? c.railwayX : 1);
            EXPECT_FLOAT_EQ(b.size->y, 1);
        }
        // Built by hand because machine() gives a box and the roller's shape is a capsule. Its
        // height of 4 is halved to 2 on railway levels only.
        Json roller =
            object("Machine", {kinematicBody(),
                               {{"type", "CapsuleCollider"}, {"isTrigger", true}, {"height", 4}},
                               {{"type", "RollerCollider"}}});
        WorkSite site({roller});
        ASSERT_TRUE(site.ready);
        site.game().SelectedMode = mode;
        site.run.frames(1);
        EXPECT_FLOAT_EQ(site.get<sc::CapsuleCollider>("Machine").height,
                        mode == LevelMode::RailwayTrack ? 2 : 4);
    }
}

TEST(TriggerShape, WorkingPartsKeepTheirWorldOrientation) {
    struct Case {
        const char* trigger;
        int level;
        sc::Vector3 euler;
        bool fixed;
    };
    const Case cases[] = {{"RollerCollider", 1, {90, 0, 0}, true},
                          {"PainterCollider", 1, {0, 90, 0}, true},
                          {"CementTruckCollider", 1, {90, 90, 0}, true},
                          {"DumpTruckContainerColission", 5, {0, 90, 0}, true},
                          {"DumpTruckContainerColission", 4, {0, 90, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " level " + std::to_string(c.level));
        // The body is turned 30 degrees about y, so a part that simply followed its parent would
        // miss the expected orientation.
        Json part = object("Part", {box(true), {{"type", c.trigger}}});
        Json body = object("Machine", {kinematicBody()}, kAway, Json::array({part}));
        body["transform"]["rotation"] = {0, 30, 0};
        WorkSite site({body});
        ASSERT_TRUE(site.ready);
        // The level matters only to the dump truck, which holds its orientation on level 5 but
        // follows its parent on level 4.
        site.game().CurrentLevel = c.level;
        site.run.frames(2);
        sc::Quaternion want = sc::Quaternion::euler(c.euler);
        sc::Quaternion got = site.find("Machine/Part").transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. Above
        // 0.9999 the two are within about 1.6 degrees. The part that is not fixed ends at 30
        // degrees instead of 90, which gives cos 30, about 0.87.
        const float dot =
            std::abs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w);
        EXPECT_EQ(dot > 0.9999f, c.fixed);
    }
}

// Set-up faults ------------------------------------------------------------------------------

// A patch that lacks what its trigger needs is logged and not counted; nothing else moves.
TEST(SurfacePatchFault, AMissingPieceIsLoggedAndThePatchIsNotCounted) {
    struct Case {
        const char* name;
        std::vector<Json> objects;
        bool standard;  // with the sound objects
        const char* error;
    };
    // Each of these patches lacks exactly one thing its trigger needs, so the logged error can be
    // tied to that one piece.
    Json bareSand = tagged(object("Patch", {box()}), "SandPatch");
    Json sandWithoutRenderer =
        tagged(object("Patch", {box(), {{"type", "DissolveSphere"}}}), "SandPatch");
    Json brokenRoad = tagged(object("Patch", {box()}), "RoadPatch");
    Json noCover =
        tagged(object("Patch", {box(), renderer(), {{"type", "DissolveSphere"}}}), "HouseDigPatch");
    // The last case has to run without the sound objects but still needs the first of the standard
    // objects, so it adds that one itself and passes false for `standard`.
    Json hud = standardObjects()[0];
    const Case cases[] = {
        {"roller, no look",
         {machine("RollerCollider"), bareSand},
         true,
         "RollerCollider: no DissolveSphere for SandPatch 'Patch', not counted"},
        {"cement, look without renderer",
         {machine("CementTruckCollider"), sandWithoutRenderer},
         true,
         "CementTruckCollider: no renderer on the DissolveSphere of SandPatch 'Patch'"},
        {"dump truck, no look",
         {dumpTruck(), bareSand},
         true,
         "DumpTruckContainerColission: no DissolveSphere for SandPatch 'Patch'"},
        {"charcoal, no charcoal layer",
         {machine("CharcoalTruckCollider"), sandPatch("SandPatch")},
         true,
         "CharcoalTruckCollider: no charcoal renderer on SandPatch 'Patch', not counted"},
        {"painter, house dig patch without a second child",
         {machine("PainterCollider"), noCover},
         true,
         "PainterCollider: HouseDigPatch 'Patch' has no second child to hide, not counted"},
        {"drill, road patch without a breaker",
         {machine("DrillerCollider"), brokenRoad},
         true,
         "DrillerCollider: no Breaker for RoadPatch 'Patch', not counted"},
        {"drill, no break sound",
         {hud, machine("DrillerCollider"), roadPatch("Patch", kOnPatch)},
         false,
         "DrillerCollider: no RoadBreakSound for RoadPatch 'Patch', not counted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkSite site(c.objects, c.standard);
        ASSERT_TRUE(site.ready);
        // Both counters start at 1, so a patch counted in spite of its fault would reach 0, fill
        // the bar and report the task, and the checks below would catch it.
        site.game().NoOfSandPatches = 1;
        site.game().NoOfRoadPatches = 1;
        site.game().dividerBar = 1;
        // The machine stays on the patch for a whole second, yet the error must appear once and
        // not on every frame of contact.
        site.moveTo("Machine", kOnPatch, 1);
        EXPECT_EQ(site.logged(sc::LogLevel::Error, c.error), 1) << "logged once";
        EXPECT_TRUE(site.colliderOn("Patch")) << "the patch is left as it was";
        EXPECT_FLOAT_EQ(site.game().NoOfSandPatches, 1);
        EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 1);
        EXPECT_EQ(site.tasksReported(), 0);
        EXPECT_FLOAT_EQ(site.bar(), 0);
    }
}

TEST(SurfacePatchFault, ADrillHeadWithoutARotorNeverWorks) {
    // Body, trigger and drill head share one object at the top of the scene, so there is no parent
    // that could hold a rotor. machine() is not used because it would add one.
    Json bit =
        object("Machine", {kinematicBody(), box(true), {{"type", "DrillerCollider"}}}, kAway);
    WorkSite site({bit, roadPatch("Patch", kOnPatch)});
    ASSERT_TRUE(site.ready);
    site.game().NoOfRoadPatches = 1;
    site.moveTo("Machine", kOnPatch, 0.5);
    EXPECT_TRUE(site.run.log().contains(
        sc::LogLevel::Error, "DrillerCollider: no ObjectRotator on the parent of 'Machine'"));
    EXPECT_FLOAT_EQ(site.game().NoOfRoadPatches, 1);
    EXPECT_TRUE(site.colliderOn("Patch"));
}

}  // namespace
}  // namespace sitecrew::testing
