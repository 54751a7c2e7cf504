#pragma once
// A level's autoplay solution: the steps a player takes to win it, read from
// content/solutions/<mode>/NN.json:
//   {"about": "what the run does", "steps": [step, ...]}
// Steps, run one after another in game time:
//   {"wait": s}
//   {"drive": [[x, z], ...], "speed": kmh, "within": m, "reverse": b, "stop": b, "timeout": s}
//   {"axis": NAME, "value": v, "seconds": s}
//   {"key": NAME, "hold": b, "seconds": s}          hold false releases
//   {"button": NAME, "hold": b, "seconds": s}
//   {"click": PATH}
//   {"call": PATH, "component": TYPE, "op": NAME, "arg": value}
//   {"until": CONDITION, "timeout": s}
// Conditions: {"counter": NAME, "atMost": n} (NoOfRoadPatches, NoOfSandPatches,
// RocksNeedToClear, Objectives), {"objectives": n}, {"active": PATH},
// {"near": [x, z], "within": m}, {"angle": PATH, "axis": "x"|"y"|"z", "to": deg, "within": deg}
// (the object's local Euler angle on that axis, compared round the circle; within defaults to
// 3 degrees) or with "atMost"/"atLeast": deg instead of "to" (the angle read from -180 to 180:
// a joint held until it has turned past a pose, whatever the frame rate), or "ended".
// Errors name the file and the JSON pointer of the bad value; unknown keys are errors too.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/vector.h"
#include "platform/services/result.h"

namespace sc {

struct AutoplayCondition {
    enum class Kind { Counter, Active, Near, Angle, Ended };
    enum class AngleTest { Near, AtMost, AtLeast };
    Kind kind = Kind::Ended;
    std::string name;   // the counter, or the object path for Active and Angle
    double atMost = 0;  // the counter's bound, or the angle in degrees
    int axis = 0;       // Angle: 0 x, 1 y, 2 z
    AngleTest angleTest = AngleTest::Near;
    Vector2 point;  // x, z
    double within = 3;
};

struct AutoplayStep {
    enum class Kind { Wait, Drive, Axis, Key, Button, Click, Call, Until };
    Kind kind = Kind::Wait;
    std::string where;  // JSON pointer of the step, for messages: "/steps/3"

    double seconds = 0;  // wait; for axis/key/button the hold time when `held` is set
    bool timed = false;  // axis/key/button: "seconds" was given

    std::vector<Vector2> points;  // drive: world x, z
    double speedKmh = 20;
    double within = 2.5;
    bool reverse = false;
    bool stop = true;
    double timeout = 60;  // drive: per waypoint; until: the whole wait

    std::string name;  // axis, key, button, or object path (click, call)
    float value = 0;   // axis
    bool hold = true;  // key/button: press (true) or release (false)

    std::string component, op;  // call
    nlohmann::json arg;         // call; null when none

    AutoplayCondition until;
};

struct AutoplaySolution {
    std::string about;
    std::vector<AutoplayStep> steps;
};

// The condition's counter names.
inline constexpr const char* kAutoplayCounters[] = {"NoOfRoadPatches", "NoOfSandPatches",
                                                    "RocksNeedToClear", "Objectives"};

Result<AutoplaySolution> parseAutoplaySolution(const std::string& text, const std::string& file);

// A one-line description of a step for messages: "drive to 3 points".
std::string describeStep(const AutoplayStep& step);

}  // namespace sc
