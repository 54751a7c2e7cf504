// Loose material: poured sand, rocks carried and collected, snow pushed into an area, brick
// pallets set down on their spots.
#include <gtest/gtest.h>

#include "materials/bucket_detect.h"
#include "materials/sand_collision.h"
#include "materials/snow_trigger.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/sound/audio_source.h"
#include "platform/vehicle/driving_component.h"
#include "work_fixture.h"

namespace sitecrew::testing {
namespace {

// Plays small scenes in which sand, rocks, snow and brick pallets meet the component that handles
// them. A test describes its objects as JSON with the helpers below and hands them to a WorkSite,
// which loads them and must report ready before anything else is done. Where a goal is counted,
// the test then sets the counter and the bar divider, and only after that moves a kinematic body
// or lets a loose one fall. The outcome is read from counters, tags, parents, sounds, the bar and
// the log. Buckets, blades and forklifts wait at kAway, clear of the origin, so that their entry
// happens after the set-up.
constexpr sc::Vector3 kAway{-20, 0, 0};

// Lies one unit below the origin, so a loose rock that is not held at the collector's height would
// go on falling past it before it came to rest.
Json ground() {
    return object("Ground", {{{"type", "GroundCollider"}, {"size", {200, 200}}}}, {0, -1, 0});
}

// Kinematic by default, so the rock stays where it is put and only the test or a carrying parent
// moves it. Pass false for a rock that has to fall.
Json rock(const std::string& name, sc::Vector3 at, bool kinematic = true) {
    Json body = {{"type", "RigidBody"}, {"isKinematic", kinematic}};
    return tagged(object(name, {body, box()}, at), "Rock");
}

// Reads the local scale, so a scaled parent would not show up in the result.
sc::Vector3 scaleOf(WorkSite& site, std::string_view path) {
    return site.find(path).transform().localScale();
}

// Compares axis by axis, because sand grows in all three directions and a load only in height, and
// a failure then names the axis that is wrong.
void expectScale(sc::Vector3 got, sc::Vector3 want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

// Poured sand --------------------------------------------------------------------------------

// A chute two metres above the target drops `grains` grains straight down.
struct Pour {
    // The chute neither plays on awake nor emits over time, so the only grains are those asked for
    // in pour(). With no start speed and no spread they drop onto the target. The event switches
    // Marker off, which leaves a lasting trace that onCollision was raised.
    explicit Pour(const char* targetTag)
        : site({object("Chute",
                       {{{"type", "ParticleSystem"},
                         {"playOnAwake", false},
                         {"rateOverTime", 0},
                         {"startSpeed", 0},
                         {"spreadAngle", 0}},
                        {{"type", "SandCollision"},
                         {"onCollision",
                          {{{"target", {{"path", "Marker"}}},
                            {"component", "SceneObject"},
                            {"op", "setActive"},
                            {"arg", false}}}}}},
                       {0, 2, 0}),
                tagged(object("Target", {box()}), targetTag), object("Marker")}) {}
    // The default of four seconds covers the fall and also outlasts the three-second window that
    // DetectCollisionWait opens, so the component is disarmed again when this returns, whether or
    // not a grain counted.
    void pour(int grains, double seconds = 4) {
        site.get<sc::ParticleSystem>("Chute").emit(grains);
        site.run.seconds(seconds);
    }
    SandCollision& sand() { return site.get<SandCollision>("Chute"); }
    WorkSite site;
};

// Five grains fall but the scale rises by a single step of 0.25, because the first hit disarms the
// component for the others. The untagged target shows that disarming and raising the event do not
// depend on the tag, while growing and counting do.
TEST(PouredSand, TheFirstHitGrowsWhatItLandsOnAndDisarms) {
    struct Case {
        const char* tag;
        sc::Vector3 scale;  // of the target after the pour
        int objectivesLeft;
        float bar;
    };
    // With dividerBar 4 and 4 objectives, a load completes one: the bar shows 1 - 3 / 4.
    const Case cases[] = {{"Sand", {1.25f, 1.25f, 1.25f}, 4, 0},
                          {"LoadSand", {1, 1.25f, 1}, 3, 0.25f},
                          {"Untagged", {1, 1, 1}, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Pour p(c.tag);
        ASSERT_TRUE(p.site.ready);
        p.site.game().Objectives = 4;
        p.site.game().dividerBar = 4;
        p.pour(5);
        expectScale(scaleOf(p.site, "Target"), c.scale);
        EXPECT_EQ(p.site.game().Objectives, c.objectivesLeft);
        EXPECT_FLOAT_EQ(p.site.bar(), c.bar);
        // The flag reads the other way round from its name: true means that a hit has been taken
        // and further ones are ignored, false means armed.
        EXPECT_TRUE(p.sand().detectCollision);
        EXPECT_FALSE(p.site.find("Marker").activeSelf()) << "onCollision raised";
    }
}

TEST(PouredSand, ReArmingLetsOneMoreHitCountForThreeSeconds) {
    Pour p("Sand");
    ASSERT_TRUE(p.site.ready);
    p.pour(1);
    p.pour(3);  // disarmed: nothing grows
    expectScale(scaleOf(p.site, "Target"), {1.25f, 1.25f, 1.25f});

    // Arms at once, without waiting for a frame, so the flag can be checked before any grain
    // falls. Of the three grains poured next only the first one counts.
    p.sand().DetectCollisionWait();
    EXPECT_FALSE(p.sand().detectCollision);
    p.pour(3);
    expectScale(scaleOf(p.site, "Target"), {1.5f, 1.5f, 1.5f});

    // Arms again but pours nothing, so it is time alone that sets the flag back to true. The two
    // grains poured afterwards must leave the scale at 1.5.
    p.sand().DetectCollisionWait();
    p.site.run.seconds(3.1);  // the window closes with no hit
    EXPECT_TRUE(p.sand().detectCollision);
    p.pour(2);
    expectScale(scaleOf(p.site, "Target"), {1.5f, 1.5f, 1.5f});
}

// Rocks --------------------------------------------------------------------------------------

TEST(Bucket, CarriesRocksAndReturnsEachToTheLastRememberedParent) {
    // The bucket starts away from both piles and its trigger reaches one unit to each side, so
    // with the rocks ten apart it takes them in one after the other.
    Json bucket = object(
        "Bucket", {kinematicBody(), box(true, {2, 2, 2}), {{"type", "BucketDetect"}}}, kAway);
    Json pileA = object("PileA", {}, {0, 0, 0}, Json::array({rock("RockA", {0, 0, 0})}));
    Json pileB = object("PileB", {}, {0, 0, 0}, Json::array({rock("RockB", {10, 0, 0})}));
    WorkSite site({bucket, pileA, pileB});
    ASSERT_TRUE(site.ready);
    site.moveTo("Bucket", {0, 0, 0});
    // Looking the rock up by its path under the bucket proves that it was reparented, not merely
    // touched.
    sc::SceneObject* a = site.run.find("Bucket/RockA");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(site.get<sc::AudioSource>("StonePickSound").isPlaying());

    // Riding along to the second rock, which is taken in too.
    site.moveTo("Bucket", {10, 0, 0});
    // The rock was at x 0 and nothing moved it directly, so an x of 10 shows that it rides along
    // as a child of the bucket.
    EXPECT_NEAR(a->transform().position().x, 10, 1e-4);
    ASSERT_NE(site.run.find("Bucket/RockB"), nullptr);

    // Tipped out: both go back to the parent of the rock taken in last.
    a->transform().setPosition({40, 0, 0});
    // The run between the two moves lets the first rock's exit be handled before the second rock
    // is taken out.
    site.run.seconds(0.1);
    site.find("Bucket/RockB").transform().setPosition({50, 0, 0});
    site.run.seconds(0.1);
    // RockA came from PileA but lands in PileB. The bucket remembers one parent, and taking in
    // RockB replaced the one remembered for RockA.
    ASSERT_NE(site.run.find("PileB/RockA"), nullptr);
    EXPECT_NE(site.run.find("PileB/RockB"), nullptr);
    // Changing the parent keeps the world position: the rock stays at 40, where it was tipped out.
    EXPECT_NEAR(site.find("PileB/RockA").transform().position().x, 40, 1e-4);
}

// The collider is solid here, so the rock lands on it and the collision path is taken, not the
// trigger path of the next test.
TEST(StoneCollector, ARockHittingTheSolidPartCountsOnceThenIsIgnored) {
    Json collector = object("Collector", {box(false, {4, 1, 4}), {{"type", "StoneCollector"}}});
    WorkSite site({collector, rock("Rock", {0, 3, 0}, false)});
    ASSERT_TRUE(site.ready);
    site.game().RocksNeedToClear = 2;
    site.game().dividerBar = 4;
    site.run.seconds(2.5);
    EXPECT_EQ(site.game().RocksNeedToClear, 1);
    // Losing the tag is what makes the rock count once: the second drop hits the same collector
    // with an object that is no longer a rock.
    EXPECT_EQ(site.find("Rock").tag(), "Untagged");
    // One rock of two is left and the divider is 4, so the bar ends at 1 - 1 / 4 = 0.75.
    EXPECT_FLOAT_EQ(site.bar(), 0.75f);

    // Lifted and dropped again: it no longer counts.
    site.find("Rock").transform().setPosition({0, 3, 0});
    site.run.seconds(2);
    EXPECT_EQ(site.game().RocksNeedToClear, 1);
    EXPECT_EQ(site.tasksReported(), 0);
}

// The trigger path holds the rock where it fell in; at 0 and below every rock reports.
TEST(StoneCollector, RocksDroppedInAreHeldAndReportFromZeroOn) {
    Json collector = object("Collector", {box(true, {4, 1, 4}), {{"type", "StoneCollector"}}});
    WorkSite site(
        {collector, ground(), rock("Rock1", {0, 3, 0}, false), rock("Rock2", {20, 3, 0}, false)});
    ASSERT_TRUE(site.ready);
    // One rock is enough although the scene holds two, so the second takes the counter below zero.
    // Rock2 starts at x 20, outside the collector, and waits on the ground meanwhile.
    site.game().RocksNeedToClear = 1;
    site.game().dividerBar = 2;
    site.run.seconds(1.2);
    EXPECT_EQ(site.game().RocksNeedToClear, 0);
    EXPECT_EQ(site.tasksReported(), 1);
    sc::SceneObject& held = site.find("Collector/Rock1");
    // Unlike on the solid path the tag is kept. The rock is made kinematic and becomes a child of
    // the collector instead.
    EXPECT_EQ(held.tag(), "Rock");
    EXPECT_TRUE(held.getComponent<sc::RigidBody>()->isKinematic);
    const float heldAt = held.transform().position().y;
    // The trigger is one unit high around y 0, so a rock above -0.5 was stopped inside it and did
    // not drop through to the ground.
    EXPECT_GT(heldAt, -0.5f);
    EXPECT_TRUE(site.get<sc::AudioSource>("ItemDropSound").isPlaying());

    // At x 1.5 the rock falls within the four-unit-wide trigger but beside the one already held,
    // which must not shift.
    site.find("Rock2").transform().setPosition({1.5f, 3, 0});
    site.run.seconds(1.6);
    EXPECT_EQ(site.game().RocksNeedToClear, -1);
    // The report depends on the counter being zero or less, not on its reaching zero, so going
    // from 0 to -1 reports again.
    EXPECT_EQ(site.tasksReported(), 2);
    EXPECT_FLOAT_EQ(held.transform().position().y, heldAt);
    EXPECT_FLOAT_EQ(site.bar(), 1);  // 1.5, clamped by the image
}

TEST(CleanerBlade, PlaysItsClipOncePerRockAndCountsNothing) {
    Json blade = object("Blade",
                        {kinematicBody(),
                         box(true),
                         {{"type", "AudioSource"}, {"clip", "Engine"}},
                         {{"type", "CleanerCollision"},
                          {"soundSource", {{"path", "Blade"}, {"component", "AudioSource"}}},
                          {"soundClip", "Scrape"}}},
                        kAway);
    WorkSite site({blade, rock("Rock", {0, 0, 0}), object("Twig", {box()}, {3, 0, 0})});
    ASSERT_TRUE(site.ready);
    site.game().RocksNeedToClear = 3;
    site.moveTo("Blade", {0, 0, 0});
    // The twig has a collider but no rock tag, so brushing against it must not add a second sound.
    site.moveTo("Blade", {3, 0, 0});
    auto& source = site.get<sc::AudioSource>("Blade");
    // An ASSERT, because the next line indexes the list and needs at least one entry.
    ASSERT_EQ(source.oneShotsPlaying(), 1);
    EXPECT_EQ(source.oneShots()[0].clip, "Scrape");
    // The scrape is a one-shot laid over the source, so the source's own clip, Engine, is not
    // started by it.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(site.game().RocksNeedToClear, 3);
}

// Snow ---------------------------------------------------------------------------------------

TEST(SnowArea, CountsLumpsAndRaisesCompletionOnTheEntryAfterTheLast) {
    // The area asks for two lumps while the scene has three and the game counter starts at 3, so
    // that being full and having nothing left to clear are reached at different moments.
    std::vector<Json> objects = {
        object("Area", {box(true, {4, 4, 4}), {{"type", "SnowTrigger"}, {"NumberofSnow", 2}}})};
    for (int i = 0; i < 3; ++i)
        objects.push_back(rock("Lump" + std::to_string(i), {10.0f * (i + 1), 0, 0}));
    // Carries no rock tag, so it can enter without being counted and shows what an entry does by
    // itself.
    objects.push_back(object("Stick", {kinematicBody(), box()}, {50, 0, 0}));
    WorkSite site(objects);
    ASSERT_TRUE(site.ready);
    site.game().RocksNeedToClear = 3;
    site.game().dividerBar = 3;
    auto& area = site.get<SnowTrigger>("Area");
    int completions = 0, lumps = 0;
    area.CustomCallCollisionCompletes.addListener([&] { ++completions; });
    area.ontrigger.addListener([&] { ++lumps; });

    site.moveTo("Lump0", {0, 0, 0});
    // Placed one unit to the side, still inside the four-unit area, so both lumps are in it
    // together.
    site.moveTo("Lump1", {0, 0, 1});
    EXPECT_EQ(area.CountIce, 2);
    EXPECT_EQ(lumps, 2);
    EXPECT_EQ(completions, 0) << "the last lump itself raises nothing";
    EXPECT_EQ(site.game().RocksNeedToClear, 1);

    site.moveTo("Stick", {0, 0, 0});  // anything at all, once the area is full
    EXPECT_EQ(completions, 1);
    // Leaving and coming back makes a new entry, and a full area raises completion on each one; it
    // does not remember having done so.
    site.moveTo("Stick", {50, 0, 0});
    site.moveTo("Stick", {0, 0, 0});
    EXPECT_EQ(completions, 2);
    // A lump that enters a full area does both things: it raises completion like the stick and is
    // still counted, which takes CountIce to 3, beyond NumberofSnow.
    site.moveTo("Lump2", {1, 0, 0});
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(area.CountIce, 3);
    EXPECT_EQ(site.game().RocksNeedToClear, 0);
    EXPECT_EQ(site.tasksReported(), 0) << "the scene binds the completion, not the area";

    // Gives the shrinking and the bar time to finish. The lump stays as an object at a tenth of
    // its size with its collider off, and the bar reaches 1 - 0 / 3 = 1.
    site.run.seconds(1.6);
    expectScale(scaleOf(site, "Lump0"), {0.1f, 0.1f, 0.1f});
    EXPECT_FALSE(site.colliderOn("Lump0"));
    EXPECT_FLOAT_EQ(site.bar(), 1);
}

// Bricks -------------------------------------------------------------------------------------

// A forklift carries a pallet on its forks (their box collider is off while it carries).
std::vector<Json> brickSite(Json spotFields) {
    // A kinematic trigger while it is carried. The spot turns it into a solid, loose body once it
    // is set down.
    Json pallet = tagged(object("Pallet", {kinematicBody(), box(true)}), "Bricks");
    Json forks = object("Forks", {{{"type", "BoxCollider"}, {"enabled", false}}}, {0, 0, 0},
                        Json::array({pallet}));
    Json lift = object("Forklift", {kinematicBody(), {{"type", "BoxCollider"}, {"enabled", false}}},
                       kAway, Json::array({forks}));
    // Parked out of reach at z 40 with its controls off, so a canControl of true later on can be
    // put down to the spot.
    Json truck = object(
        "Truck", {kinematicBody(), box(), {{"type", "DrivingComponent"}, {"canControl", false}}},
        {0, 0, 40});
    truck["id"] = "truck";
    // The caller passes just the fields that differ. The type and the vehicle reference are filled
    // in here, on the function's own copy.
    spotFields["type"] = "BrickCollider";
    spotFields["vehicleToMakeControlsActive"] = {{"ref", "truck"},
                                                 {"component", "DrivingComponent"}};
    Json spot = object("Spot", {box(true, {2, 2, 2}), spotFields}, {0, 0, 0});
    Json placed = object("Placed");
    placed["active"] = false;
    Json ref = object("Ref");
    ref["active"] = false;
    // Keep this order: the fault tests reach into the list by index, with 1 for the forklift and 3
    // for the spot.
    return {ground(),
            lift,
            truck,
            spot,
            placed,
            ref,
            tagged(object("Pallet2", {kinematicBody(), box(true)}, {30, 0, 0}), "Bricks")};
}

TEST(BrickSpot, SwapsAndFreezesThePalletThenReportsOnceAfterSettling) {
    struct Case {
        const char* name;
        bool placeRef, refObj, forkLevel;
    };
    const Case cases[] = {{"plain", false, false, false},
                          {"both swaps, forklift level", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkSite site(brickSite({{"UsePlaceRef", c.placeRef},
                                 {"PlacementReference", {{"path", "Placed"}}},
                                 {"useRefObj", c.refObj},
                                 {"RefObj", {{"path", "Ref"}}}}));
        ASSERT_TRUE(site.ready);
        site.game().ForkLevel = c.forkLevel;
        // Stops soon after the arrival, so that the checks below see what happens at once and not
        // what happens after the settling.
        site.moveTo("Forklift", {0, 0, 0}, 0.05);

        sc::SceneObject& pallet = site.find("Pallet");  // top level now
        EXPECT_EQ(pallet.tag(), "Untagged");
        // Solid and no longer kinematic, the pallet can settle under physics before it is frozen.
        EXPECT_FALSE(pallet.getComponent<sc::BoxCollider>()->isTrigger);
        EXPECT_FALSE(pallet.getComponent<sc::RigidBody>()->isKinematic);
        // Switching the spot's own collider off is what keeps the second pallet from being taken.
        EXPECT_FALSE(site.colliderOn("Spot"));
        EXPECT_EQ(site.run.log().contains(sc::LogLevel::Info, "Placed"), c.placeRef);
        // PlacementReference takes the pallet's place on arrival, whereas RefObj is shown only
        // after the settling, as checked further down.
        EXPECT_EQ(pallet.activeSelf(), !c.placeRef);
        EXPECT_EQ(site.find("Placed").activeSelf(), c.placeRef);
        EXPECT_TRUE(site.get<sc::AudioSource>("ItemDropSound").isPlaying());

        // A second pallet is ignored: the spot took one.
        site.moveTo("Pallet2", {0, 0, 0}, 0.1);
        EXPECT_EQ(site.find("Pallet2").tag(), "Bricks");

        site.run.seconds(0.45);  // 0.6 s after arrival: still settling
        EXPECT_EQ(site.tasksReported(), 0);
        EXPECT_FALSE(pallet.getComponent<sc::RigidBody>()->isKinematic);
        EXPECT_FALSE(site.get<sc::BoxCollider>("Forklift/Forks").enabled());

        // Now 0.75 s after arrival. The pallet is frozen, the forks are solid again and the truck
        // can be driven, so the settling ends between 0.6 and 0.75 s.
        site.run.seconds(0.15);
        EXPECT_EQ(site.tasksReported(), 1);
        EXPECT_TRUE(pallet.getComponent<sc::RigidBody>()->isKinematic);
        EXPECT_TRUE(site.get<sc::BoxCollider>("Forklift/Forks").enabled());
        // The forks get their collider back in both cases, the forklift itself only when ForkLevel
        // is set.
        EXPECT_EQ(site.get<sc::BoxCollider>("Forklift").enabled(), c.forkLevel);
        EXPECT_TRUE(site.get<sc::DrivingComponent>("Truck").canControl);
        EXPECT_EQ(site.find("Ref").activeSelf(), c.refObj);
        EXPECT_EQ(pallet.activeSelf(), !c.placeRef && !c.refObj);
        EXPECT_FALSE(site.find("Spot").activeSelf());

        site.run.seconds(2);
        EXPECT_EQ(site.tasksReported(), 1);
    }
}

// Three seconds of running would be far more than the settling needs, so no report shows that the
// wait follows scaled time. After the clock restarts, 0.8 s is enough.
TEST(BrickSpot, APausedGameHoldsTheSettling) {
    WorkSite site(brickSite(Json::object()));
    ASSERT_TRUE(site.ready);
    site.moveTo("Forklift", {0, 0, 0}, 0.05);
    site.run.engine().time().setTimeScale(0);
    site.run.seconds(3);
    EXPECT_EQ(site.tasksReported(), 0);
    site.run.engine().time().setTimeScale(1);
    site.run.seconds(0.8);
    EXPECT_EQ(site.tasksReported(), 1);
}

TEST(WallSpot, SnapsAPalletToTheReferencePose) {
    // The position and turn differ from the spot's own, so a pallet left where it was moved to, or
    // aligned to the spot, would fail.
    Json ref = object("Ref", {}, {3, 1, 2});
    ref["transform"]["rotation"] = {0, 45, 0};
    ref["id"] = "ref";
    Json spot =
        object("Spot", {box(true, {2, 2, 2}),
                        {{"type", "WallPlacement"}, {"ReferenceTransform", {{"ref", "ref"}}}}});
    WorkSite site({spot, ref, tagged(object("Pallet", {kinematicBody(), box()}, kAway), "Bricks"),
                   object("Crate", {kinematicBody(), box()}, {20, 0, 0})});
    ASSERT_TRUE(site.ready);
    site.moveTo("Pallet", {0, 0, 0}, 0.05);
    sc::Transform& t = site.find("Pallet").transform();
    EXPECT_NEAR(t.position().x, 3, 1e-5);
    EXPECT_NEAR(t.position().z, 2, 1e-5);
    EXPECT_NEAR(t.eulerAngles().y, 45, 1e-3);
    // The crate has the same parts but no Bricks tag, so it stays where it was put.
    site.moveTo("Crate", {0, 0, 0}, 0.05);
    EXPECT_NEAR(site.find("Crate").transform().position().x, 0, 1e-5);
}

// Set-up faults ------------------------------------------------------------------------------

TEST(LooseMaterialFault, AMissingSoundObjectOrPalletPartIsLoggedAndNothingIsCounted) {
    // Passing false to WorkSite leaves the standard objects out. This one is put back by hand, so
    // the scene lacks just the sound objects.
    Json hud = standardObjects()[0];
    {
        SCOPED_TRACE("collector without ItemDropSound");
        WorkSite site(
            {hud, object("Collector", {box(true, {4, 1, 4}), {{"type", "StoneCollector"}}}),
             rock("Rock", {0, 3, 0}, false)},
            false);
        ASSERT_TRUE(site.ready);
        site.game().RocksNeedToClear = 1;
        site.run.seconds(1.2);
        EXPECT_TRUE(site.run.log().contains(sc::LogLevel::Error,
                                            "StoneCollector: no scene object 'ItemDropSound'"));
        EXPECT_TRUE(site.run.log().contains(
            sc::LogLevel::Error, "StoneCollector: no ItemDropSound, rock 'Rock' is not counted"));
        EXPECT_EQ(site.game().RocksNeedToClear, 1);
        // The rock is not adopted either, so a failed count leaves no half-finished change behind.
        EXPECT_EQ(site.run.find("Collector/Rock"), nullptr);
    }
    {
        SCOPED_TRACE("bucket without StonePickSound");
        WorkSite site(
            {hud, object("Bucket", {kinematicBody(), box(true), {{"type", "BucketDetect"}}}, kAway),
             object("Pile", {}, {0, 0, 0}, Json::array({rock("Rock", {0, 0, 0})}))},
            false);
        ASSERT_TRUE(site.ready);
        site.moveTo("Bucket", {0, 0, 0});
        EXPECT_TRUE(
            site.run.log().contains(sc::LogLevel::Error, "BucketDetect: no StonePickSound"));
        EXPECT_EQ(site.run.find("Bucket/Rock"), nullptr);
        site.moveTo("Bucket", kAway);  // passing on leaves the rock in its pile
        EXPECT_NE(site.run.find("Pile/Rock"), nullptr);
    }
    {
        SCOPED_TRACE("pallet without a rigid body");
        std::vector<Json> objects = brickSite(Json::object());
        // Walks from the forklift to the forks to the pallet and replaces the pallet's parts with
        // a trigger box alone, so it still reaches the spot but has no body to release.
        objects[1]["children"][0]["children"][0]["components"] = Json::array({box(true)});
        WorkSite site(objects);
        ASSERT_TRUE(site.ready);
        site.moveTo("Forklift", {0, 0, 0}, 1);
        EXPECT_TRUE(site.run.log().contains(
            sc::LogLevel::Error, "BrickCollider: pallet 'Forklift/Forks/Pallet' has no RigidBody"));
        // The spot keeps its collider, so it remains ready for a pallet. The one-second run is
        // longer than the settling, so a report would have shown by now.
        EXPECT_TRUE(site.colliderOn("Spot"));
        EXPECT_EQ(site.tasksReported(), 0);
    }
    {
        SCOPED_TRACE("spot without a box collider to switch off: logged, the pallet is placed");
        std::vector<Json> objects = brickSite(Json::object());
        // The first component of the spot is its box. A sphere trigger still notices the pallet,
        // but there is no BoxCollider to switch off.
        objects[3]["components"][0] = {{"type", "SphereCollider"}, {"isTrigger", true}};
        WorkSite site(objects);
        ASSERT_TRUE(site.ready);
        site.moveTo("Forklift", {0, 0, 0}, 1);
        EXPECT_TRUE(site.run.log().contains(
            sc::LogLevel::Error, "BrickCollider: no BoxCollider on 'Spot' to switch off"));
        EXPECT_EQ(site.tasksReported(), 1);
    }
    {
        SCOPED_TRACE("cutscene asked for with no master: the pallet is still placed");
        WorkSite site(brickSite({{"UseCutScene", true}}));
        ASSERT_TRUE(site.ready);
        site.moveTo("Forklift", {0, 0, 0}, 1);
        EXPECT_TRUE(
            site.run.log().contains(sc::LogLevel::Error, "BrickCollider: no CutsceneMaster"));
        // The missing cutscene is logged and skipped; the placement runs to its end and reports
        // once.
        EXPECT_EQ(site.tasksReported(), 1);
    }
}

}  // namespace
}  // namespace sitecrew::testing
