// Rows, grids and level files read only when their condition holds.
#include <gtest/gtest.h>

#include <cmath>

#include "data_fixture.h"
#include "platform/data/load_choices.h"

namespace sc::test {
namespace {

::testing::AssertionResult near(Vector3 got, Vector3 want) {
    // The margin is one distance of 0.001 over the three axes together, which leaves room for the
    // rounding that turned offsets and measured line lengths bring in.
    if (Vector3::distance(got, want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

// Gives degrees, not radians, and reads the local rotation, so a parent's turn would not show in
// it.
float yawOf(const SceneObject& o) {
    return o.transform().localRotation().eulerAngles().y;
}

}  // namespace

// The line has two legs of 10 and five copies have four gaps between them, so the step is 20 / 4 =
// 5 and the copies fall at 0, 5, 10, 15 and 20. The entry's position takes the place of the
// prefab's, which is why the 0.5 height is absent from the expected positions.
TEST_F(DataTest, ARowSpreadsNumberedCopiesAlongItsLineAndFacesIt) {
    content->add(
        "prefabs/props/Cone.json",
        R"({"objects": [{"name": "Cone", "tag": "Cone", "transform": {"position": [0, 0.5, 0]},
                     "components": [{"type": "Spinner", "speed": 1}]}]})");
    ASSERT_TRUE(load("Row", R"({"objects": [
        {"name": "Post", "id": "post"},
        {"prefab": "props/Cone", "name": "Cone", "id": "cone", "transform": {"position": [1, 0, 0]},
         "row": {"along": [[0, 0, 0], [0, 0, 10], [10, 0, 10]], "count": 5, "face": true, "skip": [2]},
         "overrides": [{"path": "", "component": "Spinner", "fields": {"target": {"ref": "post"}}}]},
        {"name": "Probe", "components": [{"type": "Probe", "obj": {"ref": "cone_5"}}]}]})"))
        << log.lines().back().text;

    EXPECT_EQ(find("Cone 2"), nullptr);  // skipped; the others keep their numbers
    // 20 m of line, one copy every 5 m; the offset turns with each copy's facing.
    EXPECT_TRUE(near(find("Cone 1")->transform().localPosition(), {1, 0, 0}));
    // Copy 3 lands on the corner, 10 along the line, and still faces along the first leg: its
    // offset stays on +x.
    EXPECT_TRUE(near(find("Cone 3")->transform().localPosition(), {1, 0, 10}));
    // 15 along the line is (5, 0, 10). Facing +x is a yaw of 90, which turns the offset (1, 0, 0)
    // into (0, 0, -1).
    EXPECT_TRUE(near(find("Cone 4")->transform().localPosition(), {5, 0, 9}));
    EXPECT_TRUE(near(find("Cone 5")->transform().localPosition(), {10, 0, 9}));
    EXPECT_NEAR(yawOf(*find("Cone 1")), 0, 0.01);
    EXPECT_NEAR(yawOf(*find("Cone 4")), 90, 0.01);
    EXPECT_EQ(find("Cone 4")->tag(), "Cone");
    // The override is applied to the copies, and its reference is looked up among the scene's ids
    // rather than the prefab's.
    EXPECT_EQ(get<Spinner>("Cone 4")->target.get(), find("Post"));
    // The id takes the same number as the name: "cone" gives cone_5 for Cone 5, with the skipped
    // number left unused.
    EXPECT_EQ(get<Probe>("Probe")->obj.get(), find("Cone 5"));
}

TEST_F(DataTest, ARowBySpacingAndAGridOfPlainObjects) {
    ASSERT_TRUE(load("Laid", R"({"objects": [
        {"name": "Tree", "row": {"along": [[0, 0, 0], [0, 0, 7]], "spacing": 3}},
        {"name": "Hole", "id": "hole", "components": [{"type": "Spinner"}],
         "grid": {"origin": [10, 0, 0], "columns": 3, "rows": 2, "step": [2, 4], "turn": 90}}]})"))
        << log.lines().back().text;
    // With a spacing of 3 on a line of 7 the copies stand at 0, 3 and 6; a fourth at 9 would be
    // past the end, so the last stretch of 1 stays empty.
    EXPECT_TRUE(near(find("Tree 3")->transform().localPosition(), {0, 0, 6}));
    EXPECT_EQ(find("Tree 4"), nullptr);
    // Numbered row by row; a quarter turn takes the columns from +x to -z.
    EXPECT_TRUE(near(find("Hole 2")->transform().localPosition(), {10, 0, -2}));
    // Hole 4 opens the second row. The row step of 4 runs along +z before the turn and along +x
    // after it.
    EXPECT_TRUE(near(find("Hole 4")->transform().localPosition(), {14, 0, 0}));
    // Third column, second row: two column steps of 2 give z = -4 and one row step of 4 gives x =
    // 14.
    EXPECT_TRUE(near(find("Hole 6")->transform().localPosition(), {14, 0, -4}));
    EXPECT_NE(get<Spinner>("Hole 6"), nullptr);
}

// Sets up one scene with two conditional includes and a Probe that refers into both, so a test can
// tell from the handles which file was read.
class LevelFiles : public DataTest {
protected:
    LevelFiles() {
        content->add("levels/a.json", R"({"objects": [{"name": "Level A", "id": "lv_a",
            "children": [{"name": "Spawn", "id": "lv_a_spawn"}]}]})");
        content->add("levels/b.json", R"({"objects": [{"name": "Level B", "id": "lv_b",
            "children": [{"name": "Spawn", "id": "lv_b_spawn"}]}]})");
        // Records stands before the includes, so its references point forward. The "ids" value
        // tells the loader which ids a skipped file would have made.
        content->add("scenes/Play.json", R"({"objects": [
            {"name": "Records", "components": [{"type": "Probe",
              "objs": [{"ref": "lv_a"}, {"ref": "lv_a_spawn"}, {"ref": "lv_b"}, {"ref": "lv_b_spawn"}]}]},
            {"name": "Levels", "children": [
              {"include": "levels/a.json", "when": "A", "ids": "lv_a"},
              {"include": "levels/b.json", "when": "B", "ids": "lv_b"}]}]})");
    }
    // Keeps the order of the scene's "objs" list (a, a's spawn, b, b's spawn), with null for an
    // empty handle. Call it after a successful load, since it uses Records unchecked.
    std::vector<SceneObject*> records() {
        std::vector<SceneObject*> out;
        for (auto& h : get<Probe>("Records")->objs)
            out.push_back(h.get());
        return out;
    }
};

TEST_F(LevelFiles, OnlyTheChosenFileIsReadAndReferencesIntoTheOthersAreEmpty) {
    // The condition receives the entry's "when" text and has to be in place before the load that
    // asks it.
    engine.module<LoadChoices>().setIncludeCondition([](std::string_view w) { return w == "B"; });
    ASSERT_TRUE(engine.scenes().loadNow("Play")) << log.lines().back().text;
    EXPECT_EQ(find("Levels/Level A"), nullptr);
    ASSERT_NE(find("Levels/Level B"), nullptr);
    // lv_a and lv_a_spawn both belong to the skipped file's ids, so they load as empty handles
    // instead of failing the scene.
    EXPECT_EQ(records(), (std::vector<SceneObject*>{nullptr, nullptr, find("Levels/Level B"),
                                                    find("Levels/Level B/Spawn")}));
}

TEST_F(LevelFiles, WithoutAConditionEveryFileIsRead) {
    ASSERT_TRUE(engine.scenes().loadNow("Play")) << log.lines().back().text;
    for (SceneObject* o : records())
        EXPECT_NE(o, nullptr);
}

// lv_ab starts with the letters of lv_a but has no underscore after them, so the skipped file does
// not account for it and the load fails.
TEST_F(LevelFiles, AReferenceOutsideTheSkippedIdsStillDangles) {
    engine.module<LoadChoices>().setIncludeCondition([](std::string_view) { return false; });
    // Replaces the scene of the same name that the fixture's constructor added.
    content->add("scenes/Play.json", R"({"objects": [
        {"name": "R", "components": [{"type": "Probe", "obj": {"ref": "lv_ab"}}]},
        {"include": "levels/a.json", "when": "A", "ids": "lv_a"}]})");
    Result<void> r = engine.scenes().loadNow("Play");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("no object with id 'lv_ab'"), std::string::npos) << r.error();
}

TEST(IdWithin, TheIdItselfOrItsUnderscoreNames) {
    EXPECT_TRUE(idWithin("road_01", "road_01"));
    EXPECT_TRUE(idWithin("road_01_spawn", "road_01"));
    // A bare prefix test would accept this one: road_010 starts with road_01, but the next
    // character is 0 and not an underscore.
    EXPECT_FALSE(idWithin("road_010", "road_01"));
    // Something must follow the underscore.
    EXPECT_FALSE(idWithin("road_01_", "road_01"));
    EXPECT_FALSE(idWithin("road_0", "road_01"));
    EXPECT_FALSE(idWithin("x", ""));
}

}  // namespace sc::test
