/*
 * Reads the input map from JSON, supplies the built-in one and settles how keys are spelled.
 * parse() takes the document through readList(), which hands each record to a Reader; the first
 * error ends the reading and comes back with its JSON pointer. Key names pass through
 * canonicalKeyName(), so that a binding holds the same string that keyNameOf() gives for the
 * pressed key. InputMapper compares these strings directly, which is why one spelling per key
 * matters.
 */
#include "frontend/input_map.h"

#include <SDL2/SDL_keyboard.h>

#include <array>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/input/key_code.h"

namespace sc::frontend {

namespace {

using nlohmann::json;

// These spellings must equal those padButtonName() returns in input_mapper.cpp, since bindings are
// matched as text. A name missing from either list could not be bound or would never be seen.
constexpr std::array kPadButtons{"A",
                                 "B",
                                 "X",
                                 "Y",
                                 "Back",
                                 "Guide",
                                 "Start",
                                 "LeftStick",
                                 "RightStick",
                                 "LeftShoulder",
                                 "RightShoulder",
                                 "DpadUp",
                                 "DpadDown",
                                 "DpadLeft",
                                 "DpadRight"};
// Must agree with stickName() in input_mapper.cpp in the same way.
constexpr std::array kSticks{"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Reads one record of the file, collecting the first error with its JSON pointer.
class Reader {
public:
    Reader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // Called first on a record, since it also settles that the record is an object. An unknown key
    // is an error, so a slip such as "negativKeys" is reported as /axes/0/negativKeys instead of
    // quietly leaving the axis without keys.
    bool object(std::initializer_list<const char*> allowed, std::string& error) const {
        if (!j_.is_object()) return fail(error, where_, "expected an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (it.key() == "about") continue;
            bool known = false;
            for (const char* a : allowed)
                known = known || it.key() == a;
            if (!known) return fail(error, where_ + "/" + it.key(), "unknown key");
        }
        return true;
    }
    // Unlike the lists, a name is required: missing, not a string and empty all give the same
    // error.
    bool name(const char* key, std::string& out, std::string& error) const {
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_string() || it->get<std::string>().empty())
            return fail(error, where_ + "/" + key, "expected a name");
        out = it->get<std::string>();
        return true;
    }
    // Stores the canonical spelling, not the one in the file, because held keys are looked up
    // under the canonical one.
    bool keys(const char* key, std::vector<std::string>& out, std::string& error) const {
        return list(
            key, out, error, [](const std::string& n) { return canonicalKeyName(n); },
            "not a key name (the platform's, such as \"W\" or \"LeftArrow\", or SDL's)");
    }
    // Controller names have no other spellings: the name itself is returned when it matches
    // exactly, and "a" is refused where "A" is accepted.
    bool pad(const char* key, std::vector<std::string>& out, std::string& error) const {
        return list(
            key, out, error,
            [](const std::string& n) { return isPadButtonName(n) ? n : std::string(); },
            "not a controller button (A, B, X, Y, Back, Start, LeftShoulder, DpadUp, ...)");
    }
    const std::string& where() const { return where_; }

    // Returns false so that a check can report and stop in one statement.
    static bool fail(std::string& error, const std::string& at, const std::string& what) {
        error = at + ": " + what;
        return false;
    }

private:
    // `canon` turns a name into the form to store, and an empty result means it is refused. A
    // missing list is fine and leaves `out` as it was. On an error the names read so far stay in
    // `out`, which does no harm as parse() then drops the whole map.
    template <class Canon>
    bool list(const char* key, std::vector<std::string>& out, std::string& error, Canon canon,
              const char* what) const {
        auto it = j_.find(key);
        if (it == j_.end()) return true;
        const std::string at = where_ + "/" + key;
        if (!it->is_array()) return fail(error, at, "expected a list of names");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& n = (*it)[i];
            const std::string item = at + "/" + std::to_string(i);
            if (!n.is_string()) return fail(error, item, "expected a name");
            std::string c = canon(n.get<std::string>());
            if (c.empty()) return fail(error, item, "'" + n.get<std::string>() + "' is " + what);
            out.push_back(std::move(c));
        }
        return true;
    }

    // A reference, so the document must outlive the Reader; parse() keeps it on its stack while
    // the records are read.
    const json& j_;
    std::string where_;
};

// Each stick is a record of its own, so its errors point inside the list, such as
// /axes/0/sticks/1/scale.
bool readSticks(const json& j, const std::string& where, std::vector<StickSource>& out,
                std::string& error) {
    auto it = j.find("sticks");
    if (it == j.end()) return true;
    const std::string at = where + "/sticks";
    if (!it->is_array()) return Reader::fail(error, at, "expected a list of sticks");
    for (std::size_t i = 0; i < it->size(); ++i) {
        Reader r((*it)[i], at + "/" + std::to_string(i));
        if (!r.object({"stick", "scale"}, error)) return false;
        StickSource s;
        if (!r.name("stick", s.stick, error)) return false;
        if (!isStickName(s.stick))
            return Reader::fail(error, r.where() + "/stick",
                                "'" + s.stick +
                                    "' is not a stick (LeftX, LeftY, RightX, RightY, "
                                    "LeftTrigger, RightTrigger)");
        // Without a scale the StickSource default of 1 stays. A negative scale turns the direction
        // round: LeftY reads below 0 when pushed up, and -1 makes that positive.
        if (auto sc = (*it)[i].find("scale"); sc != (*it)[i].end()) {
            if (!sc->is_number() || !std::isfinite(sc->get<double>()))
                return Reader::fail(error, r.where() + "/scale", "expected a number");
            s.scale = sc->get<float>();
        }
        out.push_back(std::move(s));
    }
    return true;
}

// `readOne` fills a fresh item, which joins `out` only once it has been read completely. The order
// of the file is kept and repeated names are accepted; for axes, InputMapper adds such bindings
// up.
template <class T, class ReadOne>
bool readList(const json& doc, const char* key, const std::string& where, std::vector<T>& out,
              std::string& error, ReadOne readOne) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    const std::string at = where + "/" + key;
    if (!it->is_array()) return Reader::fail(error, at, "expected a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        T item;
        if (!readOne((*it)[i], at + "/" + std::to_string(i), item, error)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

// Negative comes before positive in both pairs. The controller parts and sticks default to empty
// so that defaults() can leave them off.
AxisBinding axis(std::string name, std::vector<std::string> neg, std::vector<std::string> pos,
                 std::vector<std::string> negPad = {}, std::vector<std::string> posPad = {},
                 std::vector<StickSource> sticks = {}) {
    return {std::move(name),   std::move(neg),    std::move(pos),
            std::move(negPad), std::move(posPad), std::move(sticks)};
}

// The platform's code for an SDL key, when it has one. Below 128 SDL's key codes are the
// characters themselves, as the platform's are (SDLK_d and KeyCode::D are both 'd').
std::optional<KeyCode> platformKeyCode(SDL_Keycode sym) {
    switch (sym) {
        // The keypad's Enter is a separate key to SDL; mapping it to Return lets both work
        // wherever Return is bound.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            break;
    }
    // SDL gives keys without a character codes far above 127, so those not listed above end up
    // without a platform code. SDLK_UNKNOWN is 0 and is kept out by the lower bound.
    if (sym > 0 && sym < 128) return static_cast<KeyCode>(sym);
    return std::nullopt;
}

// Empty for keys the platform has no name for.
std::string platformKeyName(SDL_Keycode sym) {
    const auto code = platformKeyCode(sym);
    return code ? std::string(keyCodeName(*code)) : std::string();
}

}  // namespace

// The platform's name goes first, so that a pressed key and a parsed binding meet under one
// string; SDL's name serves only keys such as F1. The text is copied into the result because SDL
// may reuse its buffer on the next call.
std::string keyNameOf(SDL_Keycode sym) {
    std::string n = platformKeyName(sym);
    if (!n.empty()) return n;
    const char* sdl = SDL_GetKeyName(sym);
    return sdl ? sdl : "";
}

// The platform's reading of a name wins over SDL's. A name only SDL knows is turned into its key
// code and named again by keyNameOf(), so a key with a platform code never keeps its SDL spelling.
std::string canonicalKeyName(std::string_view name) {
    if (name.empty()) return {};
    if (auto code = keyCodeFromName(name)) return std::string(keyCodeName(*code));
    const std::string n(name);
    const SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
    if (k == SDLK_UNKNOWN) return {};
    return keyNameOf(k);  // "Left Shift" is the platform's LeftShift
}

bool isPadButtonName(std::string_view name) {
    for (const char* b : kPadButtons)
        if (name == b) return true;
    return false;
}

bool isStickName(std::string_view name) {
    for (const char* s : kSticks)
        if (name == s) return true;
    return false;
}

// These bindings do not go through parse(), so nothing checks or respells them: key names must be
// written in canonical form here, and controller names as in the lists above.
InputMap InputMap::defaults() {
    InputMap m;
    // Driving: arrows or WASD, left stick, triggers for throttle and reverse.
    m.axes.push_back(axis("Vertical", {"S", "DownArrow"}, {"W", "UpArrow"}, {}, {},
                          {{"LeftY", -1}, {"RightTrigger", 1}, {"LeftTrigger", -1}}));
    m.axes.push_back(
        axis("Horizontal", {"A", "LeftArrow"}, {"D", "RightArrow"}, {}, {}, {{"LeftX", 1}}));
    // Machines: the right hand works the joints, the right stick the arm and the base.
    m.axes.push_back(axis("Arm", {"K"}, {"I"}, {}, {}, {{"RightY", -1}}));
    m.axes.push_back(axis("Base", {"J"}, {"L"}, {}, {}, {{"RightX", 1}}));
    m.axes.push_back(axis("Bucket", {"U"}, {"O"}, {"LeftShoulder"}, {"RightShoulder"}));
    m.axes.push_back(axis("Body", {"Q"}, {"E"}, {"DpadLeft"}, {"DpadRight"}));
    m.axes.push_back(axis("CraneArm", {"K"}, {"I"}, {}, {}, {{"RightY", -1}}));
    m.axes.push_back(axis("CraneBase", {"J"}, {"L"}, {}, {}, {{"RightX", 1}}));
    m.axes.push_back(axis("CraneBody", {"Q"}, {"E"}, {"DpadLeft"}, {"DpadRight"}));
    m.axes.push_back(axis("CraneLift", {"F"}, {"R"}, {"DpadDown"}, {"DpadUp"}));
    m.axes.push_back(axis("ForkLift", {"F"}, {"R"}, {"DpadDown"}, {"DpadUp"}));
    m.buttons.push_back({"Brake", {}, {"B"}});  // the Space key brakes by itself
    m.buttons.push_back({"Handbrake", {"LeftShift"}, {"X"}});
    m.buttons.push_back({"Grab", {"G"}, {"A"}});
    // The drill runs while D is held; D also steers, so Return drills without steering.
    m.keys.push_back({"D", {"Return"}, {"Y"}});
    // Lists only the controller button. The Escape key itself needs no entry, because
    // InputMapper::sync() passes on any held key that has a platform code.
    m.keys.push_back({"Escape", {}, {"Back"}});
    // B is also bound to Brake above, so one press gives both the button and the Space key.
    m.keys.push_back({"Space", {}, {"B"}});
    return m;
}

sc::Result<InputMap> InputMap::parse(std::string_view jsonText, std::string_view label) {
    const std::string where(label);
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // turns into an error.
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return sc::Error{where + ": not valid JSON"};
    std::string error;
    InputMap m;
    if (!doc.is_object())
        return sc::Error{where +
                         ": expected an object {\"axes\": [...], \"buttons\": [...], "
                         "\"keys\": [...]}"};
    // The empty start makes pointers begin at the root, so a message reads like "input.json:
    // /axes/0/name: expected a name".
    if (!Reader(doc, "").object({"deadZone", "axes", "buttons", "keys"}, error))
        return sc::Error{where + ": " + error};
    if (auto dz = doc.find("deadZone"); dz != doc.end()) {
        // 1 is excluded because applyDeadZone() divides by 1 - deadZone.
        if (!dz->is_number() || !(dz->get<double>() >= 0) || !(dz->get<double>() < 1))
            return sc::Error{where + ": /deadZone: expected a number from 0 up to (not incl.) 1"};
        m.deadZone = dz->get<float>();
    }
    // The chain stops at the first list that fails, and `m` is returned only if all three were
    // read, so a caller never gets half a map.
    const bool ok =
        readList(doc, "axes", "", m.axes, error,
                 [](const json& j, const std::string& at, AxisBinding& a, std::string& err) {
                     Reader r(j, at);
                     return r.object({"name", "negativeKeys", "positiveKeys", "negativePad",
                                      "positivePad", "sticks"},
                                     err) &&
                            r.name("name", a.name, err) &&
                            r.keys("negativeKeys", a.negativeKeys, err) &&
                            r.keys("positiveKeys", a.positiveKeys, err) &&
                            r.pad("negativePad", a.negativePad, err) &&
                            r.pad("positivePad", a.positivePad, err) &&
                            readSticks(j, at, a.sticks, err);
                 }) &&
        readList(doc, "buttons", "", m.buttons, error,
                 [](const json& j, const std::string& at, ButtonBinding& b, std::string& err) {
                     Reader r(j, at);
                     return r.object({"name", "keys", "pad"}, err) && r.name("name", b.name, err) &&
                            r.keys("keys", b.keys, err) && r.pad("pad", b.pad, err);
                 }) &&
        readList(doc, "keys", "", m.keys, error,
                 [](const json& j, const std::string& at, KeyBinding& k, std::string& err) {
                     Reader r(j, at);
                     if (!r.object({"key", "keys", "pad"}, err) || !r.name("key", k.key, err))
                         return false;
                     // The target has to be a key with a platform code, since it is pressed on
                     // Input as if it were the real one. A key known only to SDL, such as F1, may
                     // stand in "keys" as a source but not here.
                     const auto code = keyCodeFromName(k.key);
                     if (!code)
                         return Reader::fail(
                             err, at + "/key",
                             "'" + k.key + "' is not a key the game reads (key_code.h)");
                     // sync() puts this name into one set with the held keys, so "d" and "D" have
                     // to become the same string.
                     k.key = std::string(keyCodeName(*code));
                     return r.keys("keys", k.keys, err) && r.pad("pad", k.pad, err);
                 });
    if (!ok) return sc::Error{where + ": " + error};
    return m;
}

}  // namespace sc::frontend
