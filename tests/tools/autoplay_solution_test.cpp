/*
 * Checks how the text of an autoplay solution becomes a list of steps, and how a bad text is
 * refused. The parser takes the text and a file name and returns either the solution or an error
 * message that begins with that name. One test reads a single valid text covering the step kinds
 * and inspects the fields and defaults by position. The other runs a table of faulty texts, one
 * fault in each, against the start of the expected message.
 */
#include "tools/autoplay_solution.h"

#include <gtest/gtest.h>

namespace {

using sc::AutoplayCondition;
using sc::AutoplayStep;
using sc::parseAutoplaySolution;

TEST(AutoplaySolution, ReadsEveryStepKindWithItsDefaults) {
    auto s = parseAutoplaySolution(R"({"about": "a run", "steps": [
        {"wait": 1.5},
        {"drive": [[0, -20], [12, 5]], "speed": 25, "stop": false},
        {"drive": [[12, 20]], "reverse": true},
        {"axis": "Arm", "value": -1, "seconds": 1.2},
        {"key": "D"},
        {"button": "Grab", "hold": false},
        {"click": "Canvas/Some Button"},
        {"call": "Some/Object", "component": "Type", "op": "Op", "arg": 3},
        {"until": {"counter": "NoOfRoadPatches", "atMost": 0}, "timeout": 90},
        {"until": {"objectives": 1}},
        {"until": {"near": [12, 30], "within": 4}},
        {"until": "ended"},
        {"until": {"angle": "Excavator/Body/Base", "axis": "y", "to": 350}},
        {"until": {"angle": "Excavator/Base", "axis": "y", "atMost": 2}}]})",
                                   "01.json");
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->about, "a run");
    // Must stop the test on a mismatch, because the checks below index straight into the list up
    // to st[13]. The indices follow the order of the steps in the text, so a step inserted there
    // shifts all those after it.
    ASSERT_EQ(s->steps.size(), 14u);
    const auto& st = s->steps;
    EXPECT_EQ(st[0].kind, AutoplayStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(st[0].seconds, 1.5);
    EXPECT_EQ(st[1].points.size(), 2u);
    EXPECT_EQ(st[1].points[1].x, 12);
    // Points are written as [x, z] but kept in a two-part vector, so the z of 5 is found in y.
    EXPECT_EQ(st[1].points[1].y, 5);
    EXPECT_DOUBLE_EQ(st[1].speedKmh, 25);
    EXPECT_FALSE(st[1].stop);
    // Step 2 gives only its points and "reverse", so these are the defaults of a drive: speed 20,
    // arrival within 2.5, 60 s to get there and a stop at the end.
    EXPECT_DOUBLE_EQ(st[2].speedKmh, 20);
    EXPECT_DOUBLE_EQ(st[2].within, 2.5);
    EXPECT_DOUBLE_EQ(st[2].timeout, 60);
    EXPECT_TRUE(st[2].reverse && st[2].stop);
    // Giving "seconds" is what makes an input timed. The axis step has it; the key step below does
    // not, so it is held with no set end.
    EXPECT_TRUE(st[3].timed);
    EXPECT_FLOAT_EQ(st[3].value, -1);
    EXPECT_TRUE(st[4].hold && !st[4].timed);
    EXPECT_FALSE(st[5].hold);
    EXPECT_EQ(st[7].arg, 3);
    EXPECT_EQ(st[8].until.kind, AutoplayCondition::Kind::Counter);
    EXPECT_DOUBLE_EQ(st[8].timeout, 90);
    // The short form {"objectives": 1} is turned into a counter condition with the name
    // "Objectives" and the bound 1. It gives no timeout, so it shows the default of 120 s for an
    // until step, twice that of a drive.
    EXPECT_EQ(st[9].until.name, "Objectives");
    EXPECT_DOUBLE_EQ(st[9].until.atMost, 1);
    EXPECT_DOUBLE_EQ(st[9].timeout, 120);
    EXPECT_EQ(st[10].until.kind, AutoplayCondition::Kind::Near);
    EXPECT_DOUBLE_EQ(st[10].until.within, 4);
    EXPECT_EQ(st[11].until.kind, AutoplayCondition::Kind::Ended);
    EXPECT_EQ(st[12].until.kind, AutoplayCondition::Kind::Angle);
    EXPECT_EQ(st[12].until.axis, 1);
    // The target of "to" is stored in atMost as well, here 350 with a default tolerance of 3. The
    // same field is a plain upper bound in step 13, so angleTest has to be read to know which
    // meaning applies.
    EXPECT_DOUBLE_EQ(st[12].until.atMost, 350);
    EXPECT_DOUBLE_EQ(st[12].until.within, 3);
    EXPECT_EQ(st[13].until.angleTest, AutoplayCondition::AngleTest::AtMost);
    EXPECT_DOUBLE_EQ(st[13].until.atMost, 2);
}

TEST(AutoplaySolution, ErrorsNameTheFileAndTheJsonPointer) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Pointers count from zero, so the 5 in second place is reported at /steps/1 and the short
    // second point at /steps/0/drive/1. For a missing key the pointer names the key that was
    // expected, as in /steps/0/value for an axis without one.
    const Case cases[] = {
        {R"({"steps": [)", "s.json: not valid JSON"},
        {R"([])", "s.json: expected an object with \"steps\""},
        {R"({"about": "x"})", "s.json: /steps: expected a list of steps"},
        {R"({"steps": [], "extra": 1})", "s.json: /extra: unknown key"},
        {R"({"steps": [{"wait": 1}, 5]})", "s.json: /steps/1: expected a step object"},
        {R"({"steps": [{"speed": 3}]})", "s.json: /steps/0: no action"},
        {R"({"steps": [{"wait": 1, "drive": [[0, 0]]}]})",
         "s.json: /steps/0: a step has one action, found 'wait' and 'drive'"},
        {R"({"steps": [{"wait": -1}]})", "s.json: /steps/0/wait: must not be negative"},
        {R"({"steps": [{"drive": []}]})", "s.json: /steps/0/drive: expected a list of points"},
        {R"({"steps": [{"drive": [[0, 0], [1]]}]})",
         "s.json: /steps/0/drive/1: expected a point [x, z]"},
        {R"({"steps": [{"drive": [[0, 0]], "speed": 0}]})",
         "s.json: /steps/0/speed: expected a number above 0"},
        {R"({"steps": [{"drive": [[0, 0]], "reverse": 1}]})",
         "s.json: /steps/0/reverse: expected true or false"},
        {R"({"steps": [{"drive": [[0, 0]], "speeed": 10}]})",
         "s.json: /steps/0/speeed: unknown key"},
        {R"({"steps": [{"axis": "Arm"}]})", "s.json: /steps/0/value: expected a number"},
        {R"({"steps": [{"axis": "Arm", "value": 2}]})",
         "s.json: /steps/0/value: expected a value from -1 to 1"},
        {R"({"steps": [{"key": ""}]})", "s.json: /steps/0/key: expected a non-empty string"},
        {R"({"steps": [{"key": "D", "hold": false, "seconds": 1}]})",
         "s.json: /steps/0/seconds: a release has no hold time"},
        {R"({"steps": [{"call": "A", "component": "T"}]})",
         "s.json: /steps/0/op: expected a non-empty string"},
        {R"({"steps": [{"until": "done"}]})",
         "s.json: /steps/0/until: expected \"ended\" or a condition object"},
        {R"({"steps": [{"until": {"counter": "Rocks", "atMost": 0}}]})",
         "s.json: /steps/0/until/counter: unknown counter 'Rocks'"},
        {R"({"steps": [{"until": {"counter": "Objectives"}}]})",
         "s.json: /steps/0/until/atMost: expected a number"},
        {R"({"steps": [{"until": {"near": [1, 2, 3]}}]})",
         "s.json: /steps/0/until/near: expected a point [x, z]"},
        {R"({"steps": [{"until": {"angle": "A", "axis": "w", "to": 0}}]})",
         "s.json: /steps/0/until/axis: expected \"x\", \"y\" or \"z\""},
        {R"({"steps": [{"until": {"angle": "A", "axis": "x"}}]})",
         "s.json: /steps/0/until/to: expected a number"},
        {R"({"steps": [{"until": {"angle": "A", "axis": "x", "to": 1, "atMost": 2}}]})",
         "s.json: /steps/0/until: one of to, atMost, atLeast"},
        {R"({"steps": [{"until": {"objectives": 0, "active": "A"}}]})",
         "s.json: /steps/0/until: one condition per step"},
        // Bounds that go into integers (and describe the step) are range-checked.
        {R"({"steps": [{"until": {"angle": "A", "axis": "x", "atMost": 2111111111111}}]})",
         "s.json: /steps/0/until/atMost: expected a number from -360 to 360"},
        {R"({"steps": [{"until": {"angle": "A", "axis": "x", "to": -1e300}}]})",
         "s.json: /steps/0/until/to: expected a number from -360 to 360"},
        {R"({"steps": [{"until": {"counter": "Objectives", "atMost": 1e19}}]})",
         "s.json: /steps/0/until/atMost: expected a whole number from 0 to 1000000"},
        {R"({"steps": [{"until": {"counter": "Objectives", "atMost": 1.5}}]})",
         "s.json: /steps/0/until/atMost: expected a whole number from 0 to 1000000"},
        {R"({"steps": [{"until": {"objectives": 3000000000}}]})",
         "s.json: /steps/0/until/objectives: expected a whole number from 0 to 1000000"},
        {R"({"steps": [{"until": "ended", "timeout": 0}]})",
         "s.json: /steps/0/timeout: expected a number above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = parseAutoplaySolution(c.text, "s.json");
        // Stops at the first text that is wrongly accepted, since there is no error to read in
        // that case. A wrong message below only marks a failure, and the loop goes on.
        ASSERT_FALSE(s);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. The message may go on after the expected part, but it has to open with the
        // file name and pointer.
        EXPECT_EQ(s.error().rfind(c.error, 0), 0u) << s.error();
    }
}

}  // namespace
