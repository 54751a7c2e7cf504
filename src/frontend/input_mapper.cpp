/*
 * Turns SDL keyboard, controller and focus events into the engine's named input. handleEvent()
 * only records what is physically held, by name, then sync() works out which buttons and platform
 * keys that should hold down and sends the input the differences from the previous result. Axes
 * take another path: update() totals them from the held state and writes them once a frame. A
 * key's release may be postponed through keysNew_ and keysTapped_, so update() has to run after
 * the events of a frame and before the game reads its input.
 */
#include "frontend/input_mapper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/services/file_io.h"
#include "platform/services/log.h"

namespace sc::frontend {

namespace {

// The strings must match the spellings the map uses, because sourceHeld() compares plain text.
// Null means the button has no name here, and handleEvent() then drops the event.
const char* padButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "A";
        case SDL_CONTROLLER_BUTTON_B:
            return "B";
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return "Guide";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "RightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "DpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "DpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "DpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "DpadRight";
        default:
            return nullptr;
    }
}

const char* stickName(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "LeftX";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "LeftY";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "RightX";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "RightY";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "LeftTrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "RightTrigger";
        default:
            return nullptr;
    }
}

// Below the dead zone 0, above it rescaled so the reading still reaches 1.
float applyDeadZone(float v, float deadZone) {
    // With a dead zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives
    // -0.5, so motion starts from 0 without a jump. A dead zone of 1 cannot divide by zero:
    // readings are clamped to -1..1 beforehand, so the line below has already returned 0.
    const float a = std::fabs(v);
    if (a <= deadZone) return 0;
    const float s = std::min(1.0f, (a - deadZone) / (1 - deadZone));
    return v < 0 ? -s : s;
}

// An empty list gives false, so a binding without sources is never held.
bool anyOf(const std::vector<std::string>& names, const std::set<std::string>& held) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return held.count(n) > 0; });
}

}  // namespace

InputMapper::InputMapper(InputMap map) : map_(std::move(map)) {}

InputMapper::~InputMapper() {
    // Controllers are closed while SDL's controller part still runs; stopping it first would leave
    // pads_ with stale pointers.
    closePads();
    if (startedControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputMapper::startControllers() {
    // Set whatever the outcome, so a failed start is not repeated on every event.
    triedControllers_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        startedControllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

InputMapper::InputMapper(InputMapper&& o) noexcept
    : map_(std::move(o.map_)),
      keysHeld_(std::move(o.keysHeld_)),
      pads_(std::move(o.pads_)),
      buttonsOn_(std::move(o.buttonsOn_)),
      keysOn_(std::move(o.keysOn_)),
      triedControllers_(o.triedControllers_),
      startedControllers_(o.startedControllers_) {
    // A moved-from map need not be empty. Clearing it keeps the source's destructor from closing
    // controllers that now belong to this object; the flag below hands over the duty to stop SDL's
    // part in the same way.
    o.pads_.clear();
    o.startedControllers_ = false;
}

InputMapper& InputMapper::operator=(InputMapper&& o) noexcept {
    if (this != &o) {
        // The pads hold raw pointers, so overwriting the map without this would leak the open
        // controllers.
        closePads();
        map_ = std::move(o.map_);
        keysHeld_ = std::move(o.keysHeld_);
        pads_ = std::move(o.pads_);
        buttonsOn_ = std::move(o.buttonsOn_);
        keysOn_ = std::move(o.keysOn_);
        if (startedControllers_ && !o.startedControllers_)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        triedControllers_ = o.triedControllers_;
        startedControllers_ = o.startedControllers_;
        o.pads_.clear();
        o.startedControllers_ = false;
    }
    return *this;
}

InputMapper InputMapper::load(const std::filesystem::path& contentDir, sc::Log* log) {
    auto say = [log](bool error, const std::string& text) {
        if (!log)
            std::fprintf(stderr, "%s\n", text.c_str());
        else if (error)
            log->error(text);
        else
            log->info(text);
    };
    const std::filesystem::path file = contentDir / "input.json";
    // With an error code, exists() reports failure as false instead of throwing, so a path that
    // cannot be examined also ends in the "not found" branch.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        say(false, "Input map: " + file.string() + " not found; using the default keys");
        return InputMapper{};
    }
    const auto text = sc::readTextFile(file);
    if (!text) {
        say(true, "Input map: cannot read " + file.string() + "; using the default keys");
        return InputMapper{};
    }
    auto parsed = InputMap::parse(*text, file.string());
    if (!parsed) {
        say(true, "Input map: " + parsed.error() + "; using the default keys");
        return InputMapper{};
    }
    return InputMapper{std::move(*parsed)};
}

void InputMapper::handleEvent(const SDL_Event& e, sc::Input& input) {
    if (!triedControllers_) startControllers();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat must not reach keysNew_: a key held for a long time would look freshly
            // pressed, and its release would be put off as if it were a tap.
            if (e.key.repeat) return;
            const std::string name = keyNameOf(e.key.keysym.sym);
            if (name.empty()) return;
            if (e.type == SDL_KEYDOWN) {
                keysHeld_.insert(name);
                keysNew_.insert(name);
                // Pressed again before the postponed release took effect: the key is truly down
                // now, so that release is cancelled.
                keysTapped_.erase(name);
            } else if (keysNew_.count(name)) {
                keysTapped_.insert(name);  // held until the game has had a frame of it
            } else {
                keysHeld_.erase(name);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = padButtonName(e.cbutton.button);
            if (!name) return;
            Pad& pad = pads_[e.cbutton.which];
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                pad.buttons.insert(name);
            else
                pad.buttons.erase(name);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = stickName(e.caxis.axis);
            if (!name) return;
            // SDL reports -32768..32767; both ends read as full.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            pads_[e.caxis.which].sticks[name] = v;
            return;  // axes are written by update()
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in `which` for an added controller but the instance id for a
            // removed one, hence the two different parameters. A removal goes on to sync() so that
            // the buttons it held go up.
            padAdded(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            releaseAll(input);
            return;
        default:
            return;
    }
    sync(input);
}

bool InputMapper::sourceHeld(const std::vector<std::string>& keys,
                             const std::vector<std::string>& pad) const {
    if (anyOf(keys, keysHeld_)) return true;
    for (const auto& [id, p] : pads_)
        if (anyOf(pad, p.buttons)) return true;
    return false;
}

void InputMapper::sync(sc::Input& input) {
    std::set<std::string> buttons, keys;
    for (const ButtonBinding& b : map_.buttons)
        if (sourceHeld(b.keys, b.pad)) buttons.insert(b.name);
    // Keys without a platform code, such as F1, are left out here but can still feed bindings
    // through sourceHeld().
    for (const std::string& k : keysHeld_)
        if (sc::keyCodeFromName(k)) keys.insert(k);
    // Both loops fill one set, so D held directly and through Return is pressed once and released
    // only when both are up.
    for (const KeyBinding& k : map_.keys)
        if (sourceHeld(k.keys, k.pad)) keys.insert(k.key);

    for (const std::string& b : buttonsOn_)
        if (!buttons.count(b)) input.releaseButton(b, sc::kDeviceSource);
    for (const std::string& b : buttons)
        if (!buttonsOn_.count(b)) input.pressButton(b, sc::kDeviceSource);
    for (const std::string& k : keysOn_)
        if (!keys.count(k)) input.releaseKey(k, sc::kDeviceSource);
    for (const std::string& k : keys)
        if (!keysOn_.count(k)) input.pressKey(k, sc::kDeviceSource);
    // What was sent becomes the base for the next comparison, which keeps each press paired with
    // one release.
    buttonsOn_ = std::move(buttons);
    keysOn_ = std::move(keys);
}

// Bindings sharing a name add up, and clamping waits until the end: a positive key (1) and a stick
// at -0.6 with scale 1 and dead zone 0.2 (-0.5) give 0.5. Opposite keys cancel to 0.
float InputMapper::mappedAxis(const std::string& name) const {
    float sum = 0;
    for (const AxisBinding& a : map_.axes) {
        if (a.name != name) continue;
        if (sourceHeld(a.positiveKeys, a.positivePad)) sum += 1;
        if (sourceHeld(a.negativeKeys, a.negativePad)) sum -= 1;
        for (const auto& [id, pad] : pads_)
            for (const StickSource& s : a.sticks)
                if (auto it = pad.sticks.find(s.stick); it != pad.sticks.end())
                    sum += applyDeadZone(it->second, map_.deadZone) * s.scale;
    }
    return std::clamp(sum, -1.0f, 1.0f);
}

void InputMapper::update(sc::Input& input) {
    if (!keysTapped_.empty()) {
        // A tap still in keysNew_ has not had its frame yet and stays held; one from before the
        // previous update() has had it and is let go.
        for (const std::string& k : keysTapped_)
            if (!keysNew_.count(k)) keysHeld_.erase(k);
        std::erase_if(keysTapped_, [&](const std::string& k) { return !keysNew_.count(k); });
        sync(input);
    }
    // Must follow the tap check. Cleared earlier, a fresh tap would be released in the very update
    // that should show it to the game.
    keysNew_.clear();
    for (const AxisBinding& a : map_.axes)
        input.setAxis(a.name, mappedAxis(a.name), sc::kDeviceSource);
}

void InputMapper::releaseAll(sc::Input& input) {
    keysHeld_.clear();
    keysNew_.clear();
    keysTapped_.clear();
    // The entries themselves stay, so the controllers remain open and work again with their next
    // event.
    for (auto& [id, pad] : pads_) {
        pad.buttons.clear();
        pad.sticks.clear();
    }
    sync(input);
    update(input);
}

void InputMapper::padAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // Earlier button or stick events may have made this entry without a controller; it then keeps
    // its state and gains the handle.
    Pad& pad = pads_[id];
    // SDL counts opens of the same device, so the extra one is given back while the stored handle
    // stays valid.
    if (pad.controller)
        SDL_GameControllerClose(gc);  // the same controller announced twice
    else
        pad.controller = gc;
}

void InputMapper::padRemoved(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void InputMapper::closePads() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    pads_.clear();
}

}  // namespace sc::frontend
