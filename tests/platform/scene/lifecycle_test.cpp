// Order of the component callbacks through activation, enabling, destruction and scene loads.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace sc::test {
namespace {

using Calls = std::vector<std::string>;

// One script and the whole call list it must leave. The lists are compared exactly, so an extra
// callback fails a case just as a missing or misplaced one does.
struct LifecycleCase {
    const char* name;
    std::function<void(SceneFixture&)> script;
    Calls expected;
};
// Test names stay short in listings.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// The comparison runs while the fixture is still alive, so the callbacks that engine shutdown
// sends to surviving components never belong in an expected list.
TEST_P(Lifecycle, CallsInOrder) {
    SceneFixture f;
    GetParam().script(f);
    EXPECT_EQ(f.calls, GetParam().expected);
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
const LifecycleCase kCases[] = {
    {"SceneLoadWakesAndEnablesAllInFileOrderBeforeAnyStart",
     [](SceneFixture& f) {
         f.source->add("Site", [&f](Scene& s) -> Result<void> {
             SceneObject& a = s.createObject("A");
             f.rec(a, "A");
             f.rec(s.createObject("B"), "B");
             // Made after B but a child of A: file order, not hierarchy order, decides.
             f.rec(s.createObject("C", &a.transform()), "C");
             // No callback runs during the build: "built" comes first in the list, ahead of
             // A.awake.
             f.mark("built");
             return {};
         });
         // A failed ASSERT leaves only this lambda; CallsInOrder still goes on to compare the
         // list.
         ASSERT_TRUE(f.engine.scenes().loadNow("Site"));
         f.frame();
     },
     {"built", "A.awake", "A.enable", "B.awake", "B.enable", "C.awake", "C.enable", "frame 1",
      "A.start", "B.start", "C.start", "A.update", "B.update", "C.update", "A.late", "B.late",
      "C.late"}},

    {"ObjectActivatedUnderInactiveParentWaitsForTheParent",
     [](SceneFixture& f) {
         SceneObject& p = f.engine.createObject("P");
         // Switched off before the recorder is added, because a component added to an active
         // object wakes at once.
         p.setActive(false);
         f.rec(p, "P");
         SceneObject& c = f.engine.createObject("C", &p.transform());
         c.setActive(false);
         f.rec(c, "C");
         // Sets only C's own flag. With P still off nothing is sent, so C.awake comes after the
         // "parent on" mark.
         c.setActive(true);
         EXPECT_TRUE(c.activeSelf());
         EXPECT_FALSE(c.activeInHierarchy());
         f.mark("parent on");
         p.setActive(true);
         f.frame();
         f.mark("parent off");
         p.setActive(false);
         EXPECT_FALSE(c.activeInHierarchy());
         f.frame();
     },
     {"parent on", "P.awake", "P.enable", "C.awake", "C.enable", "frame 1", "P.start", "C.start",
      "P.update", "C.update", "P.late", "C.late", "parent off", "P.disable", "C.disable",
      "frame 2"}},

    {"ComponentEnabledOnInactiveObjectWaitsForTheObject",
     [](SceneFixture& f) {
         SceneObject& o = f.engine.createObject("O");
         o.setActive(false);
         Recorder& r = f.rec(o, "R");
         r.setEnabled(false);
         // Toggling on an inactive object sends nothing, not even awake. No frame follows the
         // activation below, so the list ends without R.start.
         r.setEnabled(true);
         EXPECT_FALSE(r.isActiveAndEnabled());
         f.frame();
         f.mark("object on");
         o.setActive(true);
         EXPECT_TRUE(r.isActiveAndEnabled());
     },
     {"frame 1", "object on", "R.awake", "R.enable"}},

    {"DisabledComponentWakesButStartsOnlyTheFrameAfterItIsEnabled",
     [](SceneFixture& f) {
         f.source->add("Site", [&f](Scene& s) -> Result<void> {
             SceneObject& o = s.createObject("O");
             Recorder& r = f.rec(o, "R");
             // Disabled while still building, so R gets awake without enable when the load
             // finishes.
             r.setEnabled(false);
             Recorder& e = f.rec(o, "E");
             e.onUpdate = [&f, h = r.handle<Recorder>()](Recorder&) {
                 // R.enable arrives inside E's update in frame 2, but R gets no start, update or
                 // late in that frame. In frame 3 it starts, then updates ahead of E, since it was
                 // added first.
                 if (f.frameNo == 2) h->setEnabled(true);
             };
             return {};
         });
         ASSERT_TRUE(f.engine.scenes().loadNow("Site"));
         f.frames(3);
     },
     {"R.awake", "E.awake", "E.enable", "frame 1", "E.start", "E.update", "E.late", "frame 2",
      "E.update", "R.enable", "E.late", "frame 3", "R.start", "R.update", "E.update", "R.late",
      "E.late"}},

    {"ComponentAddedDuringAFrameWakesAtOnceAndStartsNextFrame",
     [](SceneFixture& f) {
         Recorder& a = f.recObject("A");
         a.traceFrames = false;
         a.onUpdate = [&f](Recorder& self) {
             // The hook runs every frame; without this guard frame 2 would add a second N.
             if (f.frameNo != 1) return;
             // N.awake and N.enable are recorded inside this call, before "added". N.start has to
             // wait for frame 2.
             f.rec(self.object(), "N").traceFrames = false;
             f.mark("added");
         };
         f.frames(2);
     },
     {"A.awake", "A.enable", "frame 1", "A.start", "N.awake", "N.enable", "added", "frame 2",
      "N.start"}},

    {"DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame",
     [](SceneFixture& f) {
         Recorder& a = f.recObject("A");
         Recorder& b = f.recObject("B");
         Recorder& c = f.recObject("C");
         f.frame();
         // Handles, not references: they are read again after the frame that frees A and C.
         Handle<SceneObject> ha = a.object().handle(), hc = c.object().handle();
         Handle<Recorder> hca = a.handle<Recorder>();
         b.onUpdate = [&f, ha, hc](Recorder&) {
             if (f.frameNo != 2) return;
             f.engine.destroy(*ha);
             f.engine.destroy(*hc);
             f.engine.destroy(*hc);  // twice: still one destruction
             // The flag is set at once while the handle still resolves. C, later in the order,
             // still gets its update and late in this frame.
             EXPECT_TRUE(ha->isDestroyed());
         };
         f.frame();
         EXPECT_FALSE(ha);
         EXPECT_FALSE(hc);
         EXPECT_FALSE(hca);
         f.frame();
     },
     {"A.awake", "A.enable", "B.awake", "B.enable", "C.awake", "C.enable", "frame 1", "A.start",
      "B.start", "C.start", "A.update", "B.update", "C.update", "A.late", "B.late", "C.late",
      // The destroyed ones still finish the frame; the others never notice.
      "frame 2", "A.update", "B.update", "C.update", "A.late", "B.late", "C.late", "A.disable",
      "A.destroy", "C.disable", "C.destroy", "frame 3", "B.update", "B.late"}},

    {"DestroyDisablesParentFirstAndDestroysChildrenFirst",
     [](SceneFixture& f) {
         Recorder& p = f.recObject("P");
         Recorder& c = f.recObject("C", &p.transform());
         SceneObject& asleep = f.engine.createObject("Asleep", &c.transform());
         asleep.setActive(false);
         f.rec(asleep, "Asleep");  // never awoken: no callbacks at all
         p.traceFrames = c.traceFrames = false;
         // Requested before the first frame, yet P and C still start in it, because destruction
         // waits for its end. Disable then runs P, C and destroy runs C, P.
         f.engine.destroy(p.object());
         f.frame();
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "frame 1", "P.start", "C.start", "P.disable",
      "C.disable", "C.destroy", "P.destroy"}},

    {"DisablingTwiceAndReenablingSendsEachEdgeOnce",
     [](SceneFixture& f) {
         Recorder& r = f.recObject("R");
         r.traceFrames = false;
         r.setEnabled(false);
         r.setEnabled(false);
         r.object().setActive(false);
         r.setEnabled(true);  // still off: the object is inactive
         // The only call here that turns R back on: of the five changes, just the first and this
         // one send anything. Awake is not repeated, and start comes once, in frame 1.
         r.object().setActive(true);
         f.frame();
         f.frame();
     },
     {"R.awake", "R.enable", "R.disable", "R.enable", "frame 1", "R.start", "frame 2"}},
};

INSTANTIATE_TEST_SUITE_P(Scene, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sc::test
