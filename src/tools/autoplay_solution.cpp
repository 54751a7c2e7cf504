/*
 * Turns the JSON text of a solution file into a list of steps, or into one error that names the
 * file and the place in it. parseAutoplaySolution checks the document as a whole, then gives each
 * step its own Reader; readStep finds the step's single action key and reads the fields that
 * belong to it, and readCondition does the same for what an "until" step waits for. Checks are
 * chained with && so that reading stops at the first problem, which the Reader keeps as the
 * message. describeStep goes the other way and gives a short text for a parsed step.
 */
#include "tools/autoplay_solution.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "platform/services/json_limits.h"
#include "tools/event_arg_json.h"

namespace sc {

namespace {

using Json = nlohmann::json;

// Reads one object's fields; the first problem found is kept with its JSON pointer.
class Reader {
public:
    // Only a reference to the JSON value is kept, so the document must outlive the reader.
    Reader(const Json& j, std::string file, std::string where)
        : j_(j), file_(std::move(file)), where_(std::move(where)) {}

    const std::string& where() const { return where_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Returns false in every case so that a check can end with "return fail(...)". Later problems
    // do not replace the first. File "a.json", place "/steps/2" and key "speed" give "a.json:
    // /steps/2/speed: " and then the message.
    bool fail(std::string_view key, const std::string& what) {
        if (error_.empty())
            error_ =
                file_ + ": " + where_ + (key.empty() ? "" : "/" + std::string(key)) + ": " + what;
        return false;
    }
    // Takes on a nested reader's error.
    bool adopt(const Reader& inner) {
        // The inner message already carries the file and the full pointer, so it is copied as it
        // is.
        if (error_.empty()) error_ = inner.error_;
        return false;
    }
    // Refusing unknown keys catches a misspelt optional key, which would otherwise be ignored and
    // leave the default in force. The value must be an object, since other JSON values have no
    // keys; callers check that first.
    bool only(std::initializer_list<std::string_view> keys) {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (auto k : keys)
                known = known || it.key() == k;
            if (!known) return fail(it.key(), "unknown key");
        }
        return true;
    }
    // Always required; out keeps its old value when the check fails.
    bool string(const char* key, std::string& out) {
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_string() || it->get<std::string>().empty())
            return fail(key, "expected a non-empty string");
        out = it->get<std::string>();
        return true;
    }
    // Optional number; `positive` rejects zero too.
    bool number(const char* key, double& out, bool required, bool positive) {
        auto it = j_.find(key);
        // A missing optional number leaves out untouched, so whatever the caller put there
        // beforehand is the default.
        if (it == j_.end()) return required ? fail(key, "expected a number") : true;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return fail(key, "expected a number");
        double v = it->get<double>();
        // With `positive` false, 0 is accepted and only values below it are refused.
        if (positive ? !(v > 0) : v < 0)
            return fail(key, positive ? "expected a number above 0" : "must not be negative");
        out = v;
        return true;
    }
    // Required, and of either sign; callers that need a range check it themselves.
    bool anyNumber(const char* key, double& out) {
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_number() || !std::isfinite(it->get<double>()))
            return fail(key, "expected a number");
        out = it->get<double>();
        return true;
    }
    // A number from `lo` to `hi`; `whole` refuses fractions (the value goes into an integer).
    bool bounded(const char* key, double& out, double lo, double hi, bool whole) {
        double v = 0;
        if (!anyNumber(key, v)) return false;
        // With `whole` set and bounds 0 to 1000000, 3 passes, while 2.5 and -1 are refused with
        // "expected a whole number from 0 to 1000000".
        if (v < lo || v > hi || (whole && v != std::trunc(v)))
            return fail(key, std::string(whole ? "expected a whole number" : "expected a number") +
                                 " from " + formatBound(lo) + " to " + formatBound(hi));
        out = v;
        return true;
    }
    bool boolean(const char* key, bool& out) {
        auto it = j_.find(key);
        // Missing means the caller's default stands, as with an optional number.
        if (it == j_.end()) return true;
        if (!it->is_boolean()) return fail(key, "expected true or false");
        out = it->get<bool>();
        return true;
    }
    // Takes the value itself instead of looking up a key, because points also sit inside lists.
    // The key serves only the message and may be a path: "drive/0" in the third step is reported
    // as /steps/2/drive/0.
    bool point(const Json& p, const std::string& key, Vector2& out) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return fail(key, "expected a point [x, z]");
        out = {p[0].get<float>(), p[1].get<float>()};
        return true;
    }

private:
    // Drops any fraction, so bounds passed to bounded() should be whole numbers.
    static std::string formatBound(double v) { return std::to_string(static_cast<long long>(v)); }

    const Json& j_;
    std::string file_, where_;
    std::string error_;
};

// Bounds of what a condition compares: counters count objects in a level, angles are degrees.
constexpr double kMaxCounter = 1000000;
constexpr double kMaxAngle = 360;

// Problems with the condition as a whole are reported on the step's reader under "until"; problems
// with a single field go to a nested reader and are handed over at the end.
bool readCondition(const Json& c, Reader& step, AutoplayCondition& out, const std::string& file) {
    if (c.is_string()) {
        if (c.get<std::string>() != "ended")
            return step.fail("until", "expected \"ended\" or a condition object");
        out.kind = AutoplayCondition::Kind::Ended;
        return true;
    }
    if (!c.is_object()) return step.fail("until", "expected \"ended\" or a condition object");
    // Extending the place makes field errors point inside the condition, such as
    // /steps/4/until/atMost.
    Reader r(c, file, step.where() + "/until");
    const char* kinds[] = {"counter", "objectives", "active", "near", "angle"};
    const char* found = nullptr;
    for (const char* k : kinds)
        if (c.contains(k)) {
            // atMost and within are not in the list of kinds, as several conditions share them;
            // only two kind keys together are a conflict.
            if (found)
                return step.fail("until", std::string("one condition per step, found '") + found +
                                              "' and '" + k + "'");
            found = k;
        }
    bool ok = true;
    if (!found) {
        ok = r.fail("", "expected one of counter, objectives, active, near, angle");
    } else if (std::string_view(found) == "counter") {
        out.kind = AutoplayCondition::Kind::Counter;
        ok = r.only({"counter", "atMost"}) && r.string("counter", out.name) &&
             r.bounded("atMost", out.atMost, 0, kMaxCounter, true);
        if (ok) {
            // Checked here so that a misspelt counter is refused when the file is read instead of
            // while the level is being played.
            bool known = false;
            for (const char* name : kAutoplayCounters)
                known = known || out.name == name;
            if (!known)
                ok = r.fail("counter", "unknown counter '" + out.name +
                                           "' (NoOfRoadPatches, NoOfSandPatches, RocksNeedToClear, "
                                           "Objectives)");
        }
    } else if (std::string_view(found) == "objectives") {
        // A shorthand: {"objectives": 0} gives the same condition as {"counter": "Objectives",
        // "atMost": 0}.
        out.kind = AutoplayCondition::Kind::Counter;
        out.name = "Objectives";
        ok = r.only({"objectives"}) && r.bounded("objectives", out.atMost, 0, kMaxCounter, true);
    } else if (std::string_view(found) == "active") {
        out.kind = AutoplayCondition::Kind::Active;
        ok = r.only({"active"}) && r.string("active", out.name);
    } else if (std::string_view(found) == "angle") {
        out.kind = AutoplayCondition::Kind::Angle;
        std::string axis;
        // The one comparison key that is present; it stays null when none is given, which the
        // chain below turns into an error.
        const char* bound = nullptr;
        for (const char* k : {"to", "atMost", "atLeast"})
            if (c.contains(k)) {
                if (bound)
                    return step.fail("until", std::string("one of to, atMost, atLeast, found '") +
                                                  bound + "' and '" + k + "'");
                bound = k;
            }
        // All three comparisons store their number in atMost, and angleTest tells them apart:
        // "atLeast": 45 gives atMost 45 with AtLeast. Reading through `bound` picks the right key.
        ok = r.only({"angle", "axis", "to", "atMost", "atLeast", "within"}) &&
             r.string("angle", out.name) && r.string("axis", axis) &&
             (bound ? r.bounded(bound, out.atMost, -kMaxAngle, kMaxAngle, false)
                    : r.fail("to", "expected a number")) &&
             r.number("within", out.within, false, true);
        // Past this check bound cannot be null, which the comparisons below rely on.
        if (ok) {
            out.axis = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
            if (out.axis < 0) ok = r.fail("axis", "expected \"x\", \"y\" or \"z\"");
            out.angleTest = std::string_view(bound) == "to" ? AutoplayCondition::AngleTest::Near
                            : std::string_view(bound) == "atMost"
                                ? AutoplayCondition::AngleTest::AtMost
                                : AutoplayCondition::AngleTest::AtLeast;
        }
    } else {
        // The only kind left. A new name in the kinds list needs its own branch above, or it would
        // be read as "near".
        out.kind = AutoplayCondition::Kind::Near;
        ok = r.only({"near", "within"}) && r.point(c["near"], "near", out.point) &&
             r.number("within", out.within, false, true);
    }
    // The nested reader ends with this function, so its error has to move to the step's reader
    // first.
    return ok || step.adopt(r);
}

// The step's action key and kind; a step has exactly one.
struct KindKey {
    const char* key;
    AutoplayStep::Kind kind;
};
// These keys are looked up on the step itself, so the "axis" inside an angle condition does not
// count as a second action. A new action needs an entry here and a case in readStep.
constexpr KindKey kKinds[] = {
    {"wait", AutoplayStep::Kind::Wait},     {"drive", AutoplayStep::Kind::Drive},
    {"axis", AutoplayStep::Kind::Axis},     {"key", AutoplayStep::Kind::Key},
    {"button", AutoplayStep::Kind::Button}, {"click", AutoplayStep::Kind::Click},
    {"call", AutoplayStep::Kind::Call},     {"until", AutoplayStep::Kind::Until},
};

bool readStep(const Json& j, Reader& r, AutoplayStep& s, const std::string& file) {
    if (!j.is_object()) return r.fail("", "expected a step object");
    const KindKey* kind = nullptr;
    // Goes through the whole table even after a match, so that a second action is reported and not
    // silently dropped.
    for (const auto& k : kKinds)
        if (j.contains(k.key)) {
            if (kind)
                return r.fail("", std::string("a step has one action, found '") + kind->key +
                                      "' and '" + k.key + "'");
            kind = &k;
        }
    if (!kind) return r.fail("", "no action (wait, drive, axis, key, button, click, call, until)");
    s.kind = kind->kind;
    using K = AutoplayStep::Kind;
    switch (s.kind) {
        case K::Wait:
            // The number is required but may be 0.
            return r.only({"wait"}) && r.number("wait", s.seconds, true, false);
        case K::Drive: {
            if (!r.only({"drive", "speed", "within", "reverse", "stop", "timeout"})) return false;
            const Json& pts = j["drive"];
            if (!pts.is_array() || pts.empty())
                return r.fail("drive", "expected a list of points [[x, z], ...]");
            for (std::size_t i = 0; i < pts.size(); ++i) {
                Vector2 p;
                // Each point is reported under its own index, so a long route shows which entry is
                // wrong.
                if (!r.point(pts[i], "drive/" + std::to_string(i), p)) return false;
                s.points.push_back(p);
            }
            // Optional fields that are missing keep the defaults of AutoplayStep.
            return r.number("speed", s.speedKmh, false, true) &&
                   r.number("within", s.within, false, true) && r.boolean("reverse", s.reverse) &&
                   r.boolean("stop", s.stop) && r.number("timeout", s.timeout, false, true);
        }
        case K::Axis: {
            double v = 0;
            bool ok = r.only({"axis", "value", "seconds"}) && r.string("axis", s.name) &&
                      r.anyNumber("value", v) && r.number("seconds", s.seconds, false, false);
            // Tested only when the earlier reads succeeded, since v is still 0 otherwise. The
            // value is narrowed to float after its range is known.
            if (ok && (v < -1 || v > 1)) return r.fail("value", "expected a value from -1 to 1");
            s.value = static_cast<float>(v);
            // Records whether the key was given at all, which keeps an explicit "seconds": 0 apart
            // from no duration.
            s.timed = j.contains("seconds");
            return ok;
        }
        case K::Key:
        case K::Button: {
            // Both actions share this branch: kind->key is "key" or "button", and that same key
            // holds the name.
            bool ok = r.only({kind->key, "hold", "seconds"}) && r.string(kind->key, s.name) &&
                      r.boolean("hold", s.hold) && r.number("seconds", s.seconds, false, false);
            s.timed = j.contains("seconds");
            // A step with "hold": false and "seconds": 1 is refused, because a duration only makes
            // sense while something is held.
            if (ok && s.timed && !s.hold) return r.fail("seconds", "a release has no hold time");
            return ok;
        }
        case K::Click:
            return r.only({"click"}) && r.string("click", s.name);
        case K::Call: {
            if (!r.only({"call", "component", "op", "arg"}) || !r.string("call", s.name) ||
                !r.string("component", s.component) || !r.string("op", s.op))
                return false;
            // The argument is optional; one that eventArgFromJson refuses is reported under /arg
            // with the reason it gives.
            if (j.contains("arg")) {
                s.arg = j["arg"];
                std::string why;
                if (!eventArgFromJson(s.arg, why)) return r.fail("arg", why);
            }
            return true;
        }
        case K::Until:
            // Set before reading because number() leaves a missing value alone: {"until": "ended"}
            // gets 120, while "timeout": 30 replaces it.
            s.timeout = 120;
            return r.only({"until", "timeout"}) && readCondition(j["until"], r, s.until, file) &&
                   r.number("timeout", s.timeout, false, true);
    }
    return true;
}

}  // namespace

Result<AutoplaySolution> parseAutoplaySolution(const std::string& text, const std::string& file) {
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested on
    // the next line.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Error{file + ": not valid JSON"};
    if (!doc.is_object()) return Error{file + ": expected an object with \"steps\""};
    // Applied to the whole document before any step is built, so an oversized file is refused
    // early.
    if (auto bad = checkJsonLimits(doc, JsonLimits{10000, 100, 4096, 8}))
        return Error{file + ": " + *bad};
    AutoplaySolution solution;
    // The place is empty at the top level, so an unknown key "foo" is reported as /foo.
    Reader top(doc, file, "");
    if (!top.only({"about", "steps"})) return Error{top.error()};
    if (auto it = doc.find("about"); it != doc.end()) {
        if (!it->is_string()) return Error{file + ": /about: expected a string"};
        solution.about = it->get<std::string>();
    }
    auto steps = doc.find("steps");
    // The list has to be there, but an empty one is accepted.
    if (steps == doc.end() || !steps->is_array())
        return Error{file + ": /steps: expected a list of steps"};
    for (std::size_t i = 0; i < steps->size(); ++i) {
        AutoplayStep s;
        // Counted from 0 as in a JSON pointer: the third step is /steps/2.
        s.where = "/steps/" + std::to_string(i);
        Reader r((*steps)[i], file, s.where);
        // The first bad step ends the parse, so a caller never gets a partly read solution.
        if (!readStep((*steps)[i], r, s, file) || r.failed()) return Error{r.error()};
        solution.steps.push_back(std::move(s));
    }
    return solution;
}

std::string describeStep(const AutoplayStep& s) {
    using K = AutoplayStep::Kind;
    switch (s.kind) {
        case K::Wait:
            return "wait";
        case K::Drive:
            // Three points with reverse set give "reverse to 3 points"; a single one gives "drive
            // to 1 point" or "reverse to 1 point".
            return std::string(s.reverse ? "reverse" : "drive") + " to " +
                   std::to_string(s.points.size()) + (s.points.size() == 1 ? " point" : " points");
        case K::Axis:
            return "axis " + s.name;
        case K::Key:
            return "key " + s.name;
        case K::Button:
            return "button " + s.name;
        case K::Click:
            return "click " + s.name;
        case K::Call:
            return "call " + s.name + " " + s.component + "." + s.op;
        case K::Until:
            switch (s.until.kind) {
                case AutoplayCondition::Kind::Counter:
                    // Parsed counter limits are whole numbers within int range, so the cast loses
                    // nothing.
                    return "until " + s.until.name +
                           " <= " + std::to_string(static_cast<int>(s.until.atMost));
                case AutoplayCondition::Kind::Active:
                    return "until " + s.until.name + " is active";
                case AutoplayCondition::Kind::Near:
                    return "until near the point";
                case AutoplayCondition::Kind::Angle:
                    // The wording is the same for all three angle tests, and a fraction is cut
                    // off: 92.5 reads as 92 degrees.
                    return "until " + s.until.name + " turned to " +
                           std::to_string(static_cast<int>(s.until.atMost)) + " degrees";
                case AutoplayCondition::Kind::Ended:
                    return "until the level ended";
            }
    }
    return "step";
}

}  // namespace sc
