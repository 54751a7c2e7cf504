#pragma once
// Input scripts: a JSON list of steps, each at a time in seconds of real time since start.
// A step is applied at the start of the first frame whose real time has reached it.
//   {"at": t, "axis": NAME, "value": v}
//   {"at": t, "hold": NAME} | {"at": t, "release": NAME} | {"at": t, "tap": NAME}   buttons
//   {"at": t, "holdKey": NAME} | {"at": t, "releaseKey": NAME} | {"at": t, "tapKey": NAME}
//   {"at": t, "click": PATH}                           a UI object, through the pointer hit test
//   {"at": t, "move": PATH, "position": [x,y,z], "rotation": [x,y,z]}   world pose, either part
//   {"at": t, "call": PATH, "component": TYPE, "op": NAME, "arg": value}   as a scene event would
//   {"at": t, "reachability": "none" | "carrier" | "wifi"}
//   {"at": t, "clock": "YYYY-MM-DDTHH:MM:SS"}
// A tap holds for one frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/services/device_profile.h"
#include "platform/services/result.h"
#include "platform/services/wall_clock.h"

namespace sc {

class App;
class SceneObject;
class Engine;

struct InputStep {
    enum class Kind {
        Axis,
        Hold,
        Release,
        Tap,
        HoldKey,
        ReleaseKey,
        TapKey,
        Click,
        Move,
        Call,
        Reachability,
        Clock
    };
    double at = 0;
    Kind kind = Kind::Axis;
    std::string name;  // axis, button, key, or object path
    float value = 0;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::string component, op;
    nlohmann::json arg;  // null when none
    Reachability reachability = Reachability::ViaLocalArea;
    LocalTime clock{};
    std::size_t index = 0;  // position in the file, for messages
};

// Parses a script; errors name the file and the JSON pointer of the bad step. Key names must
// be known ones (platform/input/key_code.h); at most kMaxSteps steps.
inline constexpr std::size_t kMaxSteps = 100000;
Result<std::vector<InputStep>> parseInputScript(const std::string& text, const std::string& file);
// Once the types are registered (the app is made): every `call` names a component type (or a
// base of one) and an operation it has. The objects come and go, so they are checked as played.
Result<void> checkInputScriptCalls(const std::vector<InputStep>& steps, const std::string& file);

// How a "click" step reaches the user interface: by default the pointer hit test of the
// user-interface module (sc::clickUiObject, platform/ui/ui_pointer.h). An empty handler makes a
// click an error in the log.
using ClickHandler = std::function<Result<void>(Engine&, SceneObject&)>;
void setClickHandler(ClickHandler handler);

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputStep> steps);
    // Applies the steps due at `realtime`; call before each frame.
    void applyDue(App& app, double realtime);
    bool finished() const { return next_ >= steps_.size() && releases_.empty(); }
    // Steps that could not be done as played (no such object, a call or click refused).
    int failedSteps() const { return failed_; }

private:
    void apply(App& app, const InputStep& step);

    std::vector<InputStep> steps_;
    std::size_t next_ = 0;
    std::vector<InputStep> releases_;  // taps to release on the next frame
    int failed_ = 0;
};

}  // namespace sc
