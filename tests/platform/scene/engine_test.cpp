// The engine as a whole: a bare engine, hooks that change the hook lists while they run, and
// sequence frames ending around their components (destroy, shutdown).
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace sc::test {
namespace {

Sequence forever() {
    for (;;)
        co_await WaitSeconds{1e6f};
}

TEST(BareEngine, RunsWithNoServicesAndKeepsItsOwnLog) {
    Engine engine({});
    auto source = std::make_shared<LambdaSource>();
    source->add("Empty", [](Scene& s) -> Result<void> {
        s.createObject("Ground");
        return {};
    });
    engine.scenes().setSource(source);
    ASSERT_TRUE(engine.scenes().loadNow("Empty"));  // no trace to write to: fine
    struct Probe : Component {};
    SceneObject& o = engine.createObject("Lone");
    Probe& p = o.addComponent<Probe>();
    o.setActive(false);
    EXPECT_EQ(p.startSequence(forever()), 0u);
    EXPECT_TRUE(engine.log().contains(LogLevel::Error, "inactive"));
    engine.frame(0.1);
    engine.destroy(o);
    engine.frame(0.1);
    EXPECT_EQ(engine.find("Ground")->name(), "Ground");
}

// Modules outlive the scenes: a component's onDestroy at shutdown still reaches its module, and
// modules go in reverse order of creation.
TEST(Modules, OneEachMadeOnFirstUseAndDestroyedAfterTheScenes) {
    static std::vector<std::string> events;
    events.clear();
    struct World {
        explicit World(Engine&) { events.push_back("world made"); }
        ~World() { events.push_back("world gone"); }
        int bodies = 0;
    };
    struct Tweens {
        explicit Tweens(Engine&) {}
        ~Tweens() { events.push_back("tweens gone"); }
    };
    struct Body : Component {
        void onDestroy() override {
            engine().module<World>().bodies--;
            events.push_back("body gone");
        }
    };
    {
        Engine engine({});
        EXPECT_EQ(engine.findModule<World>(), nullptr);
        World& w = engine.module<World>();
        EXPECT_EQ(&engine.module<World>(), &w);
        engine.module<Tweens>();
        engine.createObject("B").addComponent<Body>();
        w.bodies = 1;
        engine.frame(0.1);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"world made", "body gone", "tweens gone", "world gone"}));
}

TEST(Hooks, AHookMayRemoveItselfAndAddOthersWhileRunning) {
    SceneFixture f;
    auto counts = std::make_shared<std::vector<int>>(3, 0);
    int selfId = 0, lateId = 0;
    // Captures big enough to live on the heap, so a hook freed while running is caught.
    selfId = f.engine.addStepHook([&f, &selfId, counts, pad = std::string(64, 'x')] {
        f.engine.removeHook(selfId);
        f.engine.addStepHook([counts] { ++(*counts)[1]; });
        ++(*counts)[0];
        EXPECT_EQ(pad.size(), 64u);
    });
    lateId = f.engine.addLateHook([counts] { ++(*counts)[2]; });
    f.engine.addLateHook([&f, &lateId] { f.engine.removeHook(lateId); });
    f.frames(3, 1.0 / 50);
    // The added hook joins from the next step; the removed late hook ran once, in frame 1.
    EXPECT_EQ(*counts, (std::vector<int>{1, 2, 1}));
}

TEST(Reentry, FramesAndImmediateLoadsFromInsideAFrameAreRefused) {
    SceneFixture f;
    f.source->add("Yard", [](Scene& s) -> Result<void> {
        s.createObject("Digger");
        return {};
    });
    Recorder& r = f.recObject("Crane");
    r.traceFrames = false;
    bool refused = false;
    r.onUpdate = [&](Recorder& self) {
        self.engine().frame(0.1);
        refused = !self.engine().scenes().loadNow("Yard");
    };
    f.frame();
    EXPECT_TRUE(refused);
    EXPECT_EQ(f.engine.frameCount(), 1);
    EXPECT_NE(f.engine.find("Crane"), nullptr);
    EXPECT_EQ(f.log.count(LogLevel::Error), 2);
}

// A sequence whose frame holds a guard that reports through its component when the frame goes.
class Digger : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::string name = "Digger";

    Sequence dig() {
        struct Guard {
            Digger* self;
            ~Guard() { self->calls->push_back(self->name + " guard"); }
        } guard{this};
        co_await NextFrame{};
        // An awaiter holding heap state, alive in the frame while it waits.
        auto never = [pad = std::string(64, 'd')] { return pad.empty(); };
        co_await WaitUntil{never};
    }
    Sequence digNested() { co_await dig(); }
};

struct FrameEndCase {
    const char* name;
    std::function<void(SceneFixture&, Digger&)> end;
};
// Test names stay short in listings.
void PrintTo(const FrameEndCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceFrames : public ::testing::TestWithParam<FrameEndCase> {};

TEST_P(SequenceFrames, AreDestroyedWhileTheirComponentStillExists) {
    std::vector<std::string> calls;
    {
        SceneFixture f;
        Digger& d = f.engine.createObject("Pit").addComponent<Digger>();
        d.calls = &calls;
        d.startSequence(d.dig());
        d.startSequence(d.digNested());
        d.invoke([] {}, 5);
        f.engine.destroy(d.object(), 100);  // a delayed destroy still pending
        f.frames(2);
        GetParam().end(f, d);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Digger guard", "Digger guard"}));
}

const FrameEndCase kFrameEnds[] = {
    {"DestroyObject",
     [](SceneFixture& f, Digger& d) {
         f.engine.destroy(d.object());
         f.frame();
     }},
    {"DestroyComponent",
     [](SceneFixture& f, Digger& d) {
         f.engine.destroy(d);
         f.frame();
     }},
    {"Deactivate", [](SceneFixture&, Digger& d) { d.object().setActive(false); }},
    {"EngineShutdown", [](SceneFixture&, Digger&) {}},
    {"SceneLoad",
     [](SceneFixture& f, Digger&) {
         f.source->add("Next", [](Scene&) -> Result<void> { return {}; });
         f.engine.scenes().loadScene("Next");
         f.frame();
     }},
};

INSTANTIATE_TEST_SUITE_P(Scene, SequenceFrames, ::testing::ValuesIn(kFrameEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sc::test
