// Transform poses: Euler read-back through the hierarchy, and re-parenting that keeps the pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine_rig.h"

namespace sc::test {
namespace {

// Writes poses, parents and layers through Transform and its object, then compares what reads
// back. Rotations are compared as quaternions where different angles can mean the same turn, and
// positions within a tolerance, as float error grows with each parent passed through. The
// re-parenting tests run over a table of parent chains, and the hierarchy tests build small trees
// of their own to check order, paths and change reports.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The range is half open: a full turn must read as 0, never as 360.
void expectInRange(Vector3 e) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
}

struct EulerCase {
    // The angles written, in degrees. They may lie outside the range or be one of several triples
    // for the same turn.
    Vector3 set;
    Vector3 readBack;
};
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "(" << c.set.x << "," << c.set.y << "," << c.set.z << ")";
}

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, LocalAndWorldReadBackInRange) {
    SceneFixture f;
    SceneObject& parent = f.engine.createObject("Boom");
    // A turned parent makes local and world angles differ, so a setter or getter that mixed up the
    // two would be caught.
    parent.transform().setLocalEulerAngles({15, -120, 5});
    SceneObject& obj = f.engine.createObject("Bucket", &parent.transform());
    Transform& t = obj.transform();

    t.setLocalEulerAngles(GetParam().set);
    Vector3 local = t.localEulerAngles();
    expectInRange(local);
    expectNear(local, GetParam().readBack, 2e-3f);
    // Compares the turns themselves, which holds whichever triple is read back.
    EXPECT_TRUE(approximately(Quaternion::euler(local), Quaternion::euler(GetParam().set)));

    t.setEulerAngles(GetParam().set);
    Vector3 world = t.eulerAngles();
    expectInRange(world);
    // Looser than the local check, as the value goes through the parent's rotation on the way in
    // and out.
    EXPECT_TRUE(approximately(Quaternion::euler(world), Quaternion::euler(GetParam().set), 1e-3f));
}

// Angles wrap, so 400 reads as 40 and -30 as 330. A pitch of 100 is past straight down and comes
// back as 80 with the other two axes turned by 180. Adding 360 to -1e-5 rounds to exactly 360 in a
// float, so that case must still end up as 0.
INSTANTIATE_TEST_SUITE_P(
    Scene, EulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                      EulerCase{{-30, -45, -60}, {330, 315, 300}},
                      EulerCase{{0, 400, 0}, {0, 40, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                      EulerCase{{0, -1e-5f, 0}, {0, 0, 0}}, EulerCase{{100, 0, 0}, {80, 180, 180}},
                      EulerCase{{-90, 0, 0}, {270, 0, 0}},
                      EulerCase{{10, 190, -170}, {10, 190, 190}}));

struct Pose {
    Vector3 position, euler, scale;
};

// Sets local values only; for a root these are also the world values.
void place(Transform& t, const Pose& p) {
    t.setLocalPosition(p.position);
    t.setLocalEulerAngles(p.euler);
    t.setLocalScale(p.scale);
}

struct ParentCase {
    const char* name;
    Pose grandparent, parent;
};
// Test names stay short in listings.
void PrintTo(const ParentCase& c, std::ostream* os) {
    *os << c.name;
}

class Reparent : public ::testing::TestWithParam<ParentCase> {
protected:
    SceneFixture f;
    Transform* parent = nullptr;
    Transform* child = nullptr;
    // Builds here because the parameter decides the poses. The child begins as a root with three
    // different scale factors, so swapped axes would show.
    void SetUp() override {
        Transform& g = f.engine.createObject("Grandparent").transform();
        place(g, GetParam().grandparent);
        parent = &f.engine.createObject("Parent", &g).transform();
        place(*parent, GetParam().parent);
        child = &f.engine.createObject("Child").transform();
        place(*child, {{4, 5, 6}, {20, 30, 40}, {1, 2, 3}});
    }
};

TEST_P(Reparent, KeepsTheWorldPoseBothWays) {
    // Copies taken before any move, used as the reference for both directions.
    const Vector3 pos = child->position();
    const Quaternion rot = child->rotation();
    const Vector3 scale = child->lossyScale();

    ASSERT_TRUE(child->setParent(parent));
    EXPECT_EQ(child->parent(), parent);
    // A new child is added at the end of the list.
    EXPECT_EQ(parent->child(parent->childCount() - 1), child);
    expectNear(child->position(), pos, 1e-3f);
    EXPECT_TRUE(approximately(child->rotation(), rot, 1e-4f));
    expectNear(child->lossyScale(), scale, 1e-4f);

    ASSERT_TRUE(child->setParent(nullptr));
    EXPECT_EQ(child->parent(), nullptr);
    // Without a parent the object must be listed among its scene's roots again.
    const auto& roots = child->object().scene().roots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), &child->object()), roots.end());
    expectNear(child->position(), pos, 1e-3f);
    EXPECT_TRUE(approximately(child->rotation(), rot, 1e-4f));
    // As a root its local scale is its world scale, so any factor left over from the parent would
    // show here.
    expectNear(child->localScale(), scale, 1e-4f);
}

TEST_P(Reparent, WithoutKeepingTheWorldPoseKeepsTheLocalOne) {
    const Vector3 localPos = child->localPosition();
    const Quaternion localRot = child->localRotation();
    ASSERT_TRUE(child->setParent(parent, false));
    // Exact equality is right here: the local values are left alone, not computed back from a
    // world pose.
    EXPECT_EQ(child->localPosition(), localPos);
    EXPECT_EQ(child->localRotation(), localRot);
    EXPECT_EQ(child->localScale(), (Vector3{1, 2, 3}));
    // The world position does change: it is now the old local one seen through the parent.
    expectNear(child->position(), parent->transformPoint(localPos), 1e-3f);
}

// Used as a grandparent it changes nothing, so those cases test the parent alone.
const Pose kIdentity{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};

// The last case stacks two turned and scaled levels: 0.5 times 3 makes a combined scale of 1.5.
INSTANTIATE_TEST_SUITE_P(
    Scene, Reparent,
    ::testing::Values(
        ParentCase{"Rotated", kIdentity, {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}},
        ParentCase{"RotatedAndScaled", kIdentity, {{5, -2, 1}, {30, 45, 10}, {2, 2, 2}}},
        ParentCase{"NonUniformScale", kIdentity, {{0, 1, 0}, {0, 0, 0}, {1, 3, 0.5f}}},
        ParentCase{"UnderARotatedScaledGrandparent",
                   {{-3, 0, 7}, {0, -60, 0}, {0.5f, 0.5f, 0.5f}},
                   {{1, 2, 3}, {45, 0, 20}, {3, 3, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hierarchy, RefusesCyclesAndKeepsChildOrder) {
    SceneFixture f;
    Transform& a = f.engine.createObject("A").transform();
    Transform& b = f.engine.createObject("B", &a).transform();
    Transform& c = f.engine.createObject("C", &b).transform();
    // C is already below A through B, so this would close a loop. A refusal returns false and
    // leaves the parent as it was.
    EXPECT_FALSE(a.setParent(&c));
    EXPECT_FALSE(a.setParent(&a));
    EXPECT_EQ(a.parent(), nullptr);
    Transform& d = f.engine.createObject("D", &a).transform();
    EXPECT_EQ(a.child(0), &b);
    EXPECT_EQ(a.child(1), &d);
    // One past the end and below zero both give null.
    EXPECT_EQ(a.child(2), nullptr);
    EXPECT_EQ(a.child(-1), nullptr);
    EXPECT_EQ(a.find("B/C"), &c);
    EXPECT_EQ(c.object().path(), "A/B/C");
    // Moving D to the front pushes B from 0 to 1.
    d.setSiblingIndex(0);
    EXPECT_EQ(a.child(0), &d);
    EXPECT_EQ(b.siblingIndex(), 1);
}

// Hears what a watch of its transform reports.
class PoseWatcher : public Component {
public:
    std::vector<const Transform*> moves;  // the transform written, each time
    int layers = 0;
    void watch(bool on) { watchTransform(on); }

protected:
    // Keeps which transform was written, not its pose, so the tests can check both the source and
    // the number of reports.
    void transformChanged(const Transform& changed) override { moves.push_back(&changed); }
    void layerChanged() override { ++layers; }
};

TEST(Hierarchy, AWatchHearsItsTransformAndItsAncestorsOnlyWhileOn) {
    SceneFixture f;
    Transform& root = f.engine.createObject("Root").transform();
    Transform& mid = f.engine.createObject("Mid", &root).transform();
    Transform& leaf = f.engine.createObject("Leaf", &mid).transform();
    Transform& other = f.engine.createObject("Other").transform();
    // Sits under the watched leaf, to show that writes further down are not reported.
    f.engine.createObject("Below", &leaf);
    auto& w = leaf.object().addComponent<PoseWatcher>();
    w.watch(true);
    root.setPosition({1, 0, 0});
    mid.setLocalScale({2, 2, 2});
    leaf.setLocalRotation(Quaternion::euler({0, 90, 0}));
    other.setPosition({5, 0, 0});
    leaf.find("Below")->setPosition({0, 1, 0});
    // Five writes, three reports: Other is outside the chain and Below is beneath it. Each write
    // that is heard is reported once.
    EXPECT_EQ(w.moves, (std::vector<const Transform*>{&root, &mid, &leaf}));

    // Moved under another root: that one's writes are heard from then on, the old one's not.
    w.moves.clear();
    ASSERT_TRUE(mid.setParent(&other));
    ASSERT_FALSE(w.moves.empty());
    // The move may be reported more than once, but always as a write to mid, the transform that
    // was re-parented.
    EXPECT_TRUE(std::all_of(w.moves.begin(), w.moves.end(), [&](auto* t) { return t == &mid; }));
    w.moves.clear();
    root.setPosition({0, 0, 0});
    other.setPosition({6, 0, 0});
    EXPECT_EQ(w.moves, (std::vector<const Transform*>{&other}));

    leaf.object().setLayer(4);
    // Setting the same layer again is no change and is not reported.
    leaf.object().setLayer(4);
    EXPECT_EQ(w.layers, 1);

    w.moves.clear();
    // Ends both kinds of report: the move to layer 5 below leaves the count at 1.
    w.watch(false);
    other.setPosition({7, 0, 0});
    leaf.setPosition({0, 0, 0});
    leaf.object().setLayer(5);
    EXPECT_TRUE(w.moves.empty());
    EXPECT_EQ(w.layers, 1);
}

// Includes and prefabs nest thousands deep; a path reads back to its object at any depth.
TEST(Hierarchy, APathFindsItsObjectAtAnyDepth) {
    SceneFixture f;
    // The empty root name makes the path start with a slash, giving "/L0/L1" and so on.
    SceneObject* deepest = &f.engine.createObject("");
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        // Names repeat after ten levels, so a look-up has to follow the whole path; the last name
        // alone fits 300 objects.
        deepest = &f.engine.createObject("L" + std::to_string(i % 10), &deepest->transform());
        expected += "/L" + std::to_string(i % 10);
    }
    EXPECT_EQ(deepest->path(), expected);  // under a root with an empty name
    EXPECT_EQ(f.engine.scenes().activeScene()->find(expected), deepest);
}

}  // namespace
}  // namespace sc::test
