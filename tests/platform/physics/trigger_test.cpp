// Trigger enter / stay / exit: who meets whom, who hears it, and pairs that end without a word.
#include <gtest/gtest.h>

#include <functional>

#include "physics_test_scene.h"

namespace sc::testing {
namespace {

using Events = std::vector<std::string>;
// What one full crossing reads like after heard() has folded the repeated stays, so it holds
// however many steps the overlap lasts.
const Events kPass = {"trigger enter", "trigger stay", "trigger exit"};

// Builds the JSON for one object. The name and components go in unescaped, so the components must
// be a comma-separated list of JSON objects without the surrounding brackets.
std::string object(std::string_view name, Vector3 at, std::string_view components, int layer = 0) {
    return "{\"name\": \"" + std::string(name) + "\", \"layer\": " + std::to_string(layer) +
           ", \"transform\": {\"position\": [" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + "]}, \"components\": [" +
           std::string(components) + "]}";
}

// Joins the objects into a scene, writing a comma before each one but the first, since JSON allows
// no trailing comma.
std::string sceneOf(std::initializer_list<std::string> objects) {
    std::string s = "{\"objects\": [";
    bool first = true;
    for (const std::string& o : objects) {
        s += (first ? "" : ", ") + o;
        first = false;
    }
    return s + "]}";
}

// These pieces are joined with commas inside the components list, so none carries a leading or
// trailing comma.
constexpr const char* kProbe = R"({"type": "ContactProbe"})";
constexpr const char* kTriggerBox =
    R"({"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true})";
constexpr const char* kSolidBox = R"({"type": "BoxCollider", "size": [2, 2, 2]})";
// Two components in one text. The box has no size and so is a unit cube, half as wide as the 2 m
// boxes it meets.
constexpr const char* kKinematicBox =
    R"({"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"})";

// Slides "Mover" along +x by `step` each frame, while it is there.
void slide(PhysicsRun& run, int frames, float step = 0.25f) {
    for (int i = 0; i < frames; ++i) {
        // Looked up again each frame because a contact callback may have destroyed the mover
        // during the last one; the remaining frames then run without it.
        if (SceneObject* mover = run.find("Mover"))
            mover->transform().translate({step, 0, 0}, true);
        run.frames(1);
    }
}

// One meeting of two objects. Both sides are compared with the same expected list, so a case
// cannot describe messages that reach one side alone.
struct PassCase {
    const char* name;
    std::string mover;   // components of "Mover", starting at x = -5
    std::string target;  // components of "Target", at the origin
    int moverLayer, targetLayer;
    bool slides;      // moved by code; else it falls from above
    Events expected;  // what each side hears about the other
};

// Holds the parameter; the scene is built from it inside the test.
class TriggerPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(TriggerPass, EachSideHearsTheOther) {
    const PassCase& c = GetParam();
    PhysicsRun run;
    // Sliding starts at x = -5 and covers 40 * 0.25 = 10 m, ending at x = 5. A unit box overlaps
    // the 2 m target while its centre is within 1.5 m, so it starts and ends well clear and an
    // exit can be expected.
    const Vector3 start = c.slides ? Vector3(-5, 0, 0) : Vector3(0, 5, 0);
    ASSERT_TRUE(
        run.loadScene(sceneOf({object("Mover", start, c.mover + ", " + kProbe, c.moverLayer),
                               object("Target", {}, c.target + ", " + kProbe, c.targetLayer)})));
    // Set for every case, but it matters just to the one that uses layers 8 and 9; the others stay
    // on layer 0. It comes before the first frame below, so the pair is kept apart from the start.
    run.world().setLayersCollide(8, 9, false);
    if (c.slides)
        slide(run, 40);
    else
        run.seconds(1.5);
    EXPECT_EQ(heard("Target", "Mover"), c.expected);
    EXPECT_EQ(heard("Mover", "Target"), c.expected);
}

// The cases show what a pair needs in order to report: a RigidBody on at least one side, a trigger
// on at least one side, and layers that may meet. The trigger may be on the moving or the static
// side. A kinematic box and a static solid stay silent although they overlap.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPass,
    ::testing::Values(
        PassCase{"KinematicThroughStaticTrigger", kKinematicBox, kTriggerBox, 0, 0, true, kPass},
        PassCase{"DynamicFallsThroughStaticTrigger",
                 R"({"type": "RigidBody"}, {"type": "BoxCollider"})", kTriggerBox, 0, 0, false,
                 kPass},
        PassCase{"TriggerOnKinematicMeetsStaticBox",
                 R"({"type": "RigidBody", "isKinematic": true},
                    {"type": "BoxCollider", "isTrigger": true})",
                 kSolidBox, 0, 0, true, kPass},
        PassCase{"KinematicAndStaticSolidsDoNotMeet", kKinematicBox, kSolidBox, 0, 0, true, {}},
        PassCase{"TwoStaticCollidersNeverReport",
                 R"({"type": "BoxCollider", "isTrigger": true})",
                 kSolidBox,
                 0,
                 0,
                 true,
                 {}},
        PassCase{"LayersKeptApartByTheMatrix", kKinematicBox, kTriggerBox, 8, 9, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The runner's "move" step writes a world pose; a dynamic body put inside a trigger that way enters
// it on the next step, and taken out again it exits.
TEST(Triggers, DynamicBodyPlacedByCodeEntersOnTheNextStep) {
    PhysicsRun run;
    // Without gravity the body stays at x = -20, far from the Gate, until the test moves it.
    ASSERT_TRUE(
        run.loadScene(sceneOf({object("Mover", {-20, 0, 0},
                                      std::string(R"({"type": "RigidBody", "useGravity": false},
                                       {"type": "BoxCollider"}, )") +
                                          kProbe),
                               object("Gate", {}, std::string(kTriggerBox) + ", " + kProbe)})));
    run.frames(3);
    ASSERT_EQ(heard("Gate", "Mover"), Events{});
    run.find("Mover")->transform().setPosition({0, 0, 0});
    run.frames(2);  // at least one physics step
    ASSERT_FALSE(heard("Gate", "Mover").empty());
    EXPECT_EQ(heard("Gate", "Mover").front(), "trigger enter");
    // The written position must survive the steps: if the simulation put back its own earlier
    // pose, the body would be at x = -20 again.
    EXPECT_NEAR(run.find("Mover")->transform().position().x, 0, 0.01);
    run.find("Mover")->transform().setPosition({20, 0, 0});
    run.frames(2);
    EXPECT_EQ(heard("Gate", "Mover").back(), "trigger exit");
    // Staying inside for several steps must not count as entering again.
    EXPECT_EQ(countHeard("Gate", "trigger enter"), 1);
}

// A machine's part on a child object reports to the part and to the machine's root.
TEST(Triggers, ChildColliderReportsToItsObjectAndItsBodysObject) {
    PhysicsRun run;
    // Bumper starts at x = -6 + 1.5 = -4.5 and travels 10 m to 5.5. The Gate is 1 m thick and the
    // Bumper a unit box, so they overlap while the Bumper is within 1 m of the origin, and it
    // leaves completely.
    ASSERT_TRUE(run.loadScene(R"({"objects": [
        {"name": "Mover", "transform": {"position": [-6, 0, 0]},
         "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "ContactProbe"}],
         "children": [{"name": "Bumper", "transform": {"position": [1.5, 0, 0]},
                       "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]}]},
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "size": [1, 4, 4], "isTrigger": true},
            {"type": "ContactProbe"}]}]})"));
    run.frames(1);
    auto* bumper = run.component<BoxCollider>("Mover/Bumper");
    ASSERT_TRUE(bumper);
    // The Bumper has no RigidBody of its own, so it belongs to the one on its parent. That link is
    // what makes the root hear the part's contacts.
    EXPECT_EQ(bumper->attachedBody().get(), run.component<RigidBody>("Mover"));

    slide(run, 40);
    EXPECT_EQ(heard("Mover", "Gate"), kPass);
    EXPECT_EQ(heard("Bumper", "Gate"), kPass);
    // The gate hears the part itself, once per message.
    EXPECT_EQ(heard("Gate", "Bumper"), kPass);
    // The Gate is told which collider touched it, never the body's object, so the root must not
    // appear as a second visitor.
    EXPECT_EQ(heard("Gate", "Mover"), Events{});
    EXPECT_EQ(countHeard("Gate", "trigger enter"), 1);
}

// One way for a pair to end without moving apart. The object is passed in afresh for each call, so
// the functions need not keep a pointer to it.
struct DropCase {
    const char* name;
    const char* who;  // "Mover" (the body) or "Gate" (the trigger)
    std::function<void(SceneObject&)> drop;
    std::function<void(SceneObject&)> restore;  // empty: gone for good
};

// Holds the parameter; both functions run inside the test body.
class TriggerDrop : public ::testing::TestWithParam<DropCase> {};

// Leaving by being switched off is silent on both sides; coming back inside enters again.
TEST_P(TriggerDrop, NoExitAndEnterAgainOnReturn) {
    const DropCase& c = GetParam();
    PhysicsRun run;
    ASSERT_TRUE(
        run.loadScene(sceneOf({object("Mover", {}, std::string(kKinematicBox) + ", " + kProbe),
                               object("Gate", {}, std::string(kTriggerBox) + ", " + kProbe)})));
    run.frames(3);
    // Both objects sit at the origin, so the first step enters and the later ones stay. This
    // confirms that the contact exists before it is cut.
    ASSERT_EQ(heard("Gate", "Mover"), (Events{"trigger enter", "trigger stay"}));
    // This counts raw events, before heard() folds the stays, so even one more stay after the drop
    // would change it.
    const std::size_t before = contactEvents().size();

    c.drop(*run.find(c.who));
    run.frames(3);
    EXPECT_EQ(contactEvents().size(), before) << "nothing heard while switched off";
    EXPECT_EQ(countHeard("Gate", "trigger exit") + countHeard("Mover", "trigger exit"), 0);
    // The destroy cases leave restore empty. Calling an empty std::function throws, so they must
    // end here.
    if (!c.restore) return;

    // The look-up has to find the object even while it is inactive, because the deactivated case
    // is brought back through it.
    c.restore(*run.find(c.who));
    run.frames(2);
    // One enter from the start and one from the return. The objects never moved apart, so the
    // second shows that the switch-off forgot the pair.
    EXPECT_EQ(countHeard("Gate", "trigger enter"), 2);
    EXPECT_EQ(countHeard("Mover", "trigger enter"), 2);
}

// Asking for the Collider base reaches the BoxCollider, so the same functions serve the body and
// the trigger. The first three cases can be undone; the two that destroy an object cannot.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerDrop,
    ::testing::Values(
        DropCase{"BodyColliderDisabled", "Mover",
                 [](SceneObject& o) { o.getComponent<Collider>()->setEnabled(false); },
                 [](SceneObject& o) { o.getComponent<Collider>()->setEnabled(true); }},
        DropCase{"TriggerDisabled", "Gate",
                 [](SceneObject& o) { o.getComponent<Collider>()->setEnabled(false); },
                 [](SceneObject& o) { o.getComponent<Collider>()->setEnabled(true); }},
        DropCase{"BodyObjectDeactivated", "Mover", [](SceneObject& o) { o.setActive(false); },
                 [](SceneObject& o) { o.setActive(true); }},
        DropCase{"BodyObjectDestroyed", "Mover", [](SceneObject& o) { o.engine().destroy(o); }, {}},
        DropCase{
            "TriggerObjectDestroyed", "Gate", [](SceneObject& o) { o.engine().destroy(o); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One choice of who destroys whom. The probe texts are pasted after a comma, so they must hold at
// least one field.
struct DestroyCase {
    const char* name;
    const char* gateProbe;   // the trigger's ContactProbe fields
    const char* moverProbe;  // the visitor's
    const char* destroyed;
    const char* survivor;
};

// Holds the parameter; the destroying itself is done by ContactProbe in its enter callback.
class DestroyInCallback : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyInCallback, TheDestroyedHearsNothingMoreAndNobodyExits) {
    const DestroyCase& c = GetParam();
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(sceneOf(
        {object("Mover", {-3, 0, 0},
                std::string(kKinematicBox) + R"(, {"type": "ContactProbe", )" + c.moverProbe + "}"),
         object(
             "Gate", {},
             std::string(kTriggerBox) + R"(, {"type": "ContactProbe", )" + c.gateProbe + "}")})));
    // The mover starts at x = -3 and would cover 30 * 0.25 = 7.5 m, to x = 4.5. That is past the
    // Gate, so a surviving mover has time to produce a stay or an exit if the pair were still
    // alive.
    slide(run, 30);
    ASSERT_TRUE(run.find(c.survivor));
    EXPECT_FALSE(run.find(c.destroyed));
    ASSERT_FALSE(contactEvents().empty());
    // Which side hears the enter first follows registration order; after a destroy is asked
    // for, neither side hears about that pair again.
    EXPECT_LE(countHeard(c.survivor, "trigger enter"), 1);
    EXPECT_EQ(countHeard(c.survivor, "trigger stay"), 0);
    EXPECT_EQ(countHeard(c.survivor, "trigger exit"), 0);
    // The enter step is the last one anybody heard anything in.
    const std::int64_t enterStep = contactEvents().front().step;
    for (const ContactEvent& e : contactEvents())
        EXPECT_EQ(e.step, enterStep) << e.receiver << " heard " << e.kind;
    // The destroyed side may have heard its enter before the destroy was asked for, or not at all,
    // depending on who is told first; twice would be wrong in either order.
    EXPECT_LE(countHeard(c.destroyed, "trigger enter"), 1);
}

// The fields set to false keep the pasted JSON valid without changing what that probe does. In the
// third case the visitor removes itself, so the Gate survives without having asked for anything.
INSTANTIATE_TEST_SUITE_P(
    Physics, DestroyInCallback,
    ::testing::Values(DestroyCase{"TriggerDestroysTheVisitor", R"("destroyOtherOnEnter": true)",
                                  R"("destroySelfOnEnter": false)", "Mover", "Gate"},
                      DestroyCase{"VisitorDestroysTheTrigger", R"("destroySelfOnEnter": false)",
                                  R"("destroyOtherOnEnter": true)", "Gate", "Mover"},
                      DestroyCase{"VisitorDestroysItself", R"("destroySelfOnEnter": false)",
                                  R"("destroySelfOnEnter": true)", "Mover", "Gate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, DynamicBodyTeleportedIntoATriggerEntersAtTheNextStep) {
    PhysicsRun run;
    ASSERT_TRUE(run.loadScene(
        sceneOf({object("Mover", {50, 0, 0},
                        R"({"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}, )" +
                            std::string(kProbe)),
                 object("Gate", {}, std::string(kTriggerBox) + ", " + kProbe)})));
    run.seconds(3);  // long enough for the body to fall asleep
    // Makes sure the body really sleeps. Were it still awake, the test could pass without showing
    // that a new position reaches a sleeping body.
    ASSERT_TRUE(run.component<RigidBody>("Mover")->isSleeping());
    run.transform("Mover").setPosition({0, 0, 0});
    // Exactly one step, so the expected list ends at the enter; a second step would add a stay.
    run.frames(1);
    EXPECT_EQ(heard("Gate", "Mover"), Events{"trigger enter"});
    EXPECT_EQ(heard("Mover", "Gate"), Events{"trigger enter"});
}

TEST(Triggers, TriggerFlagChangeTakesEffectAtTheNextStep) {
    PhysicsRun run;
    ASSERT_TRUE(
        run.loadScene(sceneOf({object("Mover", {}, std::string(kKinematicBox) + ", " + kProbe),
                               object("Door", {}, std::string(kSolidBox) + ", " + kProbe)})));
    run.frames(2);
    ASSERT_EQ(heard("Door", "Mover"), Events{});
    // A plain write to the field with no call to announce it, so the world has to notice the
    // change by itself at the next step. The first frame then enters and the second stays.
    run.component<BoxCollider>("Door")->isTrigger = true;
    run.frames(2);
    EXPECT_EQ(heard("Door", "Mover"), (Events{"trigger enter", "trigger stay"}));
    // Solid again, the static Door and the kinematic Mover no longer form a reporting pair. Unlike
    // disabling a collider, which is silent, this ends the contact with an exit.
    run.component<BoxCollider>("Door")->isTrigger = false;
    run.frames(2);
    EXPECT_EQ(heard("Door", "Mover"), (Events{"trigger enter", "trigger stay", "trigger exit"}));
}

}  // namespace
}  // namespace sc::testing
