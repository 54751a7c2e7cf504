/*
 * Turns a JSON list of timed steps into typed ones and plays them into a running app. Parsing
 * refuses the whole script at its first bad step, so playback can rely on time order and known key
 * names. Calls are checked separately against the type registry. During the run, applyDue is
 * called before each frame: it lets go of the previous frame's taps, then applies what has come
 * due. A step that cannot be carried out is logged and counted, and later steps still play.
 */
#include "tools/input_script.h"

#include "platform/app/app.h"
#include "platform/data/type_registry.h"
#include "platform/input/key_code.h"
#include "platform/scene/engine.h"
#include "platform/services/json_limits.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"
#include "platform/ui/ui_pointer.h"
#include "tools/event_arg_json.h"

namespace sc {

namespace {

// The handler is created on first use and shared by each player, so replacing it also affects
// players that already exist.
ClickHandler& clickHandler() {
    // The user interface's pointer hit test unless something else is put in.
    static ClickHandler handler = clickUiObject;
    return handler;
}

// Reads typed values out of one step. Each reader returns false on a bad value, so reads can be
// chained with && and the caller reports `error` once at the end. It refers to the step without
// copying it, so the document must outlive it.
struct StepReader {
    const nlohmann::json& step;
    std::string where;  // "file: /3"
    std::string error;

    bool fail(const std::string& key, const std::string& what) {
        // The first error is kept, as later ones may only follow from it. For the key "at" in the
        // fourth step the text becomes "file: /3/at: expected a number".
        if (error.empty()) error = where + (key.empty() ? "" : "/" + key) + ": " + what;
        return false;
    }
    bool string(const char* key, std::string& out) {
        auto it = step.find(key);
        if (it == step.end() || !it->is_string()) return fail(key, "expected a string");
        out = it->get<std::string>();
        return true;
    }
    bool number(const char* key, double& out) {
        auto it = step.find(key);
        if (it == step.end() || !it->is_number()) return fail(key, "expected a number");
        out = it->get<double>();
        return true;
    }
    bool vector3(const char* key, std::optional<Vector3>& out) {
        auto it = step.find(key);
        // A missing vector is no error: `out` stays empty, and the caller decides whether it was
        // needed.
        if (it == step.end()) return true;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            return fail(key, "expected [x, y, z]");
        out = Vector3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        return true;
    }
};

struct KindName {
    const char* key;
    InputStep::Kind kind;
};
// Maps the key that names an action to its kind. The same key also holds the step's main value (a
// name, path or setting), so parsing uses this table both to choose the kind and to read that
// value. A new kind needs an entry here to be recognized.
constexpr KindName kKinds[] = {
    {"axis", InputStep::Kind::Axis},
    {"hold", InputStep::Kind::Hold},
    {"release", InputStep::Kind::Release},
    {"tap", InputStep::Kind::Tap},
    {"holdKey", InputStep::Kind::HoldKey},
    {"releaseKey", InputStep::Kind::ReleaseKey},
    {"tapKey", InputStep::Kind::TapKey},
    {"click", InputStep::Kind::Click},
    {"move", InputStep::Kind::Move},
    {"call", InputStep::Kind::Call},
    {"reachability", InputStep::Kind::Reachability},
    {"clock", InputStep::Kind::Clock},
};

// Keys each kind may carry besides "at" and its own.
bool allowedKey(InputStep::Kind kind, const std::string& key) {
    using K = InputStep::Kind;
    switch (kind) {
        case K::Axis:
            return key == "value";
        case K::Move:
            return key == "position" || key == "rotation";
        case K::Call:
            return key == "component" || key == "op" || key == "arg";
        default:
            return false;
    }
}

}  // namespace

void setClickHandler(ClickHandler handler) {
    clickHandler() = std::move(handler);
}

Result<std::vector<InputStep>> parseInputScript(const std::string& text, const std::string& file) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Error{file + ": not valid JSON"};
    if (!doc.is_array()) return Error{file + ": expected a list of steps"};
    // Checked on the whole document before space is reserved and steps are read.
    if (auto bad = checkJsonLimits(doc, JsonLimits{kMaxSteps, 100, 4096, 8}))
        return Error{file + ": " + *bad};
    std::vector<InputStep> steps;
    steps.reserve(doc.size());
    double last = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& j = doc[i];
        StepReader r{j, file + ": /" + std::to_string(i), {}};
        if (!j.is_object()) return Error{r.where + ": expected an object"};
        InputStep s;
        s.index = i;
        if (!r.number("at", s.at)) return Error{r.error};
        if (s.at < 0) return Error{r.where + "/at: must not be negative"};
        const KindName* kind = nullptr;
        // The scan goes through the whole table and does not stop at the first match, so that a
        // step holding both "hold" and "tap" is refused instead of quietly losing one of them.
        for (const auto& k : kKinds)
            if (j.contains(k.key)) {
                if (kind)
                    return Error{r.where + ": a step has one action, found '" + kind->key +
                                 "' and '" + k.key + "'"};
                kind = &k;
            }
        if (!kind)
            return Error{r.where +
                         ": no action (axis, hold, release, tap, holdKey, "
                         "releaseKey, tapKey, click, move, call, reachability, clock)"};
        s.kind = kind->kind;
        // Refusing leftover keys catches misspellings and misplaced values, such as "value" on a
        // "hold" step, which would otherwise have no effect.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "at" && it.key() != kind->key && !allowedKey(s.kind, it.key()))
                return Error{r.where + "/" + it.key() + ": unknown key for a '" + kind->key +
                             "' step"};

        using K = InputStep::Kind;
        // The readers leave their message in `r` and clear `ok`, which is tested after the switch.
        // Checks with a message of their own return at once, and test `ok` first so that a wrong
        // type is reported as such.
        bool ok = true;
        switch (s.kind) {
            case K::Axis: {
                double v = 0;
                ok = r.string("axis", s.name) && r.number("value", v);
                s.value = static_cast<float>(v);
                break;
            }
            case K::Move: {
                std::optional<Vector3> euler;
                ok = r.string("move", s.name) && r.vector3("position", s.position) &&
                     r.vector3("rotation", euler);
                // The script gives Euler angles; the step keeps the quaternion that the transform
                // takes.
                if (euler) s.rotation = Quaternion::euler(*euler);
                if (ok && !s.position && !s.rotation)
                    return Error{r.where + ": a move needs a position or a rotation"};
                break;
            }
            case K::Call:
                ok = r.string("call", s.name) && r.string("component", s.component) &&
                     r.string("op", s.op);
                if (ok && j.contains("arg")) {
                    // Kept as JSON and checked for shape only. No engine is passed, so an object
                    // path is not looked up yet.
                    s.arg = j["arg"];
                    std::string why;
                    if (!eventArgFromJson(s.arg, why)) return Error{r.where + "/arg: " + why};
                }
                break;
            case K::Reachability: {
                std::string v;
                ok = r.string("reachability", v);
                if (ok && !parseReachability(v, s.reachability))
                    return Error{r.where + "/reachability: expected none, carrier or wifi"};
                break;
            }
            case K::Clock: {
                std::string v;
                ok = r.string("clock", v);
                auto t = ok ? WallClock::parse(v) : std::nullopt;
                if (ok && !t) return Error{r.where + "/clock: expected YYYY-MM-DDTHH:MM:SS"};
                if (t) s.clock = *t;
                break;
            }
            // Key names are checked here, so a misspelled one stops the script before the run
            // instead of doing nothing in the middle of it.
            case K::HoldKey:
            case K::ReleaseKey:
            case K::TapKey:
                ok = r.string(kind->key, s.name);
                if (ok && !keyCodeFromName(s.name))
                    return Error{r.where + "/" + kind->key + ": unknown key name '" + s.name + "'"};
                break;
            // Hold, release, tap and click need just a string. Whether a clicked object exists is
            // found out when the step is played.
            default:
                ok = r.string(kind->key, s.name);
                break;
        }
        if (!ok) return Error{r.error};
        // Equal times are allowed and keep their file order. The player depends on this order,
        // because it stops at the first step that is not due yet.
        if (s.at < last) return Error{r.where + "/at: steps must be in time order"};
        last = s.at;
        steps.push_back(std::move(s));
    }
    return steps;
}

Result<void> checkInputScriptCalls(const std::vector<InputStep>& steps, const std::string& file) {
    const TypeRegistry& registry = TypeRegistry::instance();
    for (const InputStep& s : steps) {
        if (s.kind != InputStep::Kind::Call) continue;
        const std::string where = file + ": /" + std::to_string(s.index);
        bool typeKnown = false, opKnown = false;
        // SceneObject is looked up by name because the search below considers component types
        // only.
        if (s.component == "SceneObject") {
            const TypeInfo* object = registry.find("SceneObject");
            typeKnown = object != nullptr;
            opKnown = object && object->op(s.op);
        } else {
            // A base name reaches every type that derives from it.
            for (const TypeInfo* t : registry.types())
                if (t->kind == TypeKind::Component && registry.answersTo(*t, s.component)) {
                    // Several types can answer to one base name. A single one with the operation
                    // is enough to pass, so the object met during play may still refuse the call.
                    typeKnown = true;
                    opKnown = opKnown || registry.findOp(*t, s.op);
                }
        }
        if (!typeKnown) return Error{where + "/component: no component type '" + s.component + "'"};
        if (!opKnown)
            return Error{where + "/op: '" + s.component + "' has no operation '" + s.op + "'"};
    }
    return {};
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputStep> steps) : steps_(std::move(steps)) {}

// Applies each step whose time has come, several in one call after a long frame. With the slack, a
// step at 1.0 is played when `realtime` reads 0.9999995, as the limit is then 1.0000005.
void InputScriptPlayer::applyDue(App& app, double realtime) {
    Input& input = app.engine().input();
    // Releases come before new steps, so a tap started in this call stays down for the coming
    // frame, and a button tapped last frame can be pressed afresh now.
    for (const InputStep& s : releases_) {
        if (s.kind == InputStep::Kind::Tap)
            input.releaseButton(s.name);
        else
            input.releaseKey(s.name);
    }
    // Emptied before the steps below run, since their taps are added to this same list.
    releases_.clear();
    // A hair of slack: real time sums frame deltas, which land just short of round numbers.
    while (next_ < steps_.size() && steps_[next_].at <= realtime + 1e-6)
        apply(app, steps_[next_++]);
}

void InputScriptPlayer::apply(App& app, const InputStep& s) {
    Engine& engine = app.engine();
    Input& input = engine.input();
    Log& log = app.log();
    using K = InputStep::Kind;
    // Collects what the step asked for; each case adds its own fields, and the record is written
    // after the switch.
    nlohmann::json traced = {{"step", s.index}};
    // Looks up the step's target at the moment of play, since objects come and go. A miss is
    // logged and counted here, so the cases that use it just break on null.
    auto object = [&]() -> SceneObject* {
        SceneObject* o = engine.find(s.name);
        if (!o) {
            log.error("Input step " + std::to_string(s.index) + ": no active object '" + s.name +
                      "'");
            ++failed_;
        }
        return o;
    };
    switch (s.kind) {
        case K::Axis:
            input.setAxis(s.name, s.value);
            traced["axis"] = s.name;
            traced["value"] = s.value;
            break;
        case K::Hold:
            input.pressButton(s.name);
            traced["hold"] = s.name;
            break;
        case K::Release:
            input.releaseButton(s.name);
            traced["release"] = s.name;
            break;
        case K::Tap:
            input.pressButton(s.name);
            // The whole step is stored because its kind later tells whether a button or a key is
            // to be released.
            releases_.push_back(s);
            traced["tap"] = s.name;
            break;
        case K::HoldKey:
            input.pressKey(s.name);
            traced["holdKey"] = s.name;
            break;
        case K::ReleaseKey:
            input.releaseKey(s.name);
            traced["releaseKey"] = s.name;
            break;
        case K::TapKey:
            input.pressKey(s.name);
            releases_.push_back(s);
            traced["tapKey"] = s.name;
            break;
        case K::Click: {
            traced["click"] = s.name;
            SceneObject* o = object();
            if (!o) break;
            // An empty std::function throws when called, so a missing handler is turned into a
            // logged failure first.
            if (!clickHandler()) {
                log.error("Input step " + std::to_string(s.index) + ": cannot click '" + s.name +
                          "': no user interface in this build");
                ++failed_;
                break;
            }
            if (auto r = clickHandler()(engine, *o); !r) {
                log.error("Input step " + std::to_string(s.index) + ": " + r.error());
                ++failed_;
            }
            break;
        }
        case K::Move: {
            traced["move"] = s.name;
            SceneObject* o = object();
            if (!o) break;
            // Either part may be absent, and the object then keeps its current value for it.
            if (s.position) o->transform().setPosition(*s.position);
            if (s.rotation) o->transform().setRotation(*s.rotation);
            break;
        }
        case K::Call: {
            traced["call"] = s.name;
            traced["op"] = s.component + "." + s.op;
            SceneObject* o = object();
            if (!o) break;
            std::string why;
            auto arg = eventArgFromJson(s.arg, why, &engine);
            auto r = TypeRegistry::instance().call(*o, s.component, s.op, *arg);
            if (!r) {
                log.error("Input step " + std::to_string(s.index) + ": " + r.error());
                ++failed_;
            }
            break;
        }
        case K::Reachability:
            app.application().setInternetReachability(s.reachability);
            traced["reachability"] = toString(s.reachability);
            break;
        case K::Clock:
            app.clock().setLocal(s.clock);
            traced["clock"] = WallClock::format(s.clock);
            break;
    }
    // Reached by failed steps too, since their cases break out of the switch: the trace shows what
    // was attempted, and the log and the failure count show what did not work.
    app.trace().write("input", traced);
}

}  // namespace sc
