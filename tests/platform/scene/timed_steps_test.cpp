// Sequences, delayed and repeated calls: when they resume, in which order, and when they end.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_rig.h"

namespace sc::test {
namespace {

using Calls = std::vector<std::string>;

// Sequences write into the test's list with the frame they ran in.
struct Tape {
    // Borrowed pointers, so copies of a Tape share one list and read the frame number at the
    // moment of the note. Both targets must outlive each sequence that holds a copy.
    Calls* calls;
    const int* frameNo;
    void note(const std::string& what) const {
        calls->push_back(what + "@" + std::to_string(*frameNo));
    }
};

// Only what the sequences and calls wrote.
Calls notesIn(const Calls& calls) {
    // Only notes carry an '@'; lines such as "frame 1" or "H.start" do not and are dropped.
    Calls out;
    for (const auto& c : calls)
        if (c.find('@') != std::string::npos) out.push_back(c);
    return out;
}

class TimedSteps : public ::testing::Test, public SceneFixture {
protected:
    // Points at members of the SceneFixture base, which is built before this member.
    Tape tape{&calls, &frameNo};
    // A quiet component on a fresh object, to own timed steps.
    Recorder& host(const std::string& name = "H") {
        Recorder& r = recObject(name);
        r.traceFrames = false;
        // Drops the lines written while the object was made. It also wipes earlier notes, so call
        // host() before starting anything whose notes matter.
        calls.clear();
        return r;
    }
};

// Parameters are taken by value because a coroutine keeps copies of them in its own frame. A
// reference to a caller's temporary would dangle after the first wait.
Sequence noteAfter(Tape tape, std::string what, float seconds) {
    co_await WaitSeconds{seconds};
    tape.note(what);
}

Sequence noteAfterReal(Tape tape, std::string what, float seconds) {
    co_await WaitRealSeconds{seconds};
    tape.note(what);
}

// Has no end of its own, so its notes stop only when the owner's state ends it.
Sequence noteEachFrame(Tape tape, std::string what) {
    for (;;) {
        co_await NextFrame{};
        tape.note(what);
    }
}

TEST_F(TimedSteps, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
    Recorder& h = host();
    h.startSequence(noteAfter(tape, "game", 0.5f));
    h.startSequence(noteAfterReal(tape, "real", 0.5f));
    h.invoke([this] { tape.note("invoke"); }, 0.5f);
    engine.time().setTimeScale(0);
    // Frames default to 1/60 s, so half a real second is over in frame 30 while game time stays at
    // 0.
    frames(60);
    EXPECT_EQ(notesIn(calls), (Calls{"real@30"}));
    EXPECT_EQ(engine.time().time(), 0.0);
    engine.time().setTimeScale(1);
    // The game waits still need their full half second, 30 frames after the 60 frozen ones, hence
    // frame 90. The sequence was scheduled before the call and so writes first.
    frames(30);
    EXPECT_EQ(notesIn(calls), (Calls{"real@30", "game@90", "invoke@90"}));
}

TEST_F(TimedSteps, DelayedRepeatedAndCancelledCalls) {
    Recorder& h = host();
    // Frames of a quarter second: times are exact in binary.
    h.invoke([this] { tape.note("once"); }, 0.5f);
    // Even a zero delay waits for the next frame's turn; nothing is called from inside invoke.
    h.invoke([this] { tape.note("now"); }, 0);
    // Due at 0.25 s and then each 0.5 s: frames 1, 3 and 5. The cancel in frame 4 comes before the
    // third call.
    h.invokeRepeating([this] { tape.note("every"); }, 0.25f, 0.5f);
    EXPECT_TRUE(h.isInvoking());
    h.onUpdate = [this](Recorder& self) {
        if (frameNo == 4) self.cancelInvokes();
    };
    frames(8, 0.25);
    EXPECT_FALSE(h.isInvoking());
    EXPECT_EQ(notesIn(calls), (Calls{"now@1", "every@1", "once@2", "every@3"}));
}

TEST_F(TimedSteps, EndWhenTheObjectIsDeactivatedNotWhenTheComponentIsDisabled) {
    Recorder& h = host();
    h.startSequence(noteEachFrame(tape, "seq"));
    h.invokeRepeating([this] { tape.note("call"); }, 0, 0);
    frame();
    // Disabling the component alone does not end its steps, which is why both still write in frame
    // 2.
    h.setEnabled(false);
    frame();
    // Enabled again first, so that only the inactive object can be what ends the steps.
    h.setEnabled(true);
    h.object().setActive(false);
    frame();
    h.object().setActive(true);  // what ended stays ended
    frame();
    EXPECT_FALSE(h.isInvoking());
    EXPECT_EQ(engine.scheduler().liveSequences(), 0u);
    EXPECT_EQ(notesIn(calls), (Calls{"seq@1", "call@1", "seq@2", "call@2"}));
}

TEST_F(TimedSteps, StartingOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
    Recorder& h = host();
    h.object().setActive(false);
    bool ran = false;
    // The flag comes in as a parameter, not a capture: captures live in the lambda object,
    // parameters in the coroutine's own frame.
    auto body = [](bool* ran) -> Sequence {
        *ran = true;
        // Makes the lambda a coroutine although it has nothing to wait for.
        co_return;
    };
    // An id of 0 means nothing was started.
    EXPECT_EQ(h.startSequence(body(&ran)), 0u);
    h.invoke([&] { ran = true; }, 0);
    h.invokeRepeating([&] { ran = true; }, 0, 1);
    h.object().setActive(true);
    frames(3);
    EXPECT_FALSE(ran);
    // One error for each of the three refused calls.
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_TRUE(log.contains(LogLevel::Error, "'H'"));
}

TEST_F(TimedSteps, ResumeAfterUpdatesBeforeLateUpdatesInSchedulingOrder) {
    Recorder& h = host();
    h.traceFrames = true;
    // The later one is due sooner, yet both wake in the order they were scheduled.
    h.startSequence(noteAfter(tape, "first", 0.25f));
    h.startSequence(noteAfter(tape, "second", 0.125f));
    // A second object shows that steps wait for the updates of all objects, not just their
    // owner's.
    recObject("Other");
    calls.clear();
    // One frame of 0.25 s makes both waits due at once, so only the scheduling order can decide
    // which writes first.
    frame(0.25);
    EXPECT_EQ(calls, (Calls{"frame 1", "H.start", "Other.start", "H.update", "Other.update",
                            "first@1", "second@1", "H.late", "Other.late"}));
}

// Each of these waits, started in frame 1, resumes in frame 2 and not earlier.
struct NextFrameCase {
    const char* name;
    // A factory and not a ready Sequence, because the tape belongs to the fixture that each test
    // builds for itself.
    std::function<Sequence(Tape)> make;
};
// Test names stay short in listings.
void PrintTo(const NextFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class NextFrameWaits : public ::testing::TestWithParam<NextFrameCase> {};

TEST_P(NextFrameWaits, ResumeInTheFollowingFrame) {
    SceneFixture f;
    Tape tape{&f.calls, &f.frameNo};
    Recorder& h = f.recObject("H");
    h.traceFrames = false;
    // Started during the updates of frame 1, ahead of that frame's turn for timed steps. A wait
    // that is already over could slip through in the same frame, and would then write "after@1".
    h.onUpdate = [&](Recorder& self) {
        if (f.frameNo == 1) self.startSequence(GetParam().make(tape));
    };
    f.frames(3);
    EXPECT_EQ(notesIn(f.calls), (Calls{"before@1", "after@2"}));
}

// The wait is held by value in the coroutine's frame, so the temporary from the case table may go
// once the sequence is made.
template <class Wait>
Sequence waitOnce(Tape tape, Wait wait) {
    tape.note("before");
    co_await wait;
    tape.note("after");
}

const NextFrameCase kNextFrameCases[] = {
    {"ZeroGameSeconds", [](Tape t) { return waitOnce(t, WaitSeconds{0}); }},
    {"ZeroRealSeconds", [](Tape t) { return waitOnce(t, WaitRealSeconds{0}); }},
    {"NegativeSeconds", [](Tape t) { return waitOnce(t, WaitSeconds{-1}); }},
    {"NextFrame", [](Tape t) { return waitOnce(t, NextFrame{}); }},
    {"UntilAlreadyTrue", [](Tape t) { return waitOnce(t, WaitUntil{[] { return true; }}); }},
    {"WhileAlreadyFalse", [](Tape t) { return waitOnce(t, WaitWhile{[] { return false; }}); }},
};

INSTANTIATE_TEST_SUITE_P(Scene, NextFrameWaits, ::testing::ValuesIn(kNextFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Conditions as game code writes them: inline with plain captures, or named when they own
// state. The named ones hold heap strings, so a wait destroyed twice is caught.
Sequence untilGateOpens(Tape tape, const bool* open) {
    tape.note("until");
    co_await WaitUntil{[open] { return *open; }};
    auto stillOpen = [open, why = std::string(40, 'u')] { return *open && !why.empty(); };
    // Handed over as a named object, so the wait and this local must each own their string. The
    // condition reads the string on each check, which would bring out a damaged copy.
    co_await WaitUntil{stillOpen};
    tape.note("until done");
}

Sequence whileGateShut(Tape tape, const bool* open) {
    tape.note("while");
    // The reverse order of untilGateOpens: here the named condition comes first and the inline one
    // second.
    auto shut = [open, why = std::string(40, 'w')] { return !*open && !why.empty(); };
    co_await WaitWhile{shut};
    co_await WaitWhile{[open] { return !*open; }};
    tape.note("while done");
}

TEST_F(TimedSteps, ConditionsAreCheckedEachFrameAfterTheUpdates) {
    Recorder& h = host();
    bool open = false;
    // Set during an update, and so already seen by the checks later in frame 3.
    h.onUpdate = [&](Recorder&) {
        if (frameNo == 3) open = true;
    };
    h.startSequence(untilGateOpens(tape, &open));
    h.startSequence(whileGateShut(tape, &open));
    h.startSequence(untilGateOpens(tape, &open));
    h.startSequence(whileGateShut(tape, &open));
    // The gate stays shut in frames 1 and 2, so all the sequences are still at their first wait
    // when they are stopped.
    frames(2);
    h.stopAllSequences();  // two are destroyed while they wait
    h.startSequence(untilGateOpens(tape, &open));
    h.startSequence(whileGateShut(tape, &open));
    // Drops the opening notes, which a sequence writes at once inside startSequence. What is left
    // can only come from the pair started last.
    calls.clear();
    frames(4);
    // Two waits each: both conditions hold from frame 3, so the second one passes in frame 4.
    EXPECT_EQ(notesIn(calls), (Calls{"until done@4", "while done@4"}));
}

struct FrameRate {
    double dt;
    int frames;  // frames a 1 s wait takes
};
void PrintTo(const FrameRate& c, std::ostream* os) {
    *os << c.frames << " fps";
}

class OneSecondWait : public ::testing::TestWithParam<FrameRate> {};

// Sums of frame times land a hair off whole seconds; the wait must still end on the exact frame.
TEST_P(OneSecondWait, EndsOnTheExactFrame) {
    SceneFixture f;
    Tape tape{&f.calls, &f.frameNo};
    Recorder& h = f.recObject("H");
    h.traceFrames = false;
    // Starts the wait at a time that is already a sum of rounded frame lengths. Added up ten
    // times, 0.1 gives a little less than 1 in binary.
    f.frames(7, GetParam().dt);  // some time already gone
    h.startSequence(noteAfter(tape, "done", 1.0f));
    f.calls.clear();
    // Two frames more than needed, so a late wait still ends and shows up in the list if the check
    // fails.
    f.frames(GetParam().frames + 2, GetParam().dt);
    // Seven frames are already gone: at 60 frames a second the wait must end in frame 67, neither
    // 66 nor 68.
    auto done =
        std::find(f.calls.begin(), f.calls.end(), "done@" + std::to_string(7 + GetParam().frames));
    ASSERT_NE(done, f.calls.end());
    // The list was cleared before frame 8, so a frame line comes ahead of the note. The entry just
    // before it shows that the note was written in that very frame.
    EXPECT_EQ(*(done - 1), "frame " + std::to_string(7 + GetParam().frames));
}

INSTANTIATE_TEST_SUITE_P(Scene, OneSecondWait,
                         ::testing::Values(FrameRate{1.0 / 60, 60}, FrameRate{1.0 / 50, 50},
                                           FrameRate{1.0 / 30, 30}, FrameRate{0.1, 10},
                                           FrameRate{1.0f / 60.0f, 60}));

// With 0 frames it never waits and runs from start to end in one go.
Sequence child(Tape tape, int frames) {
    tape.note("child in");
    for (int i = 0; i < frames; ++i)
        co_await NextFrame{};
    tape.note("child out");
}

Sequence parent(Tape tape) {
    tape.note("parent in");
    // Two waits inside the child end in frame 2, and the parent goes on in that same frame with no
    // frame lost at the hand-over.
    co_await child(tape, 2);
    tape.note("parent between");
    co_await child(tape, 0);  // no wait inside: goes straight on
    tape.note("parent out");
}

TEST_F(TimedSteps, NestedSequencesRunAsSteps) {
    Recorder& h = host();
    h.startSequence(parent(tape));
    frames(3);
    EXPECT_EQ(notesIn(calls), (Calls{"parent in@0", "child in@0", "child out@2", "parent between@2",
                                     "child in@2", "child out@2", "parent out@2"}));
    EXPECT_EQ(engine.scheduler().liveSequences(), 0u);
}

TEST_F(TimedSteps, StoppingAParentInsideANestedWaitEndsBoth) {
    Recorder& h = host();
    SequenceId id = h.startSequence(parent(tape));
    // Leaves the parent waiting on a child that still has a frame to go.
    frame();
    // The id names the outer sequence, yet the inner one must end with it: neither "child out" nor
    // "parent out" may appear.
    h.stopSequence(id);
    frames(3);
    EXPECT_EQ(engine.scheduler().liveSequences(), 0u);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](auto& c) { return c.find("out") != std::string::npos; }),
              0);
}

Sequence throwsAfterAFrame(Tape tape) {
    tape.note("thrower in");
    // Puts the throw into a resume during a frame, outside the startSequence call.
    co_await NextFrame{};
    throw std::runtime_error("bucket jammed");
}

Sequence awaitsAThrower(Tape tape) {
    co_await throwsAfterAFrame(tape);
    tape.note("parent went on");
}

TEST_F(TimedSteps, ANestedStepThatThrowsEndsItsRunAndIsLogged) {
    Recorder& h = host();
    h.startSequence(awaitsAThrower(tape));
    frames(3);
    // The throw comes in frame 1, so a parent that carried on would have written exactly this
    // note.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "parent went on@1"), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bucket jammed"));
    EXPECT_EQ(engine.scheduler().liveSequences(), 0u);
}

// A sequence that ends its own world mid-step: it finishes the step, then never resumes.
struct SelfEndCase {
    const char* name;
    // Takes the id by pointer, because it is known only after startSequence has returned.
    std::function<void(Component&, SequenceId*)> act;
    bool objectSurvives;
};
// Test names stay short in listings.
void PrintTo(const SelfEndCase& c, std::ostream* os) {
    *os << c.name;
}

class SelfEnding : public ::testing::TestWithParam<SelfEndCase> {};

Sequence endsItself(Tape tape, Handle<Component> self, const SelfEndCase* c, SequenceId* id) {
    co_await NextFrame{};
    tape.note("acting");
    // May stop this sequence or destroy its owner while it is running. The coroutine's frame has
    // to outlive the step, since the next line still uses the tape kept in it.
    c->act(*self, id);
    tape.note("same step");
    co_await NextFrame{};
    tape.note("resumed");
}

TEST_P(SelfEnding, FinishesTheStepAndNeverResumes) {
    SceneFixture f;
    Tape tape{&f.calls, &f.frameNo};
    Recorder& h = f.recObject("H");
    h.traceFrames = false;
    // Taken beforehand, since h may refer to a destroyed component after the frames have run.
    Handle<SceneObject> obj = h.object().handle();
    SequenceId id = 0;
    // The sequence stops at its first wait before the id is assigned and reads it only in frame 1,
    // when it is set.
    id = h.startSequence(endsItself(tape, h.handle(), &GetParam(), &id));
    f.calls.clear();
    f.frames(3);
    EXPECT_EQ(f.engine.scheduler().liveSequences(), 0u);
    EXPECT_EQ(static_cast<bool>(obj), GetParam().objectSurvives);
    EXPECT_EQ(notesIn(f.calls), (Calls{"acting@1", "same step@1"}));
}

// Only destroying the object makes its handle go false; destroying just the component ends the
// sequence and leaves the object alive.
const SelfEndCase kSelfEndCases[] = {
    {"StopsItself", [](Component& c, SequenceId* id) { c.stopSequence(*id); }, true},
    {"StopsAll", [](Component& c, SequenceId*) { c.stopAllSequences(); }, true},
    {"DeactivatesItsObject", [](Component& c, SequenceId*) { c.object().setActive(false); }, true},
    {"DestroysItsObject", [](Component& c, SequenceId*) { c.engine().destroy(c.object()); }, false},
    {"DestroysItsComponent", [](Component& c, SequenceId*) { c.engine().destroy(c); }, true},
};

INSTANTIATE_TEST_SUITE_P(Scene, SelfEnding, ::testing::ValuesIn(kSelfEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sc::test
